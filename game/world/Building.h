#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "game/world/Block.h"

namespace engine {
class Node;
}
class MapServices;

// A building: a column of blocks with a rectangle on the map. It has no sprite of its own;
// its blocks are ordinary map objects. Once every block is wrecked it collapses: dust
// rises, the crash sounds, the blocks drop to the street while the camera shakes, and when
// the last block is down the building counts as destroyed.
class Building : public engine::Ref {
 public:
  [[nodiscard]] static Building* create();
  ~Building() override = default;

  virtual engine::Size getSize() const { return size; }
  virtual void setSize(engine::Size value) { size = value; }
  // The lower-left corner in layer coordinates.
  virtual engine::Vec2 getPosition() const { return position; }
  virtual void setPosition(engine::Vec2 value) { position = value; }
  virtual engine::Vector<Block*> getBlocks() const { return blocks; }
  virtual void setBlocks(const engine::Vector<Block*>& value) { blocks = value; }
  // The block last hit by a heavy wall bite: the centre of the next shake. Not retained.
  virtual Block* getTargetBlock() const { return targetBlock; }
  virtual void setTargetBlock(Block* value) { targetBlock = value; }
  virtual bool getIsDestroyed() const { return isDestroyed; }
  virtual void setIsDestroyed(bool value) { isDestroyed = value; }
  virtual bool getIsCollapsing() const { return isCollapsing; }
  virtual void setIsCollapsing(bool value) { isCollapsing = value; }
  virtual int getScore() const { return score; }
  virtual void setScore(int value) { score = value; }

  void init(engine::Vec2 origin, engine::Size extent);
  // The map layer, where the dust of the collapse goes (not owned).
  void setParent(engine::Node* layer);
  void pushBlock(Block* block);
  // The collapse: starts it once every block is wrecked and ends it once every block is down.
  void update(float dt);
  bool isAllBlockDidBreak() const;
  bool isAllBlockDidFallToGround() const;
  void breakDown();
  // all: every block shakes hard. Otherwise the target block's row shakes hard and the
  // blocks within 120 points of it lightly.
  void shake(bool all);
  // n hits, each on a block chosen at random among those not yet wrecked.
  void breakRandomBlock(int n);
  Block* getRandomBlockNotBreakYet() const;
  // The blocks within 10 points of height y (not retained).
  std::vector<Block*> getBlockInRow(float y) const;

  // The top of the building.
  float getRootLevel() const { return position.y + size.height; }
  int getPositionX() const { return static_cast<int>(position.x + 0.5f * size.width); }
  engine::Node* getParentLayer() const { return parentLayer; }
  void setServices(MapServices* value) { services = value; }

 private:
  Building() = default;

  engine::Size size;
  engine::Vec2 position;
  engine::Vector<Block*> blocks;
  Block* targetBlock = nullptr;
  bool isDestroyed = false;
  bool isCollapsing = false;
  int score = 10;
  engine::Node* parentLayer = nullptr;
  MapServices* services = nullptr;
};
