#include "game/app/DesktopHost.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "game/app/NativeCallbacks.h"
#include "game/content/LanguageManager.h"

namespace {

constexpr const char* kFont = "fonts/UTM Impact.ttf";
// Above every layer and pop-up of the game's screens.
constexpr int kOverlayZOrder = 1 << 20;
constexpr float kNoticeMargin = 24;
constexpr float kNoticeShare = 0.4f;  // of the screen's width, at its right
constexpr const char* kLoadTimer = "desktop_host_load";
constexpr const char* kWatchTimer = "desktop_host_watch";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// The "video": a dimmed screen with a countdown. It takes every touch and key while it
// shows; once the countdown has run out a tap (or Enter, Space, Escape) closes it.
class VideoOverlay : public engine::Node {
 public:
  static VideoOverlay* create(SessionSlot<LanguageManager>& texts, std::function<void()> onWatched) {
    auto* overlay = new VideoOverlay(texts);
    overlay->onWatched = std::move(onWatched);
    return engine::autoreleasedIfInitialised(overlay, overlay->init());
  }

  [[nodiscard]] bool init() override {
    if (!Node::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);

    engine::DrawNode* dim = engine::DrawNode::create();
    dim->drawSolidRect(engine::Vec2::ZERO, engine::Vec2(visible.width, visible.height),
                       engine::Color4F(0, 0, 0, 0.85f));
    addChild(dim);

    caption = engine::Label::createWithTTF(texts->getText("host_rewarded_video"), kFont, 40);
    caption->setPosition(engine::Vec2(visible.width / 2, visible.height * 0.72f));
    addChild(caption);
    counter = engine::Label::createWithTTF("", kFont, 160);
    counter->setPosition(engine::Vec2(visible.width / 2, visible.height * 0.45f));
    addChild(counter);
    showRemaining();

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touches->onTouchEnded = [this](engine::Touch*, engine::Event*) { closeIfDone(); };
    touches->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [](engine::EventKeyboard::KeyCode, engine::Event* event) {
      event->stopPropagation();
    };
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
      event->stopPropagation();
      using Key = engine::EventKeyboard::KeyCode;
      if (key == Key::KEY_ENTER || key == Key::KEY_SPACE || key == Key::KEY_ESCAPE) closeIfDone();
    };
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

    scheduleUpdate();
    return true;
  }

  void update(float dt) override {
    if (remaining <= 0) return;
    remaining = std::max(0.0f, remaining - dt);
    showRemaining();
  }

  // The host goes before the overlay (end of the process): it must not be called back.
  void forgetHost() { onWatched = nullptr; }

 private:
  explicit VideoOverlay(SessionSlot<LanguageManager>& texts) : texts(texts) {}

  void showRemaining() {
    if (remaining > 0) {
      // 5, 4, … 1: the number of seconds still to wait, rounded up.
      counter->setString(std::to_string(static_cast<int>(remaining + 0.999f)));
    } else {
      caption->setString(texts->getText("host_reward_earned"));
      counter->setString(texts->getText("host_tap_to_close"));
      counter->setScale(0.4f);
    }
  }

  void closeIfDone() {
    if (remaining > 0 || closed) return;
    closed = true;
    // Closing may drop the last reference while this listener runs: keep the overlay alive
    // until the frame ends.
    retain();
    autorelease();
    std::function<void()> watched = std::move(onWatched);
    removeFromParent();
    if (watched) watched();
  }

  SessionSlot<LanguageManager>& texts;  // the session's, which outlive the overlay
  float remaining = static_cast<float>(DesktopHost::kVideoSeconds);
  bool closed = false;
  engine::Label* caption = nullptr;
  engine::Label* counter = nullptr;
  std::function<void()> onWatched;
};

// A line of text at the bottom right of the screen that fades away by itself. The results
// keep their framed picture and its share button on the left, so the notice of a shared
// picture stays in the right part of the screen, wrapped to it.
void showNotice(const std::string& text) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  engine::Label* notice = engine::Label::createWithTTF(text, kFont, 26);
  notice->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
  notice->setMaxLineWidth(visible.width * kNoticeShare - 2 * kNoticeMargin);
  notice->setAlignment(engine::TextHAlignment::RIGHT);
  notice->setAnchorPoint(engine::Vec2(1, 0));
  notice->setPosition(engine::Vec2(visible.width - kNoticeMargin, kNoticeMargin));
  notice->setName("hostNotice");
  scene->addChild(notice, kOverlayZOrder);
  notice->runAction(engine::Sequence::create(engine::DelayTime::create(4), engine::FadeOut::create(0.5f),
                                             engine::RemoveSelf::create()));
}

}  // namespace

DesktopHost::DesktopHost(SessionSlot<LanguageManager>& texts) : texts(texts), clock(engine::Node::create()) {
  preloadVideo();
}

