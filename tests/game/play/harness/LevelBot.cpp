#include "game/play/harness/LevelBot.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "game/dinosaurs/Dino.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/play/HuntingMode.h"
#include "game/play/WaveMode.h"
#include "game/play/harness/BotThreats.h"
#include "game/play/harness/GameHarness.h"
#include "game/world/Block.h"
#include "game/world/Building.h"
#include "game/world/MapGame.h"
#include "game/world/MapBullet.h"
#include "game/world/MapObject.h"
#include "game/world/MyCamera.h"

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

// Hunting: prey closer than this is under the nose; this far ahead it is in reach of a bite.
constexpr float kTooClose = 45;
constexpr float kBiteReach = 160;
constexpr int kBackOffFrames = 15;
// Below this share of its hit points the dinosaur eats and keeps away from the shooters,
// who reach this far; it does not back into the city's edges.
constexpr float kLowShare = 0.35f;
// A low dinosaur that comes down to eat goes back to the buildings at this share.
constexpr float kFedShare = 0.6f;
constexpr float kOutOfRange = 900;
constexpr float kCornered = 250;
// The skill is spent on the city's forces within this reach ahead of the dinosaur.
constexpr float kSkillReach = 450;

// Heavy fire: rockets and tank shells (and more) within this many frames of striking are
// stepped away from or jumped; the dinosaur's body is this big around its feet.
constexpr int kHeavyDamage = 50;
constexpr float kStrikeHorizon = 70;
constexpr float kBodyHeight = 220;
constexpr float kBodyHalfWidth = 110;
// A shell is jumped when it is this few frames away: the dinosaur is high as it passes.
constexpr float kShellJumpFrames = 18;
// The city's forces are fought first when they are this close and this dangerous (damage
// per second); lesser shooters are fought when they are nearer still.
constexpr float kEngageReach = 800;
constexpr float kHeavyThreat = 7;
constexpr float kCloseReach = 350;
// An aircraft is jumped at when it is this close across and within the jump's rise above.
constexpr float kUnderAircraft = 130;
constexpr float kAirBiteMargin = 120;
// From a wall the dinosaur jumps at an aircraft this close across, and comes down for the
// armour (this much damage per second and more) wherever it is fought from.
constexpr float kWallJumpAcross = 450;
constexpr float kArmourThreat = 9;
constexpr float kArmourNear = 400;

bool standing(const Building* building) {
  return !building->getIsDestroyed() && !building->getIsCollapsing();
}

constexpr int kPersonTag = 1;
constexpr int kVehicleTag = 6;
constexpr int kSheriffTag = 7;

int tagOf(const MapObject& unit) { return unit.getSprite() ? unit.getSprite()->getTag() : -1; }

// A person, the sheriff or a vehicle on the street: within reach of a ground bite.
bool onTheStreet(const MapObject& unit) {
  if (unit.getIsDestroyed() || unit.getState() == MO_DEAD || unit.getState() == MO_THROWN) return false;
  if (unit.getIsAir() || unit.getIsFlyUnit()) return false;
  const int tag = tagOf(unit);
  return tag == kPersonTag || tag == kSheriffTag || tag == kVehicleTag;
}

bool isLow(const Dino& dino) {
  return static_cast<float>(dino.getCurrentHp()) < kLowShare * static_cast<float>(dino.getHp());
}

}  // namespace

LevelModeType levelModeOf(const GameLevel& level) {
  if (dynamic_cast<const WaveMode*>(level.getLevelMode())) return MODE_WAVE;
  if (dynamic_cast<const HuntingMode*>(level.getLevelMode())) return MODE_HUNTING;
  return MODE_BUILDING;
}

