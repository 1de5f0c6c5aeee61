#pragma once

#include "engine/base/Ref.h"

// The player's record of one level: whether it is open and the best results. The n-th
// record belongs to the n-th level of the catalogue.
class LevelStorage : public engine::Ref {
 public:
  // A new record with every field zero (unlocked), autoreleased.
  [[nodiscard]] static LevelStorage* create();

  virtual int getId() const { return id; }
  virtual void setId(int value) { id = value; }
  virtual bool getLock() const { return lock; }
  virtual void setLock(bool value) { lock = value; }
  // Best money collected in one play.
  virtual int getMoney() const { return money; }
  virtual void setMoney(int value) { money = value; }
  // Best number of people killed in one play.
  virtual int getNumberHuman() const { return numberHuman; }
  virtual void setNumberHuman(int value) { numberHuman = value; }
  virtual int getNumberBuilding() const { return numberBuilding; }
  virtual void setNumberBuilding(int value) { numberBuilding = value; }
  virtual int getNumberVehicle() const { return numberVehicle; }
  virtual void setNumberVehicle(int value) { numberVehicle = value; }
  virtual int getDamageReceive() const { return damageReceive; }
  virtual void setDamageReceive(int value) { damageReceive = value; }

 protected:
  LevelStorage() = default;

 private:
  int id = 0;
  bool lock = false;
  int money = 0;
  int numberHuman = 0;
  int numberBuilding = 0;
  int numberVehicle = 0;
  int damageReceive = 0;
};
