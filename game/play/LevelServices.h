#pragma once

#include "game/core/Services.h"
#include "game/world/MapServices.h"

// The services the map, its buildings, blocks and boxes use during a level: effect sounds
// through the sound manager, one-shot particle effects through the particle manager and
// pickups from the pickup tracker.
class LevelServices : public MapServices {
 public:
  // The gameplay screen's services, which outlive the level; set before the map plays.
  void setServices(const Services* value) { services = value; }

  void playEffect(const std::string& name) override;
  void createParticle(engine::Vec2 position, engine::Node* parent, const std::string& file,
                      std::optional<float> duration) override;
  void dropRandomItem(int chance, engine::Node* layer, engine::Vec2 position) override;

 private:
  const Services* services = nullptr;
};
