#include "game/play/harness/LevelBot.h"

#include <cmath>
#include <limits>

#include "game/dinosaurs/Dino.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/play/harness/GameHarness.h"
#include "game/world/Block.h"
#include "game/world/Building.h"
#include "game/world/MapGame.h"

namespace {

// The wall is climbed from this close (the level offers it within 20 points).
constexpr float kWallReach = 20;
// Jump when the wall is this close: the dinosaur crosses the reach while still low.
constexpr float kJumpDistance = 60;
// After overshooting a wall, back off this far before trying again.
constexpr float kRetreatDistance = 150;
// The middle of the dinosaur's bite from a wall, above its position.
constexpr float kWallBiteHeight = 130;
constexpr float kRowTolerance = 20;
// The pad finger leans this far from the centre in each direction held.
constexpr float kPadLean = 60;
constexpr int kPadFinger = 1;
constexpr int kButtonFinger = 2;

bool standing(const Building* building) {
  return !building->getIsDestroyed() && !building->getIsCollapsing();
}

}  // namespace

LevelBot::LevelBot(GameHarness& harness, Input input) : harness(harness), input(input) {}

Building* LevelBot::chooseTarget() {
  MapGame* map = harness.getMap();
  Dino* dino = harness.getDino();
  if (!map || !dino) return nullptr;
  // Keep the building being worked on while it stands.
  for (Building* building : map->getBuildings()) {
    if (building == target && standing(building)) return target;
  }
  target = nullptr;
  float best = std::numeric_limits<float>::max();
  const float x = dino->getPosition().x;
  for (Building* building : map->getBuildings()) {
    if (!standing(building)) continue;
    const float middle = building->getPosition().x + building->getSize().width / 2;
    const float distance = std::fabs(middle - x);
    if (distance < best) {
      best = distance;
      target = building;
    }
  }
  return target;
}

LevelBot::Want LevelBot::decide() {
  Want want;
  Dino* dino = harness.getDino();
  GS_GamePlay* screen = harness.getGamePlay();
  if (!dino || !screen || !screen->getIsDisplayLoaded() || dino->getState() == DINO_DIE) return want;
  Building* building = chooseTarget();
  if (!building) return want;

  const engine::Vec2 at = dino->getPosition();
  const float left = building->getPosition().x;
  const float right = left + building->getSize().width;

  if (dino->getIsClimbing()) {
    // Bite the lowest row that still has a whole block; climb to it first.
    const Block* lowest = nullptr;
    for (Block* block : building->getBlocks()) {
      if (block->isWrecked()) continue;
      if (!lowest || block->getPosition().y < lowest->getPosition().y) lowest = block;
    }
    if (lowest) {
      const float dy = lowest->getPosition().y - (at.y + kWallBiteHeight);
      if (dy > kRowTolerance) want.climb = 1;
      if (dy < -kRowTolerance) want.climb = -1;
    }
    want.bite = true;
    return want;
  }
  if (dino->getIsAir()) {
    // Keep heading for the wall while in the air.
    want.walk = at.x < (left + right) / 2 ? 1 : -1;
    return want;
  }

  const bool fromLeft = at.x < (left + right) / 2;
  // How far the wall is ahead (negative once the dinosaur is past it).
  const float ahead = fromLeft ? left - at.x : at.x - right;
  if (retreat != 0) {
    if (ahead >= kRetreatDistance) {
      retreat = 0;
    } else {
      want.walk = retreat;
      return want;
    }
  }
  if (ahead <= 2) {
    // Overshot (or standing in the building): back off and try again.
    retreat = fromLeft ? -1 : 1;
    want.walk = retreat;
    return want;
  }
  want.walk = fromLeft ? 1 : -1;
  want.jump = ahead <= kJumpDistance && ahead > kWallReach / 4;
  return want;
}

void LevelBot::playFrame() {
  apply(decide());
  harness.step();
}

EndGameType LevelBot::playLevel(int frameLimit) {
  for (int i = 0; i < frameLimit; ++i) {
    GameLevel* level = harness.getLevel();
    if (!level) break;
    if (level->getEndGameType() != END_NONE) {
      releaseEverything();
      return level->getEndGameType();
    }
    playFrame();
  }
  releaseEverything();
  GameLevel* level = harness.getLevel();
  return level ? level->getEndGameType() : END_NONE;
}

void LevelBot::apply(const Want& want) {
  // A button is pressed on one frame and released on the next: one command per press.
  const bool bite = want.bite && !biteDown;
  biteDown = bite;
  if (bite) ++bitesPressed;
  if (want.jump) ++jumpsPressed;
  if (input == Input::KEYBOARD) {
    holdKey(SDLK_LEFT, want.walk < 0);
    holdKey(SDLK_RIGHT, want.walk > 0);
    holdKey(SDLK_UP, want.climb > 0);
    holdKey(SDLK_DOWN, want.climb < 0);
    holdKey(SDLK_x, bite);
    holdKey(SDLK_z, want.jump && !keys[SDLK_z]);
    return;
  }
  aimPad(want.walk, want.climb);
  if (bite) tapButton("Button_Bite");
  if (want.jump) tapButton("Button_Jump");
}

void LevelBot::releaseEverything() { apply(Want()); }

void LevelBot::holdKey(SDL_Keycode key, bool down) {
  bool& held = keys[key];
  if (held == down) return;
  held = down;
  if (down) {
    harness.keyDown(key);
  } else {
    harness.keyUp(key);
  }
}

void LevelBot::aimPad(int walk, int climb) {
  GS_GamePlay* screen = harness.getGamePlay();
  if (!screen) return;
  const engine::Vec2 centre = screen->getControls().getPadCentre();
  if (walk == 0 && climb == 0) {
    if (padHeld) harness.touchEnded(kPadFinger, padAim);
    padHeld = false;
    return;
  }
  const engine::Vec2 aim =
      centre + engine::Vec2(kPadLean * static_cast<float>(walk), kPadLean * static_cast<float>(climb));
  if (!padHeld) {
    harness.touchBegan(kPadFinger, aim);
  } else if (aim != padAim) {
    harness.touchMoved(kPadFinger, aim);
  }
  padHeld = true;
  padAim = aim;
}

void LevelBot::tapButton(const char* name) {
  engine::Node* button = harness.findNode(name);
  if (!button) return;
  // The finger lands on the button now and lifts after the frame has seen it.
  const engine::Vec2 at = GameHarness::centreOf(button);
  harness.touchBegan(kButtonFinger, at);
  harness.step();
  harness.touchEnded(kButtonFinger, at);
}
