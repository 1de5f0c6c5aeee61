#pragma once

// A person on foot that a dinosaur can knock into the air without hurting it: the main
// dinosaur landing next to it, a charging sidekick. Implemented by `Human`; the dinosaurs
// find it among the map objects of type UNIT_HUMAN.
class KnockUpTarget {
 public:
  virtual ~KnockUpTarget() = default;

  virtual void knockUp() = 0;
};
