// The loading frame: everything the loading screen loads before the main menu (catalogue,
// profile, texts, sprite sheets, animation packs, sounds, the default shader), from a cold
// start, on the shipped content. Textures go to a real OpenGL ES 2 context under SDL's
// offscreen driver (a null device when there is none), sounds to SDL's dummy audio device.
// The profile is written to a temporary folder, never to the player's.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLES2Device.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLWindow.h"
#include "engine/render/NullDevice.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/app/GS_Loading.h"
#include "game/app/GameSession.h"

namespace {

// Everything the loading frame fills, emptied again so the next run starts cold. The saved
// profile is kept from the second run on, as on every start after the first.
// Ends the session (the game's services and the settings store go with it) and what the
// engine had loaded.
void forgetLoadedContent(std::optional<GameSession>& session) {
  session.reset();
  engine::Director::purgeDirector();
  engine::Director::getInstance()->getTextureCache()->removeAllTextures();
  engine::AutoreleasePool::getInstance().clear();
}

void BM_LoadingFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path saves = std::filesystem::temp_directory_path() / "stompolis-bench-loading";
  std::filesystem::create_directories(saves);

  engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_CONTENT_DIR);
  engine::Director::getInstance()->getFileUtils()->setWritablePath(saves.string() + "/");

  engine::GLWindow::Options options;
  options.hidden = true;
  options.vsync = false;
  std::unique_ptr<engine::GLWindow> window = engine::GLWindow::create(options);
  std::unique_ptr<engine::RenderDevice> device;
  if (window) {
    engine::GLES2Device::Config config;
    config.finishEveryFrame = true;
    device = std::make_unique<engine::GLES2Device>(config);
  } else {
    device = std::make_unique<engine::NullDevice>();
  }
  engine::Director::getInstance()->setRenderDevice(device.get());
  state.SetLabel(window ? "GLES2 offscreen" : "null device");

  std::optional<GameSession> session;
  for (auto _ : state) {
    state.PauseTiming();
    forgetLoadedContent(session);
    session.emplace();
    state.ResumeTiming();
    GS_Loading::loadEverything(session->services());
  }

  forgetLoadedContent(session);
  engine::Director::purgeDirector();
  engine::AutoreleasePool::getInstance().clear();
  device.reset();
  window.reset();
  std::error_code ignored;
  std::filesystem::remove_all(saves, ignored);
}

BENCHMARK(BM_LoadingFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
