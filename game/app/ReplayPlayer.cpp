/*
 * Reads a recorded game from a file and plays it back, either on services the caller already has
 * or in a complete run without a display. The headless run opens the replay first, launches the
 * game on a scratch profile, steps the loading screen away, then swaps in the replay screen and
 * steps it at a fixed 1/60 second until its recording ends. It returns 0 only when that end was
 * reached, and prints the outcome after everything is torn down.
 */
#include "game/app/ReplayPlayer.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Path.h"
#include "game/app/AppDelegate.h"
#include "game/app/ContentFolder.h"
#include "game/app/GS_Loading.h"
#include "game/content/AnimatePacker3.h"
#include "game/core/Services.h"
#include "game/play/GS_GamePlay.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayFile.h"

namespace replayplayer {

namespace {

// Frames the loading screen may take before the content counts as not loading.
constexpr int kLoadingFrameLimit = 600;

// A fresh folder for the headless run's profile, removed with it.
class ScratchFolder {
 public:
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer. When
  // it fails the path stays empty, which is how the caller learns of it.
  ScratchFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "stompolis-replay-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern + "/";
  }
  ~ScratchFolder() {
    std::error_code error;
    if (!path.empty()) std::filesystem::remove_all(path, error);
  }
  // A copy would remove the same folder a second time, perhaps while the other still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string path;
};

}  // namespace

// A null result comes with the reason in `error`. A reason from the playability check gets the
// path put in front; one from loading is passed on as it is.
std::shared_ptr<const Replay> open(const std::string& path, std::string& error) {
  replayfile::ReadResult read = replayfile::load(path);
  if (!read.ok) {
    error = read.error;
    return nullptr;
  }
  if (!replayfile::isPlayableHere(read.replay, error)) {
    error = path + ": " + error;
    return nullptr;
  }
  return std::make_shared<const Replay>(std::move(read.replay));
}

// The loading screen loads only the pack of the profile's selected dinosaur, and the replay may
// name another. The value indexes a table of six packs, so it must be 0 to 5.
GS_GamePlay* createScreen(const Services& services, std::shared_ptr<const Replay> replay) {
  const int main = replay->setup.mainDino;
  services.animations->loadAnimations(GS_Loading::kMainDinoPacks[main]);
  return GS_GamePlay::createReplay(services, std::move(replay));
}

int runHeadless(const LaunchOptions& options) {
  std::string error;
  std::shared_ptr<const Replay> replay = open(options.replayFile, error);
  if (!replay) {
    std::fprintf(stderr, "stompolis: %s\n", error.c_str());
    return 1;
  }
  // Declared ahead of the game, so the folder is removed last, after the teardown below has
  // written its settings.
  ScratchFolder scratch;
  if (scratch.path.empty()) {
    std::fprintf(stderr, "stompolis: no temporary folder for the replay's profile\n");
    return 1;
  }
  // SDL reads the driver names when its subsystems start, so both are set before that; the 1
  // overwrites a value already in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The GL driver stays loaded to the end of the process: unloaded with the window, it
  // would leave its own allocations behind (and the leak checker would report them).
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GL_LoadLibrary(nullptr) != 0) {
    std::fprintf(stderr, "stompolis: no GL without a display: %s\n", SDL_GetError());
    return 1;
  }
  engine::Director* director = engine::Director::getInstance();
  const std::string executableFolder = engine::path::executableFolder();
  const std::string content = ContentFolder::locate(executableFolder);
  if (std::string problem = content.empty() ? ContentFolder::notFound(executableFolder) : ContentFolder::check(content);
      !problem.empty()) {
    std::fprintf(stderr, "stompolis: %s\n", problem.c_str());
    return 1;
  }
  director->getFileUtils()->setContentRoot(content);
  director->getFileUtils()->setWritablePath(scratch.path);

  // The window has the replay's shape: what the camera counts as on screen depends on it.
  LaunchOptions windowOptions;
  windowOptions.windowWidth = replay->setup.viewWidth;
  windowOptions.windowHeight = replay->setup.viewHeight;
  int status = 1;
  std::string line;
  {
    AppDelegate game(windowOptions);
    engine::Application application(game);
    game.initGLContextAttrs();
    const float frame = 1.0f / 60;
    bool loaded = false;
    if (game.applicationDidFinishLaunching()) {
      for (int i = 0; i < kLoadingFrameLimit && !loaded; ++i) {
        director->stepFrame(frame);
        // Loaded means that a scene other than the loading screen runs. No scene yet must not
        // count, and the cast alone would let a null through. The splash's half second takes about
        // 30 of the 600 frames.
        loaded = director->getRunningScene() && !dynamic_cast<GS_Loading*>(director->getRunningScene());
      }
    }
    if (!loaded) {
      std::fprintf(stderr, "stompolis: the game's content did not load\n");
    } else if (GS_GamePlay* screen = createScreen(game.getSession()->services(), replay)) {
      // Nothing is drawn: the world runs as fast as it can.
      director->setRenderDevice(nullptr);
      director->replaceScene(screen);
      // Holds a reference of its own, so the recording can still be read if the Director lets go
      // of the screen during the steps.
      engine::RefPtr<GS_GamePlay> playing(screen);
      // One step per command plus a margin, so a replay that never ends still stops the loop.
      const int limit = static_cast<int>(replay->commands.size()) + kFramesPastTheCommands;
      for (int i = 0; i < limit && !playing->getRecording().hasEnded(); ++i) director->stepFrame(frame);
      ReplayOutcome outcome;
      if (playing->getRecording().hasEnded()) {
        outcome = *playing->getRecording().getReplay().outcome;
        status = 0;
      } else {
        std::fprintf(stderr, "stompolis: the replay did not come to an end\n");
      }
      line = "replay=" + options.replayFile + " " + outcome.describe();
    }
    game.endSession();
  }
  engine::Director::purgeDirector();
  engine::AutoreleasePool::getInstance().clear();
  // Stays empty when the replay screen was never made. A replay that ran out of frames still
  // prints its line, with a default outcome and status 1.
  if (!line.empty()) std::printf("%s\n", line.c_str());
  return status;
}

}  // namespace replayplayer
