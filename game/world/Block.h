#pragma once

#include <string>

#include "game/world/MapObject.h"


// One block of a building. It takes three hits, showing a more damaged frame after each,
// may drop a pickup when it breaks, shakes for half a second when its building is hit,
// and, when its building collapses, drops to the street and shows its rubble frame. Every
// frame is derived from the intact frame's name: "tower_a.png" gives "tower_a_1.png" to
// "tower_a_3.png" and the rubble "tower_break.png". Blocks never fall under gravity; they
// move only by actions.
class Block : public MapObject {
 public:
  [[nodiscard]] static Block* create();
  ~Block() override;

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void beAttacked() override;

  virtual const std::string& getTextureName() const { return textureName; }
  virtual void setTextureName(const std::string& value) { textureName = value; }
  virtual engine::Vec2 getOriginPosition() const { return originPosition; }
  virtual void setOriginPosition(engine::Vec2 value) { originPosition = value; }
  virtual bool getIsDown() const { return isDown; }
  virtual void setIsDown(bool value) { isDown = value; }

  // No hit points left.
  bool isWrecked() const { return currentHp < 1; }
  // Shows damage frame n (1..3).
  void setFrame(int n);
  // Shakes sideways around the resting position, dying out in half a second.
  void shake(float amplitude);
  // Drops the block to `groundY` + 60 (the rubble hangs from its anchor), then fallToGround.
  void fallDown(float groundY);
  void fallToGround();
  // The drop of a breaking block: once per block, through the pickup service.
  void createItemIfNeed();

  float getShakeAmplitude() const { return shakeAmplitude; }
  bool getCanDropItem() const { return canDropItem; }

  // The frame names derived from an intact frame's name.
  static std::string damageFrameName(const std::string& textureName, int level);
  static std::string rubbleFrameName(const std::string& textureName);

 protected:
  Block();

 private:
  void spawnDust();
  void addBrokenMark();

  std::string textureName;
  engine::Vec2 originPosition;
  float shakeAmplitude = 0;
  float shakePhase = 0;
  float shakeDecay = 0;
  bool isDown = false;
  bool canDropItem = true;
};