LevelBot::LevelBot(GameHarness& harness, Input input, const BotPerception& perception)
    : harness(harness), input(input), sight(perception) {}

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
  GameLevel* level = harness.getLevel();
  if (!dino || !screen || !level || !screen->getIsDisplayLoaded() || dino->getState() == DINO_DIE)
    return want;
  const LevelModeType mode = levelModeOf(*level);
  // Through a meal the dinosaur stands still: walking away would cut it short.
  if (dino->getState() == DINO_PRE_EAT) return want;
  // Rockets and shells about to strike come before everything else.
  if (dodgeHeavyFire(want)) return want;
  const MapObject* foe = chooseFoe();
  if (dino->getIsAir() && !dino->getIsClimbing()) {
    // In the air (a dinosaur on a wall counts as in the air too): bite an aircraft within reach of the jaws, steer under the one jumped at,
    // or keep heading for the wall.
    if (aircraftInBite()) want.bite = true;
    if (foe && (foe->getIsFlyUnit() || armourNear(*foe))) {
      want.walk = foe->getUnitPosition().x > dino->getPosition().x ? 1 : -1;
    } else if (mode != MODE_WAVE) {
      wreckBuildings(want);
    }
    return want;
  }
  // A dinosaur running low wrecks buildings for the meat their blocks drop (a fifth of its
  // hit points each; a person eaten gives only a few) until it has its hit points back.
  const float share = static_cast<float>(dino->getCurrentHp()) / static_cast<float>(dino->getHp());
  if (share < kLowShare) feeding = true;
  if (share >= kFedShare) feeding = false;
  if (dino->getIsClimbing()) {
    // A wall is no cover from the helicopters, the soldiers and the guns of the armour: the
    // dangerous ones near are fought first, by jumping off the wall at them.
    if (foe && leaveWallFor(want, *foe)) return want;
    // Its blocks drop meat, so the dinosaur stays on it, except in the waves, which must be
    // hunted down to end.
    if (!feeding && mode == MODE_WAVE) {
      want.climb = -1;
    } else {
      wreckBuildings(want);
    }
    return want;
  }
  // Whatever is in reach of the jaws on the street is bitten: people are meals (hit points,
  // and a shooter fewer), vehicles are wrecked.
  if (dino->getIsNearHuman() || dino->getIsNearVehicle()) {
    want.bite = true;
    return want;
  }
  if (feeding) {
    if (wreckBuildings(want)) return want;
    if (const MapObject* person = nearest([](const MapObject& unit) { return tagOf(unit) == kPersonTag; })) {
      hunt(want, *person);
      return want;
    }
  }
  if (mode == MODE_WAVE) {
    MapObject* sheriff = harness.getMap()->getSheriff();
    if (sheriff && sheriff->getHp() >= 1 && sheriff->getState() != MO_DEAD) {
      hunt(want, *sheriff);
      return want;
    }
    if (isLow(*dino)) {
      if (const MapObject* civilian = nearestCivilian()) {
        hunt(want, *civilian);
        return want;
      }
    }
  }
  if (foe) {
    fight(want, *foe);
    return want;
  }
  if (mode != MODE_WAVE && wreckBuildings(want)) return want;
  if (mode == MODE_WAVE && isLow(*dino) && keepAwayFromFire(want)) return want;
  if (const MapObject* prey = choosePrey(mode)) hunt(want, *prey);
  return want;
}

bool LevelBot::dodgeHeavyFire(Want& want) {
  Dino* dino = harness.getDino();
  GameLevel* level = harness.getLevel();
  // In a jump nothing can be dodged any more; on a wall a jump lets go and lifts the body.
  const bool onWall = dino->getIsClimbing();
  if (dino->getIsAir() && !onWall) return false;
  std::vector<const MapBullet*> bullets;
  for (MapBullet* bullet : harness.getMap()->getBullets()) {
    if (sight.knows(*bullet)) bullets.push_back(bullet);
  }
  const engine::Vec2 at = dino->getPosition();
  const std::vector<IncomingStrike> strikes =
      incomingStrikes(bullets, at, kBodyHeight, kBodyHalfWidth, kHeavyDamage, kStrikeHorizon);
  for (const IncomingStrike& strike : strikes) {
    if (onWall) {
      if (strike.frames > kShellJumpFrames) continue;
      want.jump = true;
      return true;
    }
    if (!strike.rocket) {
      // A shell along the street: jumped just before it arrives.
      if (strike.frames > kShellJumpFrames) continue;
      want.jump = true;
      return true;
    }
    // A rocket from the sky: step out from under it, towards the open side of the city.
    int away = strike.impactX > at.x ? -1 : 1;
    if ((away < 0 && at.x < level->getMinX() + kCornered) || (away > 0 && at.x > level->getMaxX() - kCornered))
      away = -away;
    want.walk = away;
    return true;
  }
  return false;
}

