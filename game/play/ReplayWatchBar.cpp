/*
 * Draws the strip shown while a replay is watched and turns touches and keys into pause and speed
 * changes. Both inputs go through togglePause and changeSpeed, which update the state, tell the
 * screen through the handlers and refresh the words. The screen reports progress through
 * setProgress, which redraws the track only when something changed. The bar itself does not drive
 * the replay.
 */
#include "game/play/ReplayWatchBar.h"

#include <algorithm>
#include <string>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"

namespace {

constexpr const char* kFont = "fonts/UTM Impact.ttf";
constexpr float kFontSize = 28;
constexpr float kMargin = 20;
// The words' part of the strip, left of the track: the pause word, then the speed.
constexpr float kPauseWordX = 20;
// Also the border between the touch areas: left of 150 pauses, and from there to the track's start
// changes the speed.
constexpr float kSpeedWordX = 150;
constexpr float kTrackX = 260;
constexpr float kTrackHeight = 12;

const engine::Color4F kShade(0, 0, 0, 0.55f);
const engine::Color4F kTrackColour(1, 1, 1, 0.25f);
const engine::Color4F kPlayedColour(1, 0.8f, 0.2f, 1);

using KeyCode = engine::EventKeyboard::KeyCode;

}  // namespace

ReplayWatchBar* ReplayWatchBar::create(float width, Handlers handlers) {
  auto* bar = new ReplayWatchBar();
  return engine::autoreleasedIfInitialised(bar, bar->initBar(width, std::move(handlers)));
}

bool ReplayWatchBar::initBar(float barWidth, Handlers given) {
  if (!init()) return false;
  handlers = std::move(given);
  width = barWidth;
  setContentSize(engine::Size(width, kHeight));
  track = engine::DrawNode::create();
  addChild(track);
  status = engine::Label::createWithTTF("", kFont, kFontSize);
  pauseWord = engine::Label::createWithTTF("", kFont, kFontSize);
  speedWord = engine::Label::createWithTTF("", kFont, kFontSize);
  for (engine::Label* label : {status, pauseWord, speedWord}) {
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    addChild(label);
  }
  pauseWord->setPosition(engine::Vec2(kPauseWordX, kHeight / 2));
  speedWord->setPosition(engine::Vec2(kSpeedWordX, kHeight / 2));
  // Anchored at its right end, unlike the other two, so the text grows leftwards from the margin
  // as its wording changes.
  status->setAnchorPoint(engine::Vec2(1, 0.5f));
  status->setPosition(engine::Vec2(width - kMargin, kHeight / 2));

  auto* touches = engine::EventListenerTouchOneByOne::create();
  // A touch that onTouch accepts goes no further; one outside the strip is refused and can reach
  // other listeners.
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouch(touch->getLocation()); };
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](KeyCode key, engine::Event*) {
    switch (key) {
      case KeyCode::KEY_SPACE:
      case KeyCode::KEY_Z: togglePause(); break;
      case KeyCode::KEY_RIGHT_ARROW:
      case KeyCode::KEY_X: changeSpeed(1); break;
      case KeyCode::KEY_LEFT_ARROW: changeSpeed(-1); break;
      default: break;
    }
  };
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
  dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
  // The labels were created empty; this fills them and draws the track for the first time.
  showState();
  return true;
}

bool ReplayWatchBar::onTouch(engine::Vec2 location) {
  const engine::Vec2 at = convertToNodeSpace(location);
  if (at.y < 0 || at.y > kHeight || at.x < 0 || at.x > width) return false;
  if (at.x < kSpeedWordX) {
    togglePause();
  } else if (at.x < kTrackX) {
    // The speed word goes round: 1×, 2×, 4×, 1×.
    changeSpeed(speedIndex + 1 < static_cast<int>(std::size(kSpeeds)) ? 1 : -speedIndex);
  }
  // Touches on the track and the status are taken too, though they change nothing.
  return true;
}

void ReplayWatchBar::togglePause() {
  // Once the replay is over there is nothing to pause; the speed can still be changed.
  if (over) return;
  paused = !paused;
  if (handlers.pause) handlers.pause(paused);
  showState();
}

void ReplayWatchBar::changeSpeed(int step) {
  const int last = static_cast<int>(std::size(kSpeeds)) - 1;
  // The clamp keeps the index within kSpeeds: at 4× a further step up stays at index 2, and the
  // handler is not called.
  const int next = std::clamp(speedIndex + step, 0, last);
  if (next == speedIndex) return;
  speedIndex = next;
  // The handler gets the multiplier, not the index: 4 for index 2.
  if (handlers.speed) handlers.speed(kSpeeds[speedIndex]);
  showState();
}

void ReplayWatchBar::setProgress(float fraction, bool ended) {
  const float clamped = std::clamp(fraction, 0.0f, 1.0f);
  if (clamped == progress && ended == over) return;
  progress = clamped;
  if (ended != over) {
    // Set before showState, which picks the status wording from it and calls back into setProgress
    // to redraw.
    over = ended;
    showState();
  }
  // The draw node keeps its shapes, so without clearing, the translucent shade would grow darker
  // with each redraw.
  track->clear();
  track->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(width, kHeight), kShade);
  const float left = kTrackX;
  const float right = width - 260;
  const float bottom = (kHeight - kTrackHeight) / 2;
  track->drawSolidRect(engine::Vec2(left, bottom), engine::Vec2(right, bottom + kTrackHeight), kTrackColour);
  // At width 1136 the track runs from 260 to 876, so a progress of 0.5 fills it up to 568.
  track->drawSolidRect(engine::Vec2(left, bottom), engine::Vec2(left + (right - left) * progress, bottom + kTrackHeight),
                       kPlayedColour);
}

void ReplayWatchBar::showState() {
  pauseWord->setString(paused ? "PLAY" : "PAUSE");
  speedWord->setString(std::to_string(kSpeeds[speedIndex]) + "x");
  status->setString(over ? "REPLAY OVER" : paused ? "REPLAY PAUSED" : "REPLAY");
  const float keep = progress;
  // No clamped fraction equals -1, so setProgress cannot return early and puts the kept value
  // back.
  progress = -1;  // redraw the track
  setProgress(keep, over);
}
