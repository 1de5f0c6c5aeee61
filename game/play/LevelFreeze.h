#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

// Stops everything under a node in time: the actions and schedules of every node below it
// (not the node's own), until thawed. The gameplay screen freezes itself while paused, so
// that nothing of the level moves — an animation or a flying coin running on while the
// level stands still would leave the level in another state than a replay of it without
// the pause.
class LevelFreeze {
 public:
  ~LevelFreeze() { thaw(); }

  // Pauses every node below `root` (nothing when frozen already) but `keepGoing` and what is
  // under it: the screen's keyboard focus must still move over the pause menu.
  void freeze(engine::Node* root, const engine::Node* keepGoing = nullptr);
  // Resumes exactly the nodes freeze paused.
  void thaw();
  bool isFrozen() const { return frozen; }

 private:
  void collect(engine::Node* node, const engine::Node* keepGoing);
  std::vector<engine::RefPtr<engine::Node>> nodes;
  bool frozen = false;
};
