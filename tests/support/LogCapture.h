#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

// Records every log line while it lives, and keeps them off the console. Only one capture
// may live at a time: the engine has one sink, and the capture puts standard error back
// when it goes.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string tag;
    std::string message;
    // "TAG: message", as the console shows it.
    std::string text() const { return tag + ": " + message; }
  };

  LogCapture() {
    engine::setLogSink([this](engine::LogLevel level, std::string_view tag, std::string_view message) {
      lines.push_back({level, std::string(tag), std::string(message)});
    });
  }
  ~LogCapture() { engine::setLogSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // How many lines mention `part` ("TAG: message" is searched, so a part may name the tag).
  int count(const std::string& part) const {
    int n = 0;
    for (const Line& line : lines) n += line.text().find(part) != std::string::npos;
    return n;
  }
  bool contains(const std::string& part) const { return count(part) > 0; }
  // Whether a line with `tag` mentions `text` in its message.
  bool has(const std::string& tag, const std::string& text) const {
    for (const Line& line : lines) {
      if (line.tag == tag && line.message.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Every line, one per row, for a failure message.
  std::string all() const {
    std::string text;
    for (const Line& line : lines) text += line.text() + "\n";
    return text;
  }

  std::vector<Line> lines;
};
