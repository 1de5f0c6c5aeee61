#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "game/world/DinoState.h"
#include "game/world/MapDino.h"

namespace engine {
class Animate;
}
class Building;
class DinoLevel;
class DinoSkill;
class Effect;
class MapGame;
class PlayerInfo;

// The giant dinosaur the player steers. It is a unit whose sprite the owner gives it
// (setSprite, then init) and which the running level advances once per frame. It carries
// its own state machine: the state chooses and sequences the animations, `canAct` tells
// whether a command may interrupt the running one, and a jump or bite that arrives while it
// may not is queued for 0.3 seconds. It attaches itself to building walls and climbs them,
// bites (the map applies the bite at the moment `isFrameBite` reports), takes damage from
// projectiles, and recharges the special skill of its kind.
//
// Its strength comes from the player's upgrades of the selected main dinosaur, and every
// animation it plays is "<name>_<action>" with that dinosaur's name. The pictures face left;
// the sprite is mirrored whenever the dinosaur faces right.
//
// Lifetime: the sprite's running actions call back into the dinosaur, so the destructor
// stops them and takes the sprite out of its layer.
class Dino : public MapDino {
 public:
  [[nodiscard]] static Dino* create();
  ~Dino() override;

  // Reads the chosen dinosaur and its upgrades from the services' profile: the owner hands
  // the services (setServices) before.
  [[nodiscard]] bool init() override;
  void update(float dt) override;
  // The attack box, by situation: on a wall, in the air or on the ground.
  engine::Rect getBoundingBox() const override;
  void onHitGround() override;
  void onFallToAir() override {}

  virtual float getSpeed() const { return speed; }
  virtual float getMaxSpeed() const { return maxSpeed; }
  virtual void setMaxSpeed(float value) { maxSpeed = value; }
  // False for the dinosaur the menus show: it walks and plays its animations but never roars.
  virtual bool getIsNotMenu() const { return isNotMenu; }
  virtual void setIsNotMenu(bool value) { isNotMenu = value; }
  virtual bool getIsPlayInMinigame() const { return isPlayInMinigame; }
  virtual void setIsPlayInMinigame(bool value) { isPlayInMinigame = value; }
  // The map of the level (not owned; the level owns both and drops the dinosaur first).
  virtual MapGame* getMap() const { return map; }
  virtual void setMap(MapGame* value) { map = value; }
  virtual bool getIsClimbing() const { return isClimbing; }
  virtual bool getIsEating() const { return isEating; }
  virtual bool getQueueMove() const { return queueMove; }
  virtual void setQueueMove(bool value) { queueMove = value; }
  virtual bool getQueueClimb() const { return queueClimb; }
  virtual void setQueueClimb(bool value) { queueClimb = value; }
  DirectionMove getDirectionMove() const override { return directionMove; }
  virtual void setDirectionMove(DirectionMove value) { directionMove = value; }
  virtual DirectionClimb getDirectionClimb() const { return directionClimb; }
  virtual void setDirectionClimb(DirectionClimb value) { directionClimb = value; }
  virtual bool getHasTarget() const { return hasTarget; }
  void setHasTarget(bool value) override { hasTarget = value; }
  DinoState getState() const override { return state; }
  virtual void setState(DinoState value) { state = value; }
  virtual bool getIsNearHuman() const { return isNearHuman; }
  void setIsNearHuman(bool value) override { isNearHuman = value; }
  virtual bool getIsNearVehicle() const { return isNearVehicle; }
  void setIsNearVehicle(bool value) override { isNearVehicle = value; }
  virtual bool getIsAttack() const { return isAttack; }
  virtual void setIsAttack(bool value) { isAttack = value; }
  virtual float getJumpPower() const { return jumpPower; }
  virtual void setJumpPower(float value) { jumpPower = value; }
  virtual bool getIsPassing() const { return isPassing; }
  virtual void setIsPassing(bool value) { isPassing = value; }
  virtual int getMoneyCollect() const { return moneyCollect; }
  virtual void setMoneyCollect(int value) { moneyCollect = value; }
  int getNumberHumanKilled() const override { return numberHumanKilled; }
  void setNumberHumanKilled(int value) override { numberHumanKilled = value; }
  int getNumberVehicleKilled() const override { return numberVehicleKilled; }
  void setNumberVehicleKilled(int value) override { numberVehicleKilled = value; }
  int getNumberBuildingKilled() const override { return numberBuildingKilled; }
  void setNumberBuildingKilled(int value) override { numberBuildingKilled = value; }
  virtual int getDamageReceive() const { return damageReceive; }
  virtual void setDamageReceive(int value) { damageReceive = value; }
  virtual float getDamageRegistance() const { return damageRegistance; }
  virtual void setDamageRegistance(float value) { damageRegistance = value; }
  virtual float getCurrentSkillCooldown() const { return currentSkillCooldown; }
  virtual void setCurrentSkillCooldown(float value) { currentSkillCooldown = value; }
  // The hurt boxes in layer coordinates: where projectiles hit the dinosaur.
  virtual std::vector<engine::Rect> getBoundingBoxBeAttack() const;
  // Called by the level once per frame; the dinosaur draws nothing of its own.
  virtual void draw() {}

