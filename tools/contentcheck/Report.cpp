/*
 * Collects problems as lines of text, both from the checks and from the engine's log while a
 * capture is on.
 */
#include "Report.h"

#include "engine/base/Log.h"

void Report::problem(const std::string& what, const std::string& name, const std::string& detail) {
  std::string line = what + " \"" + name + "\"";
  if (!detail.empty()) line += ": " + detail;
  problems.push_back(line);
}

void Report::captureLoaderLog() {
  // The sink keeps a pointer to this Report, so release it before the Report dies.
  engine::setLogSink([this](engine::LogLevel level, std::string_view tag, std::string_view message) {
    if (tag == "CONTENT" && level != engine::LogLevel::Info) {
      problems.push_back("loader: " + std::string(message));
    }
  });
}

void Report::releaseLoaderLog() { engine::setLogSink(nullptr); }
