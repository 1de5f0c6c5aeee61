/*
 * Feeds touches, keys and button presses to GamePlayControls and checks which commands each frame
 * sends to the level. Input only changes the state of the controls; step then turns that state
 * into calls on a ControlCommands, which FrameCommands records. Because of this split, a press
 * that begins and ends between two frames must be remembered until the next step. The classic,
 * alternative and modern schemes share the direction pad but treat other touches differently, so
 * each test picks its scheme first.
 */
#include "game/play/GamePlayControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60;
const engine::Vec2 kPad(200, 150);
using Key = engine::EventKeyboard::KeyCode;

// What the controls asked of the level in one frame.
struct FrameCommands : ControlCommands {
  void move(int direction) override { moves.push_back(direction); }
  void climb(int direction) override { climbs.push_back(direction); }
  void bite() override { ++bites; }
  void skill() override { ++skills; }
  void jump() override { ++jumps; }
  // Directions are kept as lists, not as a last value, so that a test can tell a command of 0 from
  // none at all and can notice one sent twice.
  std::vector<int> moves;
  std::vector<int> climbs;
  int bites = 0;
  int skills = 0;
  int jumps = 0;
};

// Calls reset last, when scheme, screen width and pad centre are in place. A width of 1280 puts
// the border between the left and right halves at x 640.
GamePlayControls makeControls(ControlType type) {
  GamePlayControls controls;
  controls.setControlType(type);
  controls.setScreenWidth(1280);
  controls.setPadCentre(kPad);
  controls.reset();
  return controls;
}

// Uses a new recorder for each step, so the counts belong to that one frame and never add up over
// several.
FrameCommands frame(GamePlayControls& controls) {
  FrameCommands commands;
  controls.step(kDt, commands);
  return commands;
}

TEST(GamePlayControlsTest, ThePadHoldsTheDirectionsOfItsAngleAndKeepsTheKnobWithinReach) {
  struct Case {
    engine::Vec2 offset;
    bool right, left, up, down;
  };
  // A direction is held by its share of the touch's distance, not by its size in points. The
  // offset (200, 40) is about 204 long, so its upward share is 40 / 204, or 0.196, and does not
  // count as up, although 30 points straight up does.
  const Case cases[] = {
      {{30, 0}, true, false, false, false},
      {{-30, 0}, false, true, false, false},
      {{0, 30}, false, false, true, false},
      {{0, -30}, false, false, false, true},
      {{30, 30}, true, false, true, false},
      {{-30, -30}, false, true, false, true},
      // Just off the vertical: cos a ≈ 0.0998, inside the horizontal dead zone.
      {{1, 10}, false, false, true, false},
      {{200, 40}, true, false, false, false},
  };
  for (const Case& c : cases) {
    GamePlayControls controls = makeControls(CONTROL_CLASSIC);
    controls.touchBegan(3, kPad + c.offset);
    EXPECT_EQ(controls.getPadTouch(), 3);
    EXPECT_EQ(controls.getRight(), c.right) << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(controls.getLeft(), c.left) << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(controls.getUp(), c.up) << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(controls.getDown(), c.down) << c.offset.x << "," << c.offset.y;
    EXPECT_LE(controls.getKnobPosition().distance(kPad), GamePlayControls::kKnobReach + 0.001f);
  }
}

TEST(GamePlayControlsTest, TheKnobFollowsTheTouchAndStopsAtSeventyPoints) {
  GamePlayControls controls = makeControls(CONTROL_CLASSIC);
  controls.touchBegan(1, kPad + engine::Vec2(40, 0));
  EXPECT_EQ(controls.getKnobPosition(), kPad + engine::Vec2(40, 0));
  // The touch is 300 points away, so the knob keeps its direction but is cut to a reach of 70 and
  // rests at y 150 - 70 = 80.
  controls.touchMoved(1, kPad + engine::Vec2(0, -300));
  EXPECT_NEAR(controls.getKnobPosition().x, kPad.x, 0.001f);
  EXPECT_NEAR(controls.getKnobPosition().y, kPad.y - 70, 0.001f);
  // Moving clears the old directions before holding the new ones.
  EXPECT_FALSE(controls.getRight());
  EXPECT_TRUE(controls.getDown());
  controls.touchEnded(1, kPad);
  EXPECT_EQ(controls.getPadTouch(), -1);
  EXPECT_EQ(controls.getKnobPosition(), kPad);
  EXPECT_FALSE(controls.getDown());
}

