#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes. Tests keep saves and content there, never in the player's own folders.
class TemporaryFolder {
 public:
  // `prefix` names the folder ("stompolis-content" gives /tmp/stompolis-content-XXXXXX).
  explicit TemporaryFolder(const std::string& prefix = "stompolis-test");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // The folder with a trailing '/'; empty when it could not be made.
  const std::string& path() const { return folder; }

 private:
  std::string folder;
};
