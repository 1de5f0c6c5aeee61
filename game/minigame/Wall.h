#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Node;
}

// A brick wall of the jump mini game: 2 to 5 bricks of 100 × 50 points stacked from its
// position (its lower-left corner), drawn by the world camera. Touching it ends the run.
class Wall {
 public:
  // Builds the bricks in `parent`.
  Wall(engine::Vec2 position, engine::Node* parent);
  virtual ~Wall();
  Wall(const Wall&) = delete;
  Wall& operator=(const Wall&) = delete;

  engine::Rect getRect() const { return engine::Rect(position, size); }
  engine::Vec2 getPosition() const { return position; }
  int getBrickCount() const { return static_cast<int>(bricks.size()); }

  static constexpr float kBrickWidth = 100;
  static constexpr float kBrickHeight = 50;

 private:
  engine::Vec2 position;
  engine::Size size;
  std::vector<engine::RefPtr<engine::Sprite>> bricks;
};