TEST(GamePlayControlsTest, OnlyATouchInTheLeftHalfTakesThePadAndTheAlternativeSchemeJumpsWithTheOthers) {
  struct Case {
    ControlType type;
    engine::Vec2 second;  // a touch while the pad is held
    int jumps;
  };
  // While the pad is held, the classic scheme ignores a second touch, whereas the alternative one
  // jumps for it in either half, even at x 300 on the pad's own side.
  const Case cases[] = {
      {CONTROL_CLASSIC, {300, 300}, 0},
      {CONTROL_CLASSIC, {1000, 300}, 0},
      {CONTROL_ALTERNATIVE, {300, 300}, 1},
      {CONTROL_ALTERNATIVE, {1000, 300}, 1},
  };
  for (const Case& c : cases) {
    GamePlayControls controls = makeControls(c.type);
    controls.touchBegan(1, kPad + engine::Vec2(30, 0));
    controls.touchBegan(2, c.second);
    EXPECT_EQ(controls.getPadTouch(), 1);
    EXPECT_EQ(frame(controls).jumps, c.jumps) << c.type << " " << c.second.x;
  }
  // A first touch in the right half never takes the pad.
  GamePlayControls classic = makeControls(CONTROL_CLASSIC);
  // The border itself belongs to the right half: x 640 is exactly half of 1280 and does not take
  // the pad.
  classic.touchBegan(1, engine::Vec2(640, 100));
  EXPECT_EQ(classic.getPadTouch(), -1);
}

TEST(GamePlayControlsTest, TheAlternativeJumpIsReleasedByATouchEndingInTheRightHalf) {
  GamePlayControls controls = makeControls(CONTROL_ALTERNATIVE);
  controls.touchBegan(4, engine::Vec2(900, 300));
  controls.touchEnded(4, engine::Vec2(900, 300));
  // The button keeps two facts apart: whether it is held now, and whether a press still waits for
  // its command. Ending the touch clears only the first.
  EXPECT_FALSE(controls.getJump().held);
  // Pressed and released before the frame looked: the press still jumps, once.
  EXPECT_EQ(frame(controls).jumps, 1);
  EXPECT_EQ(frame(controls).jumps, 0);
  controls.touchBegan(5, engine::Vec2(900, 300));
  EXPECT_EQ(frame(controls).jumps, 1);
  // One press gives one jump, however long it is held.
  EXPECT_EQ(frame(controls).jumps, 0);
}

TEST(GamePlayControlsTest, APressThatEndsBeforeTheNextFrameStillGivesItsCommandOnce) {
  // A 12 ms key tap: down and up between two frames.
  struct Case {
    Key key;
    // A pointer to a member lets each row name the counter its key should raise, so one loop
    // covers all three commands.
    int FrameCommands::*count;
  };
  for (const Case& c : {Case{Key::KEY_Z, &FrameCommands::jumps}, Case{Key::KEY_X, &FrameCommands::bites},
                        Case{Key::KEY_SPACE, &FrameCommands::skills}}) {
    GamePlayControls controls = makeControls(CONTROL_CLASSIC);
    controls.keyPressed(c.key);
    controls.keyReleased(c.key);
    EXPECT_EQ(frame(controls).*c.count, 1) << static_cast<int>(c.key);
    EXPECT_EQ(frame(controls).*c.count, 0) << static_cast<int>(c.key);
  }
}

TEST(GamePlayControlsTest, AButtonGivesOneCommandPerPress) {
  GamePlayControls controls = makeControls(CONTROL_CLASSIC);
  controls.getBite().press();
  controls.getBite().release();
  EXPECT_EQ(frame(controls).bites, 1);
  EXPECT_EQ(frame(controls).bites, 0);
  controls.getBite().press();
  EXPECT_EQ(frame(controls).bites, 1);
  EXPECT_EQ(frame(controls).bites, 0);
  controls.getBite().release();
  // Released and pressed again between two frames, the button looks held in both of them, yet the
  // new press must still bite.
  controls.getBite().press();
  EXPECT_EQ(frame(controls).bites, 1);
}

