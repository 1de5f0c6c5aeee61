#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen node (the win size) to group other nodes; its position is its lower-left corner.
class Layer : public Node {
 public:
  [[nodiscard]] static Layer* create();
  [[nodiscard]] bool init() override;

 protected:
  Layer() = default;
};

}  // namespace engine
