#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/EventKeyboard.h"
#include "game/data/GameTypes.h"

// What the controls ask of the running level once per frame: a walking and a climbing
// direction (0: none) and the three one-shot commands. Implemented by the gameplay screen
// on top of GameLevel, and by recorders in tests.
class ControlCommands {
 public:
  virtual ~ControlCommands() = default;
  virtual void move(int direction) = 0;
  virtual void climb(int direction) = 0;
  virtual void bite() = 0;
  virtual void skill() = 0;
  virtual void jump() = 0;
};

// The player's input on the gameplay screen, in the control scheme in force: the movement
// pad (all schemes), the display's buttons, the alternative scheme's jump anywhere, the
// modern scheme's swipes and taps, and the keyboard (which a game controller drives too).
// It keeps what is held; `step` turns that into the level's commands once per frame.
//
// A command button gives one command per press: the press is latched until the next frame
// acts on it, so a tap that is pressed and let go between two frames (a quick key tap, a
// short click) still counts; the command clears the latch. A modern tap or swipe holds its
// bite or jump for 0.2 seconds.
//
// Touch positions are in the screen's design points; the pad centre is where the pad's
// knob rests.
class GamePlayControls {
 public:
  // A button's state: pressed and not yet released, and pressed but not yet acted on.
  struct Command {
    bool held = false;
    bool triggered = false;
    void press() { held = triggered = true; }
    void release() { held = false; }
    // True once per press, held still or not; clears the trigger.
    bool consume();
  };

  struct TrailPoint {
    engine::Vec2 position;
    float age = 0;
  };

  // Forgets everything held and every touch (a level (re)starts).
  void reset();

  void setControlType(ControlType value) { controlType = value; }
  ControlType getControlType() const { return controlType; }
  void setPadCentre(engine::Vec2 value);
  engine::Vec2 getPadCentre() const { return padCentre; }
  // The visible width: the left half is the pad's side.
  void setScreenWidth(float value) { screenWidth = value; }

  // --- touches that no button took ---
  void touchBegan(int id, engine::Vec2 location);
  void touchMoved(int id, engine::Vec2 location);
  void touchEnded(int id, engine::Vec2 location);

  // --- keys (arrows, Z jump, X bite, Space skill) ---
  void keyPressed(engine::EventKeyboard::KeyCode key);
  void keyReleased(engine::EventKeyboard::KeyCode key);
  // The last command came from a key (or a controller's buttons, which arrive as keys)
  // rather than a touch; a touch on a display button says so with setKeyboardDroveLast(false).
  bool getKeyboardDroveLast() const { return keyboardDroveLast; }
  void setKeyboardDroveLast(bool value) { keyboardDroveLast = value; }

  // Turns what is held into the level's commands for this frame: the modern scheme's timers
  // first, then walking, climbing and the one-shot commands.
  void step(float dt, ControlCommands& commands);

  // --- the state, for the display and for tests ---
  Command& getBite() { return bite; }
  Command& getJump() { return jump; }
  Command& getSkill() { return skill; }
  bool getRight() const { return right; }
  bool getLeft() const { return left; }
  bool getUp() const { return up; }
  bool getDown() const { return down; }
  int getPadTouch() const { return padTouch; }
  // Where the pad's knob is drawn: at the touch, at most 70 points from the centre.
  engine::Vec2 getKnobPosition() const { return knobPosition; }
  int getSwipeTouch() const { return swipeTouch; }
  const std::vector<TrailPoint>& getTrail() const { return trail; }
  float getBiteTimer() const { return biteTimer; }
  float getJumpTimer() const { return jumpTimer; }
  float getDashTimer() const { return dashTimer; }
  int getDashDirection() const { return dashDirection; }

  // The knob's reach around the pad centre, and the modern scheme's pad area.
  static constexpr float kKnobReach = 70;
  static constexpr float kModernPadRadius = 200;
  // A swipe is read once it covers this many points within the trail's half second.
  static constexpr float kSwipeLength = 60;
  static constexpr float kTrailSeconds = 0.5f;
  // How long a modern tap holds the bite, and a swipe the jump.
  static constexpr float kTapHoldSeconds = 0.2f;

 private:
  void takePad(int id, engine::Vec2 location);
  void aimPad(engine::Vec2 location);
  void releasePad();
  void clearDirections();
  void readSwipe(engine::Vec2 v);

  ControlType controlType = CONTROL_CLASSIC;
  engine::Vec2 padCentre;
  float screenWidth = 1280;
  bool right = false;
  bool left = false;
  bool up = false;
  bool down = false;
  Command bite;
  Command jump;
  Command skill;
  int padTouch = -1;
  bool keyboardDroveLast = false;
  engine::Vec2 knobPosition;
  int swipeTouch = -1;
  std::vector<TrailPoint> trail;
  float biteTimer = 0;
  float jumpTimer = 0;
  float dashTimer = 0;
  int dashDirection = 0;
};