TEST(GamePlayControlsTest, LeftWinsOverRightAndUpOverDown) {
  GamePlayControls controls = makeControls(CONTROL_CLASSIC);
  // All four arrows stay down, so both directions of each axis are held and step has to choose
  // one.
  for (Key key : {Key::KEY_LEFT_ARROW, Key::KEY_RIGHT_ARROW, Key::KEY_UP_ARROW, Key::KEY_DOWN_ARROW}) {
    controls.keyPressed(key);
  }
  FrameCommands both = frame(controls);
  EXPECT_EQ(both.moves, std::vector<int>{-1});
  EXPECT_EQ(both.climbs, std::vector<int>{1});
  // Letting go of the winner uncovers the other arrow, which was held all along and needs no new
  // press.
  controls.keyReleased(Key::KEY_LEFT_ARROW);
  controls.keyReleased(Key::KEY_UP_ARROW);
  FrameCommands other = frame(controls);
  EXPECT_EQ(other.moves, std::vector<int>{1});
  EXPECT_EQ(other.climbs, std::vector<int>{-1});
  controls.keyReleased(Key::KEY_RIGHT_ARROW);
  controls.keyReleased(Key::KEY_DOWN_ARROW);
  FrameCommands none = frame(controls);
  // With nothing held a 0 is still sent, once per axis. The level needs it, because dinoMove(0)
  // and dinoClimb(0) are what clear the dinosaur's request.
  EXPECT_EQ(none.moves, std::vector<int>{0});
  EXPECT_EQ(none.climbs, std::vector<int>{0});
}

TEST(GamePlayControlsTest, TheKeysPressTheCommands) {
  GamePlayControls controls = makeControls(CONTROL_MODERN);
  controls.keyPressed(Key::KEY_Z);
  controls.keyPressed(Key::KEY_X);
  controls.keyPressed(Key::KEY_SPACE);
  FrameCommands pressed = frame(controls);
  EXPECT_EQ(pressed.jumps, 1);
  EXPECT_EQ(pressed.bites, 1);
  EXPECT_EQ(pressed.skills, 1);
  controls.keyReleased(Key::KEY_X);
  controls.keyPressed(Key::KEY_X);
  EXPECT_EQ(frame(controls).bites, 1);
}

// A modern swipe from the middle of the right half, in `points` moves of equal length.
void swipe(GamePlayControls& controls, engine::Vec2 v, int moves = 4) {
  const engine::Vec2 start(900, 300);
  controls.touchBegan(7, start);
  // No step runs between the moves, so the swipe takes no time and only its length and direction
  // matter. A 60 point swipe arrives as 15, 30, 45 and 60, reaching its full length on the last
  // move.
  for (int i = 1; i <= moves; ++i) controls.touchMoved(7, start + v * (static_cast<float>(i) / moves));
}

TEST(GamePlayControlsTest, ModernSwipesJumpAndDashByTheirSteepness) {
  struct Case {
    const char* name;
    engine::Vec2 v;
    bool jumps;
    int dashDirection;
    float dashSeconds;
  };
  // About 42.43, the side of a diagonal 60 long. The 0.1 added in the table keeps that swipe above
  // 60 points despite rounding.
  const float d = 60 / std::sqrt(2.0f);
  // In the names, r is the sideways share of the swipe's length: 18 / 60.06 is 0.3 and 55.5 /
  // 60.27 is 0.92. Upward swipes jump at shares of 0, 0.3 and 0.71 but not at 0.92, and the dash
  // is longest between steep and flat. A swipe straight down is read but gives no command.
  const Case cases[] = {
      {"straight up", {0, 60}, true, 0, 0},
      {"up and right at 45 degrees", {d + 0.1f, d + 0.1f}, true, 1, 0.7f},
      {"flat to the left", {-60, 0}, false, -1, 0.5f},
      {"straight down", {0, -60}, false, 0, 0},
      {"steep up and left (r 0.3)", {-18, 57.3f}, true, -1, 0.2f},
      {"shallow up and right (r 0.92)", {55.5f, 23.5f}, false, 1, 0.7f},
  };
  for (const Case& c : cases) {
    GamePlayControls controls = makeControls(CONTROL_MODERN);
    swipe(controls, c.v);
    EXPECT_EQ(controls.getSwipeTouch(), -1) << c.name << ": the swipe was read and ended";
    EXPECT_TRUE(controls.getTrail().empty()) << c.name;
    EXPECT_EQ(controls.getDashDirection(), c.dashDirection) << c.name;
    // Checked before the first frame, since step counts the dash down.
    EXPECT_FLOAT_EQ(controls.getDashTimer(), c.dashSeconds) << c.name;
    FrameCommands first = frame(controls);
    EXPECT_EQ(first.jumps, c.jumps ? 1 : 0) << c.name;
    EXPECT_EQ(first.moves, std::vector<int>{c.dashSeconds > 0 ? c.dashDirection : 0}) << c.name;
    // Ending the read swipe's touch is not a tap.
    controls.touchEnded(7, engine::Vec2(900, 300) + c.v);
    EXPECT_EQ(frame(controls).bites, 0) << c.name;
  }
}

