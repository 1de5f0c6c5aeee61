#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/play/LevelMode.h"

// Survive the waves until the sheriff, who comes once they have run out, is dead. The
// marker travels along the timeline with the waves' time and blinks while a wave is over
// and the next has not begun.
class WaveMode : public LevelMode {
 public:
  [[nodiscard]] static WaveMode* create();

  // Also slows the marker's chase to 0.02 per frame: the timeline moves with the clock.
  void initGUI(engine::Node* hud) override;
  bool isLevelComplete(GameLevel* level) override;
  // Nothing: the map has loaded the waves.
  void loadMode(const engine::ValueMap& levelFile) override;
  void update(float dt, GameLevel* level) override;
  void onFinish() override;

  bool getIsSheriffCalled() const { return isSheriffCalled; }

 private:
  WaveMode() = default;

  engine::RefPtr<engine::Node> panel;
  engine::RefPtr<engine::Node> timeline;
  engine::RefPtr<engine::Node> marker;
  engine::Vec2 markerStart;
  bool isSheriffCalled = false;
};
