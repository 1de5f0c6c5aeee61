#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/world/MapObject.h"

class MapDino;

// What every vehicle of the city shares, aircraft included: driving straight on, the
// reaction to a bite (a hop, or a flip and a flight once the hit points run out), the
// rocking after a landing, the smoking wreck that explodes a second later, and the
// passengers it lets out. A vehicle reacting to a hit (isHit, from the bite until it has
// landed and stopped rocking) neither drives nor takes another bite.
class Vehicle : public MapObject {
 public:
  virtual int getNumberHuman() const { return numberHuman; }
  virtual void setNumberHuman(int value) { numberHuman = value; }
  // Lets the passengers out; nobody rides in the base.
  virtual void spawnHuman() {}
  // The explosion: the map then removes the vehicle and counts it.
  virtual void destroying();

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void beAttacked() override;
  void onHitGround() override;
  // Drives straight on in its direction, turning around far outside the level's bounds.
  void move() override;
  // Nothing in the base: each kind makes its own picture.
  void createNewInstance() override {}

  // The common step: the map-object step, then the rocking.
  void updateVehicle(float dt);

  bool getIsHit() const { return isHit; }
  // The word painted on the body, or none.
  engine::Sprite* getLettering() const { return lettering.get(); }
  float getWobbleAmplitude() const { return wobbleAmplitude; }

  // The sprite tag of every vehicle.
  static constexpr int kVehicleTag = 6;

 protected:
  Vehicle() : MapObject(UNIT_VEHICLE) {}
  // Makes the vehicle's sprite from `frame`, standing on its bottom edge.
  void createBody(const std::string& frame);
  // Lays a word (a lettering frame) over the body with its middle at `centre`, in points of
  // the body's picture as drawn; the body is mirrored to face the other way, the word never
  // is, so that it always reads left to right. Called after createBody.
  void addLettering(const std::string& frame, engine::Vec2 centre);
  // Puts the word where the body, facing as it does now, shows that spot.
  void placeLettering();
  // Starts the rocking with these amplitude (degrees) and decay (degrees per second).
  void startRocking(float amplitude, float decay);
  // The flip of a wreck: the sprite turns over by 160–180 degrees in 0.7 seconds.
  void flipOver();

  bool isHit = false;
  float wobbleAmplitude = 0;
  float wobblePhase = 0;
  float wobbleDecay = 0;
  int numberHuman = 0;
  engine::RefPtr<engine::Sprite> lettering;
  engine::Vec2 letteringCentre;
};