const MapObject* LevelBot::chooseFoe() const {
  MapGame* map = harness.getMap();
  Dino* dino = harness.getDino();
  const engine::Vec2 at = dino->getPosition();
  const MapObject* best = nullptr;
  float bestScore = 0;
  for (MapObject* unit : map->getMapObjects()) {
    if (unit->getState() == MO_THROWN || !sight.knows(*unit)) continue;
    const float threat = threatOf(*unit);
    if (threat <= 0) continue;
    const float distance = std::fabs(unit->getUnitPosition().x - at.x);
    if (distance > kEngageReach || (threat < kHeavyThreat && distance > kCloseReach)) continue;
    // An aircraft out of the jump's reach above is chased only while nothing on the street shoots.
    const float score = threat / (1 + distance / 300) * (unit->getIsFlyUnit() ? 0.5f : 1.0f);
    if (score > bestScore) {
      bestScore = score;
      best = unit;
    }
  }
  return best;
}

bool LevelBot::leaveWallFor(Want& want, const MapObject& foe) {
  Dino* dino = harness.getDino();
  const engine::Vec2 at = dino->getPosition();
  const engine::Vec2 there = foe.getUnitPosition();
  if (foe.getIsFlyUnit()) {
    // Jumped at from the wall when it hovers within the jump's reach: helicopters keep their
    // height above the dinosaur, so the wall lifts the jump with it.
    const float rise = dino->getJumpPower() * dino->getJumpPower() / 3000;
    if (std::fabs(there.x - at.x) > kWallJumpAcross || there.y - at.y > rise + kAirBiteMargin + kWallBiteHeight)
      return false;
  } else if (!armourNear(foe)) {
    return false;
  }
  want.jump = true;
  return true;
}

bool LevelBot::armourNear(const MapObject& foe) const {
  const float across = std::fabs(foe.getUnitPosition().x - harness.getDino()->getPosition().x);
  return !foe.getIsFlyUnit() && threatOf(foe) >= kArmourThreat && across <= kArmourNear;
}

void LevelBot::fight(Want& want, const MapObject& foe) {
  Dino* dino = harness.getDino();
  if (!foe.getIsFlyUnit()) {
    hunt(want, foe);
    return;
  }
  // An aircraft: get under it and jump at it.
  const engine::Vec2 at = dino->getPosition();
  const engine::Vec2 there = foe.getUnitPosition();
  const float rise = dino->getJumpPower() * dino->getJumpPower() / 3000;
  const float across = there.x - at.x;
  if (std::fabs(across) < kUnderAircraft && there.y - at.y < rise + kAirBiteMargin + kWallBiteHeight) {
    want.jump = true;
    return;
  }
  want.walk = across > 0 ? 1 : -1;
}

bool LevelBot::aircraftInBite() const {
  Dino* dino = harness.getDino();
  const engine::Rect jaws = dino->getBoundingBox();
  for (MapObject* unit : harness.getMap()->getMapObjects()) {
    if (!unit->getIsFlyUnit() || unit->getIsDestroyed() || unit->getCurrentHp() <= 0 || !sight.knows(*unit)) continue;
    if (jaws.intersectsRect(unit->getBoundingBox())) return true;
  }
  return false;
}

bool LevelBot::wreckBuildings(Want& want) {
  Dino* dino = harness.getDino();
  Building* building = chooseTarget();
  if (!building) return false;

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
    return true;
  }
  if (dino->getIsAir()) {
    // Keep heading for the wall while in the air.
    want.walk = at.x < (left + right) / 2 ? 1 : -1;
    return true;
  }

  const bool fromLeft = at.x < (left + right) / 2;
  // How far the wall is ahead (negative once the dinosaur is past it).
  const float ahead = fromLeft ? left - at.x : at.x - right;
  if (retreat != 0) {
    if (ahead >= kRetreatDistance) {
      retreat = 0;
    } else {
      want.walk = retreat;
      return true;
    }
  }
  if (ahead <= 2) {
    // Overshot (or standing in the building): back off and try again.
    retreat = fromLeft ? -1 : 1;
    want.walk = retreat;
    return true;
  }
  want.walk = fromLeft ? 1 : -1;
  // A wall stands still, so a person times the jump at it ahead: the press is meant for where
  // the dinosaur will be once the hands have followed, a reaction time from now.
  const float closing = (fromLeft ? 1.0f : -1.0f) * walkedLastFrame;
  const float aheadOnPress = ahead - closing * static_cast<float>(sight.getPerception().reactionFrames);
  want.jump = aheadOnPress <= kJumpDistance && aheadOnPress > kWallReach / 4;
  return true;
}

