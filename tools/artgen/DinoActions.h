#pragma once
// The nineteen actions of the main dinosaurs as poses of their rig: the breathing idle, the
// stomping run, jumps and landings, the bites (each closing on the game's hit moment), the
// wall hold and climb, the death and each dinosaur's own skill.

#include <functional>
#include <string>
#include <vector>

#include "artgen/DinoRig.h"
#include "artgen/Puppet.h"

namespace artgen {

struct DinoAction {
  std::string name;  // "idle", "attack1", …
  int frames;
  double delay;                   // seconds per frame
  std::function<Pose(int)> pose;  // the pose of each frame (empty when `reuse` is set)
  std::vector<int> order;         // frames of `reuse` in this order, for an action played backwards
  std::string reuse;
};

std::vector<DinoAction> dinoActions(const DinoLook& look);

}  // namespace artgen
