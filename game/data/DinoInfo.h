#pragma once

#include "engine/base/Ref.h"

// The record of one main dinosaur: its five upgrade levels and whether the player owns it.
// A dinosaur is owned exactly when its record is present in "SaveDino.xml".
class DinoInfo : public engine::Ref {
 public:
  // A new record for the main dinosaur `id` with every level 0, not owned; autoreleased.
  [[nodiscard]] static DinoInfo* create(int id = 0);

  virtual int getId() const { return id; }
  virtual void setId(int value) { id = value; }
  virtual int getPower() const { return power; }
  virtual void setPower(int value) { power = value; }
  virtual int getHp() const { return hp; }
  virtual void setHp(int value) { hp = value; }
  virtual int getSpeed() const { return speed; }
  virtual void setSpeed(int value) { speed = value; }
  virtual int getJump() const { return jump; }
  virtual void setJump(int value) { jump = value; }
  virtual int getSkill() const { return skill; }
  virtual void setSkill(int value) { skill = value; }
  virtual bool getOwned() const { return owned; }
  virtual void setOwned(bool value) { owned = value; }

 protected:
  explicit DinoInfo(int id) : id(id) {}

 private:
  int id = 0;
  int power = 0;
  int hp = 0;
  int speed = 0;
  int jump = 0;
  int skill = 0;
  bool owned = false;
};