void LevelBot::hunt(Want& want, const MapObject& prey) {
  Dino* dino = harness.getDino();
  if (backOff > 0) {
    --backOff;
    want.walk = backOffDirection;
    return;
  }
  const float d = prey.getUnitPosition().x - dino->getPosition().x;
  if (std::fabs(d) < kTooClose) {
    // Under the dinosaur's nose: step back to bring it in front of the mouth.
    backOff = kBackOffFrames;
    backOffDirection = d > 0 ? -1 : 1;
    want.walk = backOffDirection;
    return;
  }
  const bool facingIt = (d > 0) == (dino->getDirectionMove() == MOVE_RIGHT);
  if (facingIt && std::fabs(d) <= kBiteReach) {
    want.bite = true;
    return;
  }
  want.walk = d > 0 ? 1 : -1;
}

const MapObject* LevelBot::choosePrey(LevelModeType mode) const {
  MapGame* map = harness.getMap();
  Dino* dino = harness.getDino();
  if (mode == MODE_WAVE) {
    MapObject* sheriff = map->getSheriff();
    if (sheriff && sheriff->getHp() >= 1 && sheriff->getState() != MO_DEAD) return sheriff;
    if (isLow(*dino)) {
      if (const MapObject* civilian = nearestCivilian()) return civilian;
    }
    if (const MapObject* enemy = nearest([](const MapObject& unit) { return unit.getPower() > 0; }))
      return enemy;
  }
  // Civilians first (they stand still to be caught); then whoever is left on foot.
  if (const MapObject* civilian = nearestCivilian()) return civilian;
  return nearest([](const MapObject& unit) { return tagOf(unit) == kPersonTag; });
}

const MapObject* LevelBot::nearestCivilian() const {
  return nearest([](const MapObject& unit) { return unit.getPower() == 0 && tagOf(unit) == kPersonTag; });
}

const MapObject* LevelBot::nearest(const std::function<bool(const MapObject&)>& wanted) const {
  MapGame* map = harness.getMap();
  Dino* dino = harness.getDino();
  const MapObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (MapObject* unit : map->getMapObjects()) {
    if (!onTheStreet(*unit) || !wanted(*unit) || !sight.knows(*unit)) continue;
    const float distance = std::fabs(unit->getUnitPosition().x - dino->getPosition().x);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = unit;
    }
  }
  return best;
}

bool LevelBot::keepAwayFromFire(Want& want) const {
  GameLevel* level = harness.getLevel();
  Dino* dino = harness.getDino();
  const MapObject* shooter = nearest([](const MapObject& unit) { return unit.getPower() > 0; });
  if (!shooter) return false;
  const float x = dino->getPosition().x;
  const float d = shooter->getUnitPosition().x - x;
  if (std::fabs(d) > kOutOfRange) return false;
  const int away = d > 0 ? -1 : 1;
  // Cornered at an edge of the city: fight instead.
  if ((away < 0 && x < level->getMinX() + kCornered) || (away > 0 && x > level->getMaxX() - kCornered))
    return false;
  want.walk = away;
  return true;
}

