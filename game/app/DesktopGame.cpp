#include "game/app/DesktopGame.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/FatalMessage.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/io/Path.h"
#include "game/app/AppDelegate.h"
#include "game/app/ContentFolder.h"
#include "game/app/ReplayPlayer.h"

namespace {

constexpr const char* kCannotStart = "Stompolis cannot start";
// The desktop entry's name: on Wayland the window's app id, so the desktop shows the
// entry's name and icon for the window.
constexpr const char* kDesktopId = "org.tarvok.Stompolis";
// --quit-at-menu gives up when the menu has not come after this many frames (a minute).
constexpr std::uint64_t kMenuFrameLimit = 3600;

// The save folder asked for on the command line, made now so that a folder that cannot be
// used is said before anything starts (and no progress is played away unsaved).
bool useDataFolder(const std::string& folder) {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  files->setWritablePath(folder);
  const std::string path = files->getWritablePath();
  if (!files->isDirectoryExist(path) || access(path.c_str(), W_OK | X_OK) != 0) {
    std::fprintf(stderr, "stompolis: --data-dir %s: not a folder the game can write to\n", folder.c_str());
    return false;
  }
  return true;
}

// The per-user data folder is checked as --data-dir is, but a player who did not choose it
// can still play: they are told on the first screen that progress is not being saved.
void checkDefaultDataFolder() {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  const std::string path = files->getWritablePath();
  const std::string settingsPath = path + engine::UserDefault::kFileName;
  struct stat settings {};
  struct statvfs disk {};
  const char* problem = nullptr;
  engine::StorageResult result = engine::StorageResult::OK;
  if (!files->isDirectoryExist(path) || access(path.c_str(), W_OK | X_OK) != 0) {
    problem = "not a folder the game can write to";
    result = engine::StorageResult::READ_ONLY;
  } else if (stat(settingsPath.c_str(), &settings) == 0 && !S_ISREG(settings.st_mode)) {
    problem = "holds something that is not a file where the settings belong";
    result = engine::StorageResult::FAILED;
  } else if (statvfs(path.c_str(), &disk) == 0 && disk.f_bavail == 0) {
    problem = "its disk is full";
    result = engine::StorageResult::FULL;
  }
  if (!problem) return;
  engine::logError("SAVE", "%s: %s; progress will not be saved", path.c_str(), problem);
  files->getWritableStorage().report(result);
}

}  // namespace

int runDesktopGame(const LaunchOptions& options) {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  files->setWritableFolderName(kWritableFolderName);
  if (!options.dataDir.empty() && !useDataFolder(options.dataDir)) return CommandLine::kUsageError;
  if (options.dataDir.empty()) checkDefaultDataFolder();

  const std::string executableFolder = engine::path::executableFolder();
  const std::string content = ContentFolder::locate(executableFolder);
  if (std::string problem =
          content.empty() ? ContentFolder::notFound(executableFolder) : ContentFolder::check(content);
      !problem.empty()) {
    engine::showFatalMessage(kCannotStart, problem);
    return 1;
  }
  files->setContentRoot(content);
  if (!options.replayFile.empty()) {
    // A replay that cannot be played is said before a window opens.
    std::string error;
    if (!replayplayer::open(options.replayFile, error)) {
      engine::showFatalMessage("Stompolis cannot play the replay", error);
      return 1;
    }
  }

  // What SDL tells the desktop and the sound server about the game, unless the user said otherwise.
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
  setenv("SDL_APP_NAME", "Stompolis", 0);

  // A crash in a level leaves its replay for the bug report.
  engine::sayLastWordsOnFatalSignals();
  AppDelegate game(options);
  int exitCode = 0;
  {
    engine::Application application(game);
    if (options.quitAtMenu) application.setFrameLimit(kMenuFrameLimit);
    if (!options.frameLog.empty() && !application.setFrameLog(options.frameLog)) {
      std::fprintf(stderr, "stompolis: --frame-log %s: not a file the game can write\n",
                   options.frameLog.c_str());
      return CommandLine::kUsageError;
    }
    exitCode = application.run();
    // The screens leave while the engine still runs; the profile is written.
    game.endSession();
  }
  if (exitCode == 0 && options.quitAtMenu && !game.hasShownMenu()) {
    std::fprintf(stderr, "stompolis: the main menu did not come within %llu frames\n",
                 static_cast<unsigned long long>(kMenuFrameLimit));
    return 1;
  }
  return exitCode;
}
