#pragma once

#include "game/forces/AIForce.h"

// What the police helicopter's controller asks of its aircraft: whether it is circling
// above the dinosaur (patrolling) or attacking. Implemented by the police helicopter.
class PatrolUnit {
 public:
  virtual ~PatrolUnit() = default;
  virtual bool getIsPatrol() const = 0;
};

// The army helicopter: hovers in front of the dinosaur, on the side it faces from, higher
// and nearer when the dinosaur is on the street.
class AIHelicopter : public AIForce {
 public:
  [[nodiscard]] static AIHelicopter* create();

 protected:
  void decide(MapObject& unit, const Battlefield& field) override;
};

// The police helicopter: circles above the dinosaur while patrolling, otherwise hovers in
// front of it like the army helicopter, a little further off. A unit that is not a
// PatrolUnit counts as always attacking.
class AIPoliceHelicopter : public AIForce {
 public:
  [[nodiscard]] static AIPoliceHelicopter* create();

 protected:
  void decide(MapObject& unit, const Battlefield& field) override;
};
