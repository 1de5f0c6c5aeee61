#pragma once

#include <string>

#include "support/TemporaryFolder.h"

namespace engine {
class FileUtils;
}

// A content folder made for one test: files written into a fresh temporary folder, removed
// again when the test ends. The given file utilities search it from then on; they are not
// set back afterwards (they belong to the case: the fixture's own, or the Director's, which
// the fixture purges), so they may go before the folder.
class TemporaryContent {
 public:
  explicit TemporaryContent(engine::FileUtils& files);
  TemporaryContent(const TemporaryContent&) = delete;
  TemporaryContent& operator=(const TemporaryContent&) = delete;

  // Writes `text` to `name` (folders created as needed); returns the full path.
  std::string write(const std::string& name, const std::string& text);
  // Writes an opaque width × height PNG of one colour to `name`.
  std::string writePng(const std::string& name, int width, int height);
  const std::string& getFolder() const { return folder.path(); }

 private:
  TemporaryFolder folder{"stompolis-content"};
};
