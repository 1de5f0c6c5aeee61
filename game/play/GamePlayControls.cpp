/*
 * Turns touches and keys into held state as the events arrive, and that state into commands once
 * per frame in step. The pad and the arrow keys set the same four direction flags, while bites,
 * jumps and skills are latched presses. Modern taps and swipes make such presses too, with a timer
 * in place of the release. The pad and the swipe each follow one touch by its id, -1 meaning none,
 * so two fingers can work at once.
 */
#include "game/play/GamePlayControls.h"

#include <algorithm>
#include <cmath>

namespace {

using Key = engine::EventKeyboard::KeyCode;

// The pad's dead zones: a horizontal direction needs the touch a little off the vertical,
// a vertical one needs it well above or below the horizontal (a diagonal holds both).
constexpr float kHorizontalThreshold = 0.1f;
constexpr float kVerticalThreshold = 0.5f;

// A swipe's steepness r = |v.x| / |v|: below this it is a jump...
constexpr float kJumpBelowRatio = 0.9f;
// ...below this it does not dash, and the three bands of the dash's length.
constexpr float kNoDashBelowRatio = 0.2f;
constexpr float kShortDashUpToRatio = 0.45f;
constexpr float kLongDashUpToRatio = 0.95f;
constexpr float kShortDashSeconds = 0.2f;
constexpr float kLongDashSeconds = 0.7f;
constexpr float kFlatDashSeconds = 0.5f;

// Runs a hold timer down; the command's hold ends when it reaches 0.
void runDown(float& timer, GamePlayControls::Command& command, float dt) {
  // At 0 no tap or swipe is holding the command, so a hold that came from a key is left alone.
  if (timer <= 0) return;
  timer -= dt;
  if (timer <= 0) {
    timer = 0;
    command.release();
  }
}

}  // namespace

bool GamePlayControls::Command::consume() {
  if (!triggered) return false;
  triggered = false;
  return true;
}

// Dropping the latches as well as the holds keeps a press from the old level out of the new one.
// The control type, pad centre and screen width stay as set.
void GamePlayControls::reset() {
  clearDirections();
  bite = jump = skill = Command();
  padTouch = -1;
  knobPosition = padCentre;
  swipeTouch = -1;
  trail.clear();
  biteTimer = jumpTimer = dashTimer = 0;
  dashDirection = 0;
}

void GamePlayControls::setPadCentre(engine::Vec2 value) {
  padCentre = value;
  // Under a finger the knob stays where it is until the next move aims it at the new centre.
  if (padTouch == -1) knobPosition = value;
}

void GamePlayControls::clearDirections() { right = left = up = down = false; }

void GamePlayControls::takePad(int id, engine::Vec2 location) {
  padTouch = id;
  aimPad(location);
}

// Only the angle picks directions, not the distance: at 45 degrees cosine and sine are both about
// 0.71, giving right and up, while at 20 degrees the sine of 0.34 gives right alone. Flags are
// only ever set here, so a moving touch must clear them first.
void GamePlayControls::aimPad(engine::Vec2 location) {
  const engine::Vec2 d = location - padCentre;
  const float a = std::atan2(d.y, d.x);
  knobPosition = d.length() > kKnobReach ? padCentre + d.getNormalized() * kKnobReach : location;
  const float c = std::cos(a);
  const float s = std::sin(a);
  if (c > kHorizontalThreshold) right = true;
  if (c < -kHorizontalThreshold) left = true;
  if (s > kVerticalThreshold) up = true;
  if (s < -kVerticalThreshold) down = true;
}

void GamePlayControls::releasePad() {
  clearDirections();
  padTouch = -1;
  knobPosition = padCentre;
}

void GamePlayControls::touchBegan(int id, engine::Vec2 location) {
  keyboardDroveLast = false;
  const bool leftHalf = location.x < screenWidth / 2;
  switch (controlType) {
    case CONTROL_CLASSIC:
      if (leftHalf && padTouch == -1) takePad(id, location);
      break;
    case CONTROL_ALTERNATIVE:
      if (leftHalf && padTouch == -1) {
        takePad(id, location);
      } else {
        jump.press();
      }
      break;
    case CONTROL_MODERN:
      // With the pad already held, a second touch inside its radius falls through and can start a
      // swipe.
      if (padTouch == -1 && location.distance(padCentre) <= kModernPadRadius) {
        takePad(id, location);
      } else if (swipeTouch == -1) {
        swipeTouch = id;
        trail.assign(1, TrailPoint{location, 0});
      }
      break;
  }
}

