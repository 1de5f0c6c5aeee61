/*
 * Gives fuzz targets a known process state: content and scratch folders, a silent log and a
 * Director that lasts for one input. prepareProcess sets up the folders, and EngineSession then
 * runs a scene on that Director. The session's destructor purges it, so prepareProcess has to run
 * again before the next session.
 */
#include "fuzz/FuzzSupport.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"

namespace fuzz {

namespace {

// Removes a scratch folder with the files and folders in it.
void removeFolder(const std::string& folder) {
  // The path must end in a slash, since entry names are appended to it directly.
  if (DIR* directory = opendir(folder.c_str())) {
    while (dirent* entry = readdir(directory)) {
      // Following "." or ".." would lead back into this folder or up into its parent. Other names
      // that start with a dot are removed.
      if (entry->d_name[0] == '.' &&
          (entry->d_name[1] == 0 || (entry->d_name[1] == '.' && entry->d_name[2] == 0)))
        continue;
      const std::string path = folder + entry->d_name;
      struct stat info {};
      // lstat does not follow links, so a link to a folder is unlinked and its target is left
      // alone.
      if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        removeFolder(path + "/");
      } else {
        unlink(path.c_str());
      }
    }
    closedir(directory);
  }
  // rmdir takes only an empty folder, so it comes last.
  rmdir(folder.c_str());
}

void removeScratchFolder() { removeFolder(scratchFolder()); }

// A process that crashed (the point of fuzzing) could not remove its folder: the next one
// removes those of processes that are gone.
void removeFoldersOfEndedProcesses(const std::string& base, const std::string& prefix) {
  DIR* directory = opendir(base.c_str());
  if (!directory) return;
  while (dirent* entry = readdir(directory)) {
    const std::string name = entry->d_name;
    if (name.rfind(prefix, 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    // Signal 0 only asks whether the process exists. A live process of another user gives EPERM,
    // not ESRCH, and keeps its folder. A name without a number after the prefix gives pid 0 and is
    // skipped.
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      removeFolder(base + "/" + name + "/");
  }
  closedir(directory);
}

}  // namespace

void prepareProcess() {
  // Every time: a target that ran an engine session purged the Director, and with it the
  // file utilities' settings.
  engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_FUZZ_ASSETS_DIR);
  engine::Director::getInstance()->getFileUtils()->setWritablePath(scratchFolder());
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
  // Registered after scratchFolder has built its static string, so the handler runs before that
  // string is destroyed.
  std::atexit(removeScratchFolder);
}

const std::string& scratchFolder() {
  static const std::string folder = [] {
    struct stat info {};
    const std::string base = stat("/dev/shm", &info) == 0 ? "/dev/shm" : "/tmp";
    const std::string prefix = "stompolis-fuzz-";
    removeFoldersOfEndedProcesses(base, prefix);
    // Process 4321 gets "/dev/shm/stompolis-fuzz-4321/", for example.
    std::string path = base + "/" + prefix + std::to_string(getpid()) + "/";
    mkdir(path.c_str(), 0700);
    return path;
  }();
  return folder;
}

std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = scratchFolder() + name;
  // The temporary stream closes at the end of this statement, so the file is closed before its
  // path is returned.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

EngineSession::EngineSession() {
  engine::Director* director = engine::Director::getInstance();
  director->setRenderDevice(&device);
  director->setFrameSize(1280, 720);
  director->setDesignResolutionSize(1280, 720);
  scene = engine::Scene::create();
  director->runWithScene(scene);
  director->stepFrame(1.0f / 60);
}

EngineSession::~EngineSession() {
  // Runs before the members are destroyed, so the Director goes while its render device still
  // exists.
  engine::Director::purgeDirector();
  // Releases what is still waiting in the pool, so it does not pile up from input to input.
  engine::AutoreleasePool::getInstance().clear();
}

void EngineSession::step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(dt);
}

}  // namespace fuzz