  // --- set-up ---
  // Anchor point, skill recharge rate and skill object of the selected main dinosaur.
  void initDinoType();
  // The running level, for the walking bounds (not owned); none outside a level.
  void setLevel(DinoLevel* value) { level = value; }
  DinoLevel* getLevel() const { return level; }
  // Replaces the skill object (retained; the dinosaur releases the old one).
  void setSkill(DinoSkill* value);
  DinoSkill* getSkill() const { return dinoSkill.get(); }

  // --- commands ---
  // Faces the direction for the next walking step (asked for with setQueueMove).
  void setMoveState(DirectionMove direction) { directionMove = direction; }
  // One walking step now: the first turns and starts walking, the next six accelerate.
  void move();
  // The end of "walk": running at full speed.
  void walkFinish();
  // Jumps, or queues the jump for 0.3 seconds when it cannot start now.
  void jump();
  // Bites, or queues the bite for 0.3 seconds when it cannot start now.
  void bite();
  // Uses the special skill when it is recharged and accepts; true when it started.
  bool skill();
  void idle();

  // --- climbing ---
  bool isAbleToClimb() const;
  // Offers the building to climb (none to forget it); attaches to its wall when the
  // dinosaur is in the air beside it, below its roof.
  void setTarget(Building* building);
  Building* getTargetBuilding() const override { return targetBuilding; }
  // One climbing step in directionClimb; lets go below the street or the building's foot.
  void climb();
  // Hangs on the wall.
  void idleClimb();

  // --- combat ---
  // The current bite has reached its hit moment (or the skill's, while it locks attacks).
  bool isFrameBite();
  // The map has applied the bite: it strikes once.
  void doneAttack();
  // The end of "pre_eat": eat the person caught, or go straight to "post_eat".
  void biteProgress();
  // "post_eat", then idle.
  void endBite();
  void beHit(int damage) override;
  // An energy pickup: half damage, more speed and a faster recharge for 5 seconds.
  void powerUp() override;
  void endPowerUp();
  // A meat pickup: a fifth of the full hit points back.
  void hpUp() override;
  void hpUp(int amount) override;
  // Invincible (no damage at all) or back to full damage.
  void setInvincible(bool on);
  // The box that pickups test.
  engine::Rect getInnerBoundingBox() const override;
  bool intersect(const engine::Rect& rect) const override;
  // Draws the sprite through the effect's shader program state.
  void setEffect(Effect* effect);