bool LevelBot::skillWorthIt() const {
  Dino* dino = harness.getDino();
  GS_GamePlay* screen = harness.getGamePlay();
  if (!dino || !screen || !screen->getIsDisplayLoaded() || !harness.getMap()) return false;
  if (dino->getCurrentSkillCooldown() > 0 || dino->getState() == DINO_DIE || dino->getIsClimbing())
    return false;
  // Spent on a shooter ahead, where the charge (or the breath, the roar) goes.
  const float facing = dino->getDirectionMove() == MOVE_RIGHT ? 1.0f : -1.0f;
  for (MapObject* unit : harness.getMap()->getMapObjects()) {
    if (threatOf(*unit) <= 0 || unit->getIsFlyUnit() || !sight.knows(*unit)) continue;
    const float ahead = (unit->getUnitPosition().x - dino->getPosition().x) * facing;
    if (ahead > 0 && ahead < kSkillReach) return true;
  }
  return false;
}

void LevelBot::playFrame() {
  if (MapGame* map = harness.getMap()) sight.look(*map, *harness.services().camera);
  if (Dino* dino = harness.getDino()) {
    const float x = dino->getPosition().x;
    walkedLastFrame = seenDino ? x - lastDinoX : 0;
    lastDinoX = x;
    seenDino = true;
  }
  Want want = decide();
  want.skill = skillWorthIt();
  pending.push_back(want);
  if (static_cast<int>(pending.size()) > sight.getPerception().reactionFrames) {
    apply(pending.front());
    pending.pop_front();
  }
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
  if (input == Input::KEYBOARD || input == Input::CONTROLLER) {
    const bool keyboard = input == Input::KEYBOARD;
    // Jump and skill are pressed for one frame and let go in the next.
    const bool jumpHeld = keyboard ? keys[SDLK_z] : buttons[SDL_CONTROLLER_BUTTON_A];
    const bool skillHeld = keyboard ? keys[SDLK_SPACE] : buttons[SDL_CONTROLLER_BUTTON_Y];
    const struct {
      bool down;
      SDL_Keycode key;
      int button;
    } holds[] = {
        {want.walk < 0, SDLK_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {want.walk > 0, SDLK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {want.climb > 0, SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {want.climb < 0, SDLK_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {bite, SDLK_x, SDL_CONTROLLER_BUTTON_B},
        {want.jump && !jumpHeld, SDLK_z, SDL_CONTROLLER_BUTTON_A},
        {want.skill && !skillHeld, SDLK_SPACE, SDL_CONTROLLER_BUTTON_Y},
    };
    for (const auto& hold : holds) {
      if (keyboard) {
        holdKey(hold.key, hold.down);
      } else {
        holdButton(hold.button, hold.down);
      }
    }
    return;
  }
  if (input == Input::MOUSE && (bite || want.jump || want.skill)) {
    // One pointer: the pad is let go for the click.
    aimPad(0, 0);
    if (bite) tapButton("Button_Bite");
    if (want.jump) tapButton("Button_Jump");
    if (want.skill) tapButton("Button_Skill");
    return;
  }
  aimPad(want.walk, want.climb);
  if (bite) tapButton("Button_Bite");
  if (want.jump) tapButton("Button_Jump");
  if (want.skill) tapButton("Button_Skill");
}

void LevelBot::releaseEverything() {
  pending.clear();
  apply(Want());
}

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

void LevelBot::holdButton(int button, bool down) {
  bool& held = buttons[button];
  if (held == down) return;
  held = down;
  harness.virtualButton(button, down);
}

void LevelBot::aimPad(int walk, int climb) {
  GS_GamePlay* screen = harness.getGamePlay();
  if (!screen) return;
  const engine::Vec2 centre = screen->getControls().getPadCentre();
  const bool mouse = input == Input::MOUSE;
  if (walk == 0 && climb == 0) {
    if (padHeld && mouse) harness.mouseUp(padAim);
    if (padHeld && !mouse) harness.touchEnded(kPadFinger, padAim);
    padHeld = false;
    return;
  }
  const engine::Vec2 aim =
      centre + engine::Vec2(kPadLean * static_cast<float>(walk), kPadLean * static_cast<float>(climb));
  if (mouse) {
    harness.mouseMove(aim);
    if (!padHeld) harness.mouseDown(aim);
  } else if (!padHeld) {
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
  if (input == Input::MOUSE) {
    harness.mouseMove(at);
    harness.click(at);
    return;
  }
  harness.touchBegan(kButtonFinger, at);
  harness.step();
  harness.touchEnded(kButtonFinger, at);
}
