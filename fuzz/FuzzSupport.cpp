#include "fuzz/FuzzSupport.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"

namespace fuzz {

namespace {

// The scratch folder goes with the process (it holds files only).
void removeScratchFolder() {
  const std::string& folder = scratchFolder();
  if (DIR* directory = opendir(folder.c_str())) {
    while (dirent* entry = readdir(directory)) {
      if (entry->d_name[0] == '.' &&
          (entry->d_name[1] == 0 || (entry->d_name[1] == '.' && entry->d_name[2] == 0)))
        continue;
      unlink((folder + entry->d_name).c_str());
    }
    closedir(directory);
  }
  rmdir(folder.c_str());
}

}  // namespace

void prepareProcess() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
  engine::FileUtils::getInstance()->setContentRoot(STOMPOLIS_FUZZ_ASSETS_DIR);
  engine::FileUtils::getInstance()->setWritablePath(scratchFolder());
  std::atexit(removeScratchFolder);
}

const std::string& scratchFolder() {
  static const std::string folder = [] {
    struct stat info {};
    const std::string base = stat("/dev/shm", &info) == 0 ? "/dev/shm" : "/tmp";
    std::string path = base + "/stompolis-fuzz-" + std::to_string(getpid()) + "/";
    mkdir(path.c_str(), 0700);
    return path;
  }();
  return folder;
}

std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = scratchFolder() + name;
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
  engine::Director::purgeDirector();
  engine::AutoreleasePool::getInstance().clear();
}

void EngineSession::step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(dt);
}

}  // namespace fuzz