  // --- for the skills ---
  // Holds the dinosaur in the state, uninterruptible, until the skill calls idle().
  void lockInState(DinoState value, bool flag);
  // Plays the action once, uninterruptible, then idles.
  void doAction(const std::string& action);
  // A new animate action of this dinosaur's "<name>_<action>"; none when the packs lack it.
  engine::Animate* getAnimate(const std::string& action);
  // A move to `x` kept inside the level's edges by the street margins (unchanged outside a
  // level); a dinosaur already beyond a margin may move back in but not further out.
  float boundedX(float x) const;
  // How far inside the level's left and right edges the dinosaur's position keeps: at
  // least 100 points each. The gameplay screen widens them so that, with the view at a
  // street's end, the whole dinosaur stands on the screen clear of the on-screen controls.
  void setStreetMargins(float left, float right);
  // Moves the dinosaur inside the street margins at once (at a level's start, before play).
  void stepInsideStreetMargins();

  // --- read by tests and the interface ---
  bool getCanAct() const { return canAct; }
  bool getIsPowerUp() const { return isPowerUp; }
  float getPowerUpTime() const { return powerUpTime; }
  float getHitFlashTime() const { return hitFlashTime; }
  float getBiteTimer() const { return biteTimer; }
  float getSkillRechargeRate() const { return skillRechargeRate; }
  int getQueuedAction() const { return queuedAction; }
  float getQueuedActionTime() const { return queuedActionTime; }

 protected:
  Dino() = default;

 private:
  // The lowest and highest x the street margins leave (the middle of a street too short).
  std::pair<float, float> streetRange() const;
  // The box relative to the sprite, mirrored with it and moved to its position.
  engine::Rect toLayer(const engine::Rect& box) const;
  // Stops every action and plays the action once, then `then` (if any).
  void runOnce(const std::string& action, std::function<void()> then = {});
  // Stops every action and loops the action.
  void runForever(const std::string& action);
  // The occasional idle roar: 6 chances in 1001.
  void maybeRoar();
  void queue(DinoState command);
  // Logs a missing animation once per name; the content checker turns it into a failure.
  void reportMissing(const std::string& name);
  void playEffect(const std::string& name);
  void createParticleOnSprite(const std::string& file);
  // The profile of the services the dinosaur was handed.
  PlayerInfo& profile() const;
  // Lets go of the wall and falls.
  void letGo();
  // Landing on a roof breaks a block; on the street it knocks people up.
  void landOn();

  engine::Rect climbBox;
  engine::Rect groundBox;
  engine::Rect airBox;
  std::vector<engine::Rect> hurtBoxes;
  float speed = 0;
  float maxSpeed = 0;
  bool isPlayInMinigame = false;
  bool canAct = true;
  MapGame* map = nullptr;
  bool isClimbing = false;
  bool isEating = false;
  bool queueMove = false;
  bool queueClimb = false;
  DirectionMove directionMove = MOVE_RIGHT;
  bool isNotMenu = true;
  DirectionClimb directionClimb = CLIMB_UP;
  bool hasTarget = false;
  Building* targetBuilding = nullptr;  // not retained: the map holds its buildings
  DinoState state = DINO_IDLE;
  bool isNearHuman = false;
  bool isNearVehicle = false;
  bool isAttack = false;
  float jumpPower = 0;
  bool isPassing = false;
  float queuedActionTime = 0;
  int queuedAction = DINO_IDLE;  // DINO_IDLE none, DINO_PRE_EAT a bite, DINO_JUMP a jump
  int moneyCollect = 0;
  int numberHumanKilled = 0;
  int numberVehicleKilled = 0;
  int numberBuildingKilled = 0;
  int damageReceive = 0;
  float damageRegistance = 0;  // fraction of incoming damage ignored
  float powerUpTime = 0;
  bool isPowerUp = false;
  float hitFlashTime = 0;
  float streetMarginLeft = 100;
  float streetMarginRight = 100;
  float biteTimer = 0.5f;
  float biteInterval = 0.5f;
  // The skill object; named apart from skill(), the command that uses it.
  engine::RefPtr<DinoSkill> dinoSkill;
  float currentSkillCooldown = 1;
  float skillRechargeRate = 0;

  DinoLevel* level = nullptr;
  // Animation names already reported missing, so a broken pack logs each once.
  std::set<std::string> reportedMissing;
};
