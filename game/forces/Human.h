#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/world/KnockUpTarget.h"
#include "game/world/MapObject.h"

class MapDino;

// A person on foot: what civilians, policemen, soldiers and bazooka soldiers share. It
// walks towards the target its controller picks, reacts to the dinosaur's bites (flung
// up over its head into its mouth by an eating bite, knocked away by any other hit),
// tumbles through the air, lands to walk on, lie dead for a second, or be eaten on the
// way down, and can be knocked up harmlessly by a landing dinosaur.
//
// People stand on their position (anchor at the feet) and face left in their pictures;
// the sprite is mirrored when they face right. Steps are per update, not per second.
class Human : public MapObject, public KnockUpTarget {
 public:
  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void beAttacked() override;
  void onHitGround() override;
  void onFallToAir() override;
  void move() override;
  void createNewInstance() override;
  // A flung person landed alive: it stands up and walks on.
  virtual void onSurvive();

  // Finished: the map removes it and counts a person killed.
  void dead();
  void knockUp() override;

  bool getIsMale() const { return isMale; }
  engine::Sprite* getParachute() const { return parachute.get(); }

  // The hit points a person gives the dinosaur that catches it.
  static constexpr int kEatenHeal = 4;

 protected:
  Human() : MapObject(UNIT_HUMAN) {}
  // Takes the parachute off the sprite.
  void removeParachute();

  engine::RefPtr<engine::Sprite> parachute;
  bool isMale = true;

 private:
  void throwIntoMouth(MapDino& dino);
  void testEaten(MapDino& dino);
  void lieDead();
};
