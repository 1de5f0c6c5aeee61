/*
 * Stacks a random number of brick sprites into one wall and takes them out of the scene when the
 * wall is destroyed.
 */
#include "game/minigame/Wall.h"

#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "game/forces/ForcesEffects.h"

namespace {
constexpr int kWallDepth = 5;
}  // namespace

Wall::Wall(engine::Vec2 at, engine::Node* parent) : position(at) {
  const int count = engine::random(2, 5);
  // Three bricks, for example, make a rectangle 150 high.
  size = engine::Size(kBrickWidth, kBrickHeight * static_cast<float>(count));
  for (int i = 0; i < count; ++i) {
    engine::Sprite* brick = forces::createFrameSprite("brick.png");
    brick->setAnchorPoint(engine::Vec2::ZERO);
    brick->setPosition(engine::Vec2(at.x, at.y + kBrickHeight * static_cast<float>(i)));
    if (parent) parent->addChild(brick, kWallDepth);
    bricks.emplace_back(brick);
  }
}

Wall::~Wall() {
  // The parent holds the bricks too, so dropping the references alone would leave them drawn.
  for (const engine::RefPtr<engine::Sprite>& brick : bricks) brick->removeFromParent();
}
