#pragma once

#include "game/world/MapServices.h"

class GameLevel;

// The services the map, its buildings, blocks, boxes and pickups use during a level:
// effect sounds through the sound manager, one-shot particle effects through the particle
// manager, pickups from the pickup tracker, and the money effect of the level's gameplay
// screen.
class LevelServices : public MapServices {
 public:
  // The level whose gameplay screen shows the money (not owned: the level owns this).
  explicit LevelServices(const GameLevel& level) : level(level) {}

  void playEffect(const std::string& name) override;
  void createParticle(engine::Vec2 position, engine::Node* parent, const std::string& file,
                      std::optional<float> duration) override;
  void dropRandomItem(int chance, engine::Node* layer, engine::Vec2 position) override;
  void playMoneyEffect(int type, int amount, engine::Vec2 worldPosition) override;

 private:
  const GameLevel& level;
};
