// The writing half of FileUtils: every write is an atomic replacement.
#include "engine/io/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/Path.h"
#include "engine/io/PropertyList.h"

namespace engine {
namespace {

// Temporary files are hidden siblings of their target: ".<name>.tmp-XXXXXX".
std::string temporaryPrefix(const std::string& target) {
  std::string prefix(".");
  prefix.append(path::fileNameOf(target));
  prefix.append(".tmp-");
  return prefix;
}

bool writeAll(int descriptor, const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t written = write(descriptor, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes the rename itself durable. Not every file system supports syncing a folder, so a
// failure here is not a failed write: the new file is already complete.
void syncFolder(const std::string& folder) {
  int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

// A process killed between creating and renaming its temporary file leaves it behind;
// the next successful write of the same target sweeps such leftovers away.
void removeLeftoverTemporaries(const std::string& folder, const std::string& target) {
  DIR* directory = opendir(folder.c_str());
  if (!directory) return;
  const std::string prefix = temporaryPrefix(target);
  while (dirent* entry = readdir(directory)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
      unlink((folder + entry->d_name).c_str());
    }
  }
  closedir(directory);
}

}  // namespace

void FileUtils::reportFailure(const std::string& target, int error) {
  // Only the player's progress is the storage's business, not a tool's or a test's files.
  if (settings.writablePathReady && target.compare(0, settings.writablePath.size(), settings.writablePath) == 0)
    writableStorage.report(storageResultOfError(error));
}

bool FileUtils::faultAt(WriteStep step, const std::string& path) const {
  return settings.writeFaultHook && settings.writeFaultHook(step, path);
}

bool FileUtils::writeBytes(const char* bytes, std::size_t size, const std::string& target) {
  if (!path::isAbsolute(target) || path::fileNameOf(target).empty()) {
    logError("SAVE", "%s: refused, a file is written only to an absolute path", target.c_str());
    return false;
  }
  const std::string folder = path::folderOf(target);
  std::string temporary = folder + temporaryPrefix(target) + "XXXXXX";

  int descriptor = -1;
  if (faultAt(WriteStep::CREATE_TEMPORARY, target)) {
    errno = EIO;
  } else {
    descriptor = mkstemp(temporary.data());
  }
  if (descriptor < 0) {
    const int error = errno;
    logError("SAVE", "%s: cannot create a temporary file in %s (%s)", target.c_str(), folder.c_str(),
             std::strerror(error));
    reportFailure(target, error);
    return false;
  }

  // Keep the permissions of the file being replaced; a new file gets the usual rw-r--r--.
  struct stat previous {};
  fchmod(descriptor, stat(target.c_str(), &previous) == 0 ? (previous.st_mode & 07777) : 0644);

  const char* failure = nullptr;
  if (faultAt(WriteStep::WRITE_HALF, target)) {
    writeAll(descriptor, bytes, size / 2);
    errno = EIO;
    failure = "write";
  } else if (!writeAll(descriptor, bytes, size)) {
    failure = "write";
  } else if (faultAt(WriteStep::SYNC, target)) {
    errno = EIO;
    failure = "sync";
  } else if (fsync(descriptor) != 0) {
    failure = "sync";
  }
  int savedErrno = errno;
  if (close(descriptor) != 0 && !failure) {
    savedErrno = errno;
    failure = "close";
  }
  if (!failure) {
    if (faultAt(WriteStep::RENAME, target)) {
      savedErrno = EIO;
      failure = "rename";
    } else if (rename(temporary.c_str(), target.c_str()) != 0) {
      savedErrno = errno;
      failure = "rename";
    }
  }
  if (failure) {
    unlink(temporary.c_str());
    logError("SAVE", "%s: not written, %s failed (%s); the previous file is unchanged", target.c_str(),
             failure, std::strerror(savedErrno));
    reportFailure(target, savedErrno);
    return false;
  }
  syncFolder(folder);
  removeLeftoverTemporaries(folder, target);
  return true;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) {
  int failure = 0;
  if (faultAt(WriteStep::RENAME, to)) {
    failure = EIO;
  } else if (rename(from.c_str(), to.c_str()) != 0) {
    failure = errno;
  }
  if (failure != 0) {
    logError("SAVE", "%s: cannot be moved to %s (%s)", from.c_str(), to.c_str(), std::strerror(failure));
    reportFailure(to, failure);
    return false;
  }
  syncFolder(path::folderOf(to));
  return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) {
  return writeBytes(text.data(), text.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) {
  return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), path);
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) {
  return writeStringToFile(writePropertyList(Value(map)), path);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) {
  return writeStringToFile(writePropertyList(Value(vector)), path);
}

}  // namespace engine