void GamePlayControls::touchMoved(int id, engine::Vec2 location) {
  if (id == padTouch) {
    clearDirections();
    aimPad(location);
    return;
  }
  if (controlType != CONTROL_MODERN || id != swipeTouch) return;
  // Added before the front is read, because step may have emptied the trail under a resting
  // finger; the swipe is then measured afresh from this point.
  trail.push_back(TrailPoint{location, 0});
  const engine::Vec2 v = location - trail.front().position;
  if (v.length() >= kSwipeLength) readSwipe(v);
}

// One swipe can both jump and dash. For v = (50, 50) r is about 0.71, so it jumps and dashes for
// 0.7 seconds; (60, 0) gives r = 1, a dash of 0.5 seconds without a jump. The caller's minimum
// length keeps the division away from zero.
void GamePlayControls::readSwipe(engine::Vec2 v) {
  const float r = std::fabs(v.x) / v.length();
  if (v.y > 0 && r < kJumpBelowRatio) {
    jump.press();
    jumpTimer = kTapHoldSeconds;
  }
  if (r < kNoDashBelowRatio) {
    dashTimer = 0;
    dashDirection = 0;
  } else {
    dashDirection = v.x < 0 ? -1 : 1;
    dashTimer = r <= kShortDashUpToRatio  ? kShortDashSeconds
                : r <= kLongDashUpToRatio ? kLongDashSeconds
                                          : kFlatDashSeconds;
  }
  // Giving up the touch makes the finger's further moves count for nothing and keeps its lifting
  // from being taken as a bite.
  swipeTouch = -1;
  trail.clear();
}

void GamePlayControls::touchEnded(int id, engine::Vec2 location) {
  if (id == padTouch) {
    releasePad();
  } else if (controlType == CONTROL_MODERN && id == swipeTouch) {
    // A swipe touch that ends before it became a swipe is a tap.
    bite.press();
    biteTimer = kTapHoldSeconds;
    swipeTouch = -1;
    trail.clear();
  }
  if (controlType == CONTROL_ALTERNATIVE && location.x >= screenWidth / 2) jump.release();
}

void GamePlayControls::keyPressed(Key key) {
  switch (key) {
    case Key::KEY_LEFT_ARROW: left = true; break;
    case Key::KEY_RIGHT_ARROW: right = true; break;
    case Key::KEY_UP_ARROW: up = true; break;
    case Key::KEY_DOWN_ARROW: down = true; break;
    case Key::KEY_Z: jump.press(); break;
    case Key::KEY_X: bite.press(); break;
    case Key::KEY_SPACE: skill.press(); break;
    default: return;  // not a key of play: whatever drove the last command still does
  }
  keyboardDroveLast = true;
}

void GamePlayControls::keyReleased(Key key) {
  switch (key) {
    case Key::KEY_LEFT_ARROW: left = false; break;
    case Key::KEY_RIGHT_ARROW: right = false; break;
    case Key::KEY_UP_ARROW: up = false; break;
    case Key::KEY_DOWN_ARROW: down = false; break;
    case Key::KEY_Z: jump.release(); break;
    case Key::KEY_X: bite.release(); break;
    case Key::KEY_SPACE: skill.release(); break;
    default: break;
  }
}

void GamePlayControls::step(float dt, ControlCommands& commands) {
  if (controlType == CONTROL_MODERN) {
    for (TrailPoint& point : trail) point.age += dt;
    // Old points drop off the front, so a slow drag never gathers the swipe length.
    trail.erase(std::remove_if(trail.begin(), trail.end(),
                               [](const TrailPoint& point) { return point.age > kTrailSeconds; }),
                trail.end());
    // A hold that runs out here before its first command still acts below, since release leaves
    // the latch set.
    runDown(biteTimer, bite, dt);
    runDown(jumpTimer, jump, dt);
    if (dashTimer > 0) dashTimer -= dt;
  }

  // Left wins over right, and up over down.
  if (left || right) {
    // A held direction overrides the dash and also uses up its time.
    commands.move(left ? -1 : 1);
    dashTimer -= dt;
  } else {
    commands.move(controlType == CONTROL_MODERN && dashTimer > 0 ? dashDirection : 0);
  }
  if (up || down) {
    commands.climb(up ? 1 : -1);
    dashTimer -= dt;
  } else {
    commands.climb(0);
  }

  if (bite.consume()) commands.bite();
  if (skill.consume()) commands.skill();
  if (jump.consume()) commands.jump();
}
