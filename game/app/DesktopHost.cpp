#include "game/app/DesktopHost.h"

#include <algorithm>
#include <functional>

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

namespace {

constexpr const char* kFont = "fonts/UTM Impact.ttf";
// Above every layer and pop-up of the game's screens.
constexpr int kOverlayZOrder = 1 << 20;
constexpr const char* kLoadTimer = "desktop_host_load";
constexpr const char* kWatchTimer = "desktop_host_watch";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// The "video": a dimmed screen with a countdown. It takes every touch and key while it
// shows; once the countdown has run out a tap (or Enter, Space, Escape) closes it.
class VideoOverlay : public engine::Node {
 public:
  static VideoOverlay* create(std::function<void()> onWatched) {
    auto* overlay = new VideoOverlay();
    overlay->onWatched = std::move(onWatched);
    overlay->init();
    overlay->autorelease();
    return overlay;
  }

  bool init() override {
    if (!Node::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);

    engine::DrawNode* dim = engine::DrawNode::create();
    dim->drawSolidRect(engine::Vec2::ZERO, engine::Vec2(visible.width, visible.height),
                       engine::Color4F(0, 0, 0, 0.85f));
    addChild(dim);

    caption = engine::Label::createWithTTF("REWARDED VIDEO", kFont, 40);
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
  void showRemaining() {
    if (remaining > 0) {
      // 5, 4, … 1: the number of seconds still to wait, rounded up.
      counter->setString(std::to_string(static_cast<int>(remaining + 0.999f)));
    } else {
      caption->setString("REWARD EARNED");
      counter->setString("TAP TO CLOSE");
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

  float remaining = static_cast<float>(DesktopHost::kVideoSeconds);
  bool closed = false;
  engine::Label* caption = nullptr;
  engine::Label* counter = nullptr;
  std::function<void()> onWatched;
};

// A line of text at the bottom of the screen that fades away by itself.
void showNotice(const std::string& text) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  engine::Label* notice = engine::Label::createWithTTF(text, kFont, 26);
  notice->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
  notice->setPosition(engine::Vec2(visible.width / 2, 40));
  scene->addChild(notice, kOverlayZOrder);
  notice->runAction(engine::Sequence::create(engine::DelayTime::create(4), engine::FadeOut::create(0.5f),
                                             engine::RemoveSelf::create()));
}

}  // namespace

DesktopHost::DesktopHost() : clock(engine::Node::create()) { preloadVideo(); }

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
  video = VideoOverlay::create([this] { videoClosed(true); });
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

void DesktopHost::shareBitmapFb(const std::string& path) {
  engine::logInfo("PLATFORM", "desktop host: would share %s on a social network", path.c_str());
  showNotice("Screenshot saved to " + path);
}
