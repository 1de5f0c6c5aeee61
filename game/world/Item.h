#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "game/world/MapObject.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A pickup dropped by a breaking block or box: it lies glowing for 0.7 seconds, then
// either takes effect at once (money, diamonds: they fly to the display's counters) or
// flies to the dinosaur, accelerating, and takes effect on it (meat heals, energy powers
// up). Pickups are kept and advanced by `ItemFactory`, not by the map; they never fall and
// never die by the death timer.
class Item : public MapObject {
 public:
  ~Item() override;

  void update(float dt) override;
  // The pickup wakes up after lying still: the glows go.
  virtual void onActivate();
  // The pickup reached its goal: the subclass applies its effect first, then it leaves.
  virtual void onEffect();

  // Places the glows and the pickup at `position` in the map layer.
  void addToLayer(engine::Node* layer, engine::Vec2 position);
  // Takes the pickup and its glows out of the layer.
  void removeFromLayer();

  // 0 lying, 1 flying to the dinosaur, 2 arrived.
  int getPhase() const { return phase; }
  engine::Sprite* getHardGlow() const { return hardGlow.get(); }
  engine::Sprite* getSoftGlow() const { return softGlow.get(); }

 protected:
  // Makes the pickup with the sprite frame `frame` and its two glows.
  explicit Item(const char* frame);
  void removeGlows();
  // Credits money through the running level, flying from where the pickup lies.
  void playMoneyEffect(int type, int amount);

 private:
  void flyToDino(float dt);

  int phase = 0;
  engine::RefPtr<engine::Sprite> hardGlow;
  engine::RefPtr<engine::Sprite> softGlow;
};

// One diamond, counted at once.
class DiamondItem : public Item {
 public:
  [[nodiscard]] static DiamondItem* create();
  void onActivate() override;
  void onEffect() override;

 private:
  DiamondItem();
};

// A bag of gold worth more in later levels, counted at once.
class MoneyItem : public Item {
 public:
  [[nodiscard]] static MoneyItem* create();
  // The gold of a bag in the level with the profile's level index.
  static int amountFor(int levelIndex);
  void onActivate() override;
  void onEffect() override;

 private:
  MoneyItem();
};

// A piece of meat: flies to the dinosaur and heals it.
class MeatItem : public Item {
 public:
  [[nodiscard]] static MeatItem* create();
  void onEffect() override;

 private:
  MeatItem();
};

// An energy can: flies to the dinosaur and powers it up.
class EnergyItem : public Item {
 public:
  [[nodiscard]] static EnergyItem* create();
  void onEffect() override;

 private:
  EnergyItem();
};
