#pragma once

#include "game/forces/AIForce.h"

// How a unit that fights on foot or on tracks keeps its distance from the dinosaur: each
// decision draws a new distance D and, depending on where its current target lies
// relative to the dinosaur (d), stays on its side when far, picks a side by coin when
// very near, and otherwise now and then switches to a new spot.
struct FightingDistance {
  int minDistance;  // D is drawn from minDistance..maxDistance
  int maxDistance;
  int far;           // d beyond ±far: stay on that side
  int near;          // |d| below near: a coin picks the side
  int restlessness;  // otherwise k from 0..restlessness: 0 left, 1 right, else stay
};

// The new target x for a unit heading for `targetX` with the dinosaur at `dinoX`, or
// false when it keeps its target. `beyondTargetChance` (police only) is the top of a draw
// whose 0 puts the new spot D beyond the current target instead of beyond the dinosaur
// when far; 0 turns it off.
bool keepFightingDistance(const FightingDistance& rule, float targetX, float dinoX, int beyondTargetChance,
                          float& newX);

// A soldier: a distance staggered by its own offset (0..200, drawn once) so that a squad
// spreads out.
class AISoldier : public AIForce {
 public:
  [[nodiscard]] static AISoldier* create();
  // Draws the offset.
  AISoldier();
  int getDistanceOffset() const { return distanceOffset; }
  void setDistanceOffset(int value) { distanceOffset = value; }

 protected:
  void decide(MapObject& unit, const Battlefield& field) override;

  int distanceOffset = 0;
};

class AIBazookaSoldier : public AIForce {
 public:
  [[nodiscard]] static AIBazookaSoldier* create();

 protected:
  void decide(MapObject& unit, const Battlefield& field) override;
};

// Tanks and jeeps.
class AITank : public AIForce {
 public:
  [[nodiscard]] static AITank* create();

 protected:
  void decide(MapObject& unit, const Battlefield& field) override;
};

// Policemen and the sheriff: a policeman far from the dinosaur first reaches the point he
// is heading for, and when far he sometimes runs on past his target.
class AIPolice : public AIForce {
 public:
  [[nodiscard]] static AIPolice* create();

 protected:
  void decide(MapObject& unit, const Battlefield& field) override;
};
