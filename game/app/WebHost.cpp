#include "game/app/WebHost.h"

#include <emscripten.h>

#include <ctime>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/PageVisibility.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "game/play/GS_GamePlay.h"

namespace {

constexpr const char* kPlayWatchKey = "web_host_play";

// clang-format off
// Hands the picture to the page; 1 when the page will download it (no share sheet here).
EM_JS(int, web_host_share, (const unsigned char* bytes, int size, const char* name), {
  var share = Module.stompolisShare;
  if (!share) return 0;
  return share(HEAPU8.slice(bytes, bytes + size), UTF8ToString(name)) ? 1 : 0;
});

EM_JS(void, web_host_playing, (int playing), {
  if (Module.stompolisPlaying) Module.stompolisPlaying(!!playing);
});
// clang-format on

}  // namespace

// WebTestHooks.cpp: what the browser tests read; referred to here so that it is linked.
void keepWebTestHooks();

WebHost::WebHost(SessionSlot<LanguageManager>& texts) : DesktopHost(texts), playWatch(engine::Node::create()) {
  keepWebTestHooks();
  engine::Director::getInstance()->getScheduler()->schedule([this](float) { watchPlay(); }, playWatch.get(), 0,
                                                            false, kPlayWatchKey);
}

WebHost::~WebHost() { engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(playWatch.get()); }

void WebHost::watchPlay() {
  const bool now = dynamic_cast<GS_GamePlay*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
  if (now == playing) return;
  playing = now;
  web_host_playing(playing ? 1 : 0);
}

void WebHost::shareBitmapFb(const std::string& path) {
  const std::vector<std::uint8_t> picture = engine::Director::getInstance()->getFileUtils()->getDataFromFile(path);
  if (picture.empty()) {
    engine::logWarning("PLATFORM", "web host: %s: no picture to share", path.c_str());
    return;
  }
  // Named by the moment, as the desktop names its copies.
  char name[64];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(name, sizeof name, "Stompolis %Y-%m-%d %H-%M-%S.jpg", &local);
  const bool downloaded = web_host_share(picture.data(), static_cast<int>(picture.size()), name) != 0;
  // The page has the picture now; the save folder, copied to the browser's storage with
  // every save, keeps no copy of it.
  engine::Director::getInstance()->getFileUtils()->removeFile(path);
  engine::logInfo("PLATFORM", "web host: the picture is %s as %s", downloaded ? "downloaded" : "shared", name);
}

// The page's visibility changed (web/platform.js): a hidden tab pauses the game.
extern "C" EMSCRIPTEN_KEEPALIVE void stompolis_page_visible(int visible) { engine::setPageVisible(visible != 0); }
