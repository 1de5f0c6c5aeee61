#pragma once

#include <string>

#include "support/TemporaryFolder.h"

namespace engine {
class FileUtils;
}

// A content folder made for one test: files written into a fresh temporary folder that
// the given file utilities search, removed again when the test ends.
class TemporaryContent {
 public:
  explicit TemporaryContent(engine::FileUtils& files);
  // The process-wide file utilities.
  TemporaryContent();
  ~TemporaryContent();
  TemporaryContent(const TemporaryContent&) = delete;
  TemporaryContent& operator=(const TemporaryContent&) = delete;

  // Writes `text` to `name` (folders created as needed); returns the full path.
  std::string write(const std::string& name, const std::string& text);
  // Writes an opaque width × height PNG of one colour to `name`.
  std::string writePng(const std::string& name, int width, int height);
  const std::string& getFolder() const { return folder.path(); }

 private:
  TemporaryFolder folder{"stompolis-content"};
  engine::FileUtils& files;
  std::string previousRoot;
};
