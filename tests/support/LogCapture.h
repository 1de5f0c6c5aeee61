#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

// Records every log line as "<tag>: <message>" while it lives, and keeps them off the
// console.
class LogCapture {
 public:
  LogCapture() {
    engine::setLogSink([this](engine::LogLevel, std::string_view tag, std::string_view message) {
      lines.push_back(std::string(tag) + ": " + std::string(message));
    });
  }
  ~LogCapture() { engine::setLogSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // How many lines mention `part`.
  int count(const std::string& part) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(part) != std::string::npos;
    return n;
  }
  bool contains(const std::string& part) const { return count(part) > 0; }
  // Every line, one per row, for a failure message.
  std::string all() const {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  std::vector<std::string> lines;
};
