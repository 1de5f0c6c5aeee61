/*
 * Runs a building's damage and its collapse by polling its blocks, which report no events back.
 * Hits wreck the blocks one by one; update notices when none is left standing, starts the fall
 * once, shakes the camera while blocks are still dropping and then marks the building destroyed.
 * The layer and services must be set beforehand for the dust; without services the collapse still
 * runs, silently.
 */
#include "game/world/Building.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "game/world/Block.h"
#include "game/world/MapServices.h"

namespace {

constexpr const char* kDustParticle = "particle_texture.plist";
constexpr const char* kCollapseSound = "building_falldown";
// Three clouds of dust along the foot of the building.
constexpr float kDustSpacing = 120;
constexpr int kDustClouds = 3;
// A taller building smokes longer: one second per this many blocks.
constexpr int kBlocksPerDustSecond = 4;
constexpr float kCollapseShake = 10;
constexpr float kHardShake = 16;
constexpr float kLightShake = 4;
constexpr float kLightShakeReach = 120;
constexpr float kRowTolerance = 10;

}  // namespace

Building* Building::create() {
  auto* building = new Building();
  building->autorelease();
  return building;
}

// Resets the collapse state but keeps the blocks, score, layer and services already set.
void Building::init(engine::Vec2 origin, engine::Size extent) {
  position = origin;
  size = extent;
  targetBlock = nullptr;
  isDestroyed = false;
  isCollapsing = false;
}

void Building::setParent(engine::Node* layer) { parentLayer = layer; }

void Building::pushBlock(Block* block) { blocks.pushBack(block); }

void Building::update(float /*dt*/) {
  if (isDestroyed) return;
  // The flag latches, so breakDown runs once. A building with no blocks passes both tests and is
  // destroyed in its first update.
  if (!isCollapsing && isAllBlockDidBreak()) {
    isCollapsing = true;
    breakDown();
  }
  if (!isCollapsing) return;
  if (!isAllBlockDidFallToGround()) {
    if (services) services->shakeCamera(kCollapseShake);
    return;
  }
  isDestroyed = true;
}

bool Building::isAllBlockDidBreak() const {
  for (Block* block : blocks) {
    if (!block->isWrecked()) return false;
  }
  return true;
}

bool Building::isAllBlockDidFallToGround() const {
  for (Block* block : blocks) {
    if (!block->getIsDown()) return false;
  }
  return true;
}

void Building::breakDown() {
  if (services && parentLayer) {
    // The division is between integers: 10 blocks smoke for 2 seconds, and fewer than 4 give 0.
    const float smokeSeconds = static_cast<float>(static_cast<int>(blocks.size()) / kBlocksPerDustSecond);
    for (int i = 0; i < kDustClouds; ++i) {
      const engine::Vec2 at = position + engine::Vec2(kDustSpacing * static_cast<float>(i), 0);
      services->createParticle(at, parentLayer, kDustParticle, smokeSeconds);
    }
  }
  if (services) services->playEffect(kCollapseSound);
  for (Block* block : blocks) block->fallDown(position.y);
}

void Building::shake(bool all) {
  if (all) {
    for (Block* block : blocks) block->shake(kHardShake);
    return;
  }
  if (!targetBlock || !targetBlock->getSprite()) return;
  const float targetY = targetBlock->getSprite()->getPositionY();
  for (Block* block : blocks) {
    if (!block->getSprite()) continue;
    const float distance = std::fabs(block->getSprite()->getPositionY() - targetY);
    // Exact equality picks the target's own row, the target included. With the target at 200, a
    // block at 320 still shakes lightly and one at 321 not at all.
    if (distance == 0) {
      block->shake(kHardShake);
    } else if (distance <= kLightShakeReach) {
      block->shake(kLightShake);
    }
  }
}

void Building::breakRandomBlock(int n) {
  for (int i = 0; i < n; ++i) {
    // Each hit draws again, so one block may take several; once all are wrecked, the remaining
    // hits do nothing.
    if (Block* block = getRandomBlockNotBreakYet()) block->beAttacked();
  }
}

Block* Building::getRandomBlockNotBreakYet() const {
  std::vector<Block*> standing;
  for (Block* block : blocks) {
    if (!block->isWrecked()) standing.push_back(block);
  }
  // Without this return the range below would run from 0 to -1.
  if (standing.empty()) return nullptr;
  return standing[static_cast<std::size_t>(engine::random(0, static_cast<int>(standing.size()) - 1))];
}

std::vector<Block*> Building::getBlockInRow(float y) const {
  std::vector<Block*> row;
  for (Block* block : blocks) {
    if (block->getSprite() && std::fabs(block->getSprite()->getPositionY() - y) <= kRowTolerance) {
      row.push_back(block);
    }
  }
  return row;
}
