/*
 * Makes a uniquely named folder with mkdtemp and deletes it with its whole content on destruction,
 * where errors are ignored.
 */
#include "support/TemporaryFolder.h"

#include <stdlib.h>

#include <filesystem>

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (const char* made = mkdtemp(pattern.data())) folder = std::string(made) + "/";
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}