DesktopHost::~DesktopHost() {
  scheduler()->unscheduleAllForTarget(clock.get());
  if (auto* overlay = static_cast<VideoOverlay*>(video.get())) {
    overlay->forgetHost();
    overlay->removeFromParent();
  }
}

void DesktopHost::reportReady(bool ready) {
  // Through the activity's own entry point, so the desktop takes the same road as a phone.
  Java_org_tarvok_cpp_AppActivity_nativeShowRewardVideo(nullptr, nullptr, ready ? JNI_TRUE : JNI_FALSE);
}

void DesktopHost::preloadVideo() {
  if (state != VideoState::NONE) return;  // one is loading, ready or showing
  state = VideoState::LOADING;
  scheduler()->schedule([this](float) { videoLoaded(); }, clock.get(), 0, 0, kPreloadSeconds, false,
                        kLoadTimer);
}

void DesktopHost::videoLoaded() {
  state = VideoState::READY;
  engine::logInfo("PLATFORM", "desktop host: a rewarded video is ready");
  reportReady(true);
}

void DesktopHost::showVideo() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (state != VideoState::READY || !scene) {
    engine::logWarning("PLATFORM", "desktop host: no rewarded video is ready to show");
    return;
  }
  state = VideoState::SHOWING;
  reportReady(false);
  video = VideoOverlay::create(texts, [this] { videoClosed(true); });
  scene->addChild(video.get(), kOverlayZOrder);
  scheduler()->schedule([this](float) { watchVideo(); }, clock.get(), 0, false, kWatchTimer);
}

void DesktopHost::watchVideo() {
  // The screen under the video was replaced: the video went with it, unwatched.
  if (state == VideoState::SHOWING && video && !video->isRunning()) videoClosed(false);
}

void DesktopHost::videoClosed(bool watched) {
  scheduler()->unschedule(kWatchTimer, clock.get());
  video = nullptr;
  state = VideoState::NONE;
  if (watched) {
    engine::logInfo("PLATFORM", "desktop host: rewarded video watched, reward %d", kReward);
    Java_org_tarvok_cpp_AppActivity_nativeCompleteRewardVideo(nullptr, nullptr, kReward);
  }
  preloadVideo();
}

void DesktopHost::ratingGame() {
  engine::logInfo("PLATFORM", "desktop host: would open the game's page in the store for rating");
}

std::string DesktopHost::picturesFolder() {
  namespace fs = std::filesystem;
  std::string folder;
  if (const char* set = std::getenv("XDG_PICTURES_DIR"); set && *set) folder = set;
  const char* home = std::getenv("HOME");
  if (folder.empty()) {
    // The desktop's own list of user folders: XDG_PICTURES_DIR="$HOME/Pictures".
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path dirs = config && *config ? fs::path(config) / "user-dirs.dirs"
                          : home && *home   ? fs::path(home) / ".config" / "user-dirs.dirs"
                                            : fs::path();
    std::ifstream file(dirs);
    for (std::string line; std::getline(file, line);) {
      const std::string key = "XDG_PICTURES_DIR=";
      if (line.rfind(key, 0) != 0) continue;
      folder = line.substr(key.size());
      if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"')
        folder = folder.substr(1, folder.size() - 2);
    }
  }
  if (folder.rfind("$HOME", 0) == 0) folder = home && *home ? std::string(home) + folder.substr(5) : "";
  std::error_code error;
  // Only an existing, absolute folder: a picture is never dropped somewhere unexpected.
  if (folder.empty() || !fs::path(folder).is_absolute() || !fs::is_directory(folder, error)) return "";
  return folder;
}

std::string DesktopHost::keepPicture(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string folder = picturesFolder();
  if (folder.empty()) return path;
  // One file per share, named by the moment, so an earlier one is never overwritten.
  char name[64];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(name, sizeof name, "Stompolis %Y-%m-%d %H-%M-%S", &local);
  fs::path target = fs::path(folder) / (std::string(name) + ".jpg");
  std::error_code error;
  for (int n = 2; fs::exists(target, error) && n < 100; ++n)
    target = fs::path(folder) / (std::string(name) + " (" + std::to_string(n) + ").jpg");
  if (!fs::copy_file(path, target, fs::copy_options::skip_existing, error) || error) {
    engine::logWarning("PLATFORM", "desktop host: cannot copy %s to %s (%s)", path.c_str(), target.c_str(),
                       error.message().c_str());
    return path;
  }
  return target.string();
}

void DesktopHost::shareBitmapFb(const std::string& path) {
  // No social network on the desktop: the picture goes where the user keeps pictures (or
  // stays in the game's data folder), and the player is told where.
  const std::string kept = keepPicture(path);
  engine::logInfo("PLATFORM", "desktop host: the picture to share is kept as %s", kept.c_str());
  std::string notice = texts->getText("host_picture_saved");
  const std::size_t slot = notice.find("%s");
  if (slot == std::string::npos) {
    notice += (notice.empty() ? "" : " ") + kept;
  } else {
    notice.replace(slot, 2, kept);
  }
  showNotice(notice);
}