TEST(GamePlayControlsTest, AModernDashKeepsWalkingForItsTime) {
  GamePlayControls controls = makeControls(CONTROL_MODERN);
  swipe(controls, engine::Vec2(-60, 0));
  int walking = 0;
  // Each comparison adds 1 for a frame whose only move was to the left, so the sum is the number
  // of frames spent dashing.
  for (int i = 0; i < 60; ++i) walking += frame(controls).moves == std::vector<int>{-1};
  // 0.5 seconds of frames (the last fraction of a frame may fall either side).
  EXPECT_NEAR(walking, 30, 1);
}

TEST(GamePlayControlsTest, AModernTapBitesAndItsHoldLastsAFifthOfASecond) {
  GamePlayControls controls = makeControls(CONTROL_MODERN);
  controls.touchBegan(2, engine::Vec2(900, 300));
  controls.touchEnded(2, engine::Vec2(905, 302));
  EXPECT_TRUE(controls.getBite().held);
  EXPECT_EQ(frame(controls).bites, 1);
  // Starts at 1 because the frame that gave the bite has already used up part of the hold; 0.2
  // seconds at 60 frames a second is 12 frames.
  int held = 1;
  while (controls.getBite().held && held < 100) {
    frame(controls);
    ++held;
  }
  EXPECT_NEAR(held, 12, 1);
}

TEST(GamePlayControlsTest, AModernSlowDragNeverBecomesASwipeAndBitesWhenItEnds) {
  GamePlayControls controls = makeControls(CONTROL_MODERN);
  engine::Vec2 at(700, 300);
  controls.touchBegan(9, at);
  // 100 points in 2 seconds: never 60 points within half a second.
  for (int i = 0; i < 120; ++i) {
    // Each frame adds 0.83 points, or 25 in half a second. The whole drag is 100 points long, so
    // distance from the start alone must not make it a swipe.
    at += engine::Vec2(0, 100.0f / 120);
    controls.touchMoved(9, at);
    FrameCommands commands = frame(controls);
    ASSERT_EQ(commands.jumps, 0) << "frame " << i;
  }
  EXPECT_EQ(controls.getSwipeTouch(), 9);
  // The touch was never read as a swipe and is still being followed, so lifting it counts as a tap
  // despite the distance covered.
  controls.touchEnded(9, at);
  EXPECT_EQ(frame(controls).bites, 1);
}

TEST(GamePlayControlsTest, AModernTouchNearThePadTakesItAndASecondSwipeWaitsForTheFirst) {
  GamePlayControls controls = makeControls(CONTROL_MODERN);
  // Taking the pad reaches much further than the knob's 70 points: this touch is still accepted
  // 180 points out.
  controls.touchBegan(1, kPad + engine::Vec2(150, 100));  // 180 points from the centre
  EXPECT_EQ(controls.getPadTouch(), 1);
  controls.touchBegan(2, engine::Vec2(900, 300));
  controls.touchBegan(3, engine::Vec2(1000, 300));
  EXPECT_EQ(controls.getSwipeTouch(), 2);
  // Touch 3 was never followed, because touch 2 already held the swipe, so lifting it must not
  // bite.
  controls.touchEnded(3, engine::Vec2(1000, 300));
  EXPECT_FALSE(controls.getBite().held) << "only the swipe touch taps";
}

}  // namespace
