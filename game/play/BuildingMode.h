#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/play/LevelMode.h"

namespace engine::ui {
class Text;
}

// Destroy every building of the city. The panel counts the buildings down as
// "destroyed/total", and the city icon pulses each time one falls.
class BuildingMode : public LevelMode {
 public:
  [[nodiscard]] static BuildingMode* create();

  void initGUI(engine::Node* hud) override;
  // Complete once every building is down (a city without buildings at once).
  bool isLevelComplete(GameLevel* level) override;
  // The number of buildings is the length of "groups".
  void loadMode(const engine::ValueMap& levelFile) override;
  void update(float dt, GameLevel* level) override;
  void onFinish() override;

  float getNumberOfBuildings() const { return numberOfBuildings; }
  float getNumberDestroyed() const { return numberDestroyed; }

 private:
  BuildingMode() = default;
  void showCount();

  float numberOfBuildings = 0;
  float numberDestroyed = 0;
  engine::RefPtr<engine::Node> panel;
  engine::RefPtr<engine::Node> cityIcon;
  engine::RefPtr<engine::ui::Text> pointText;
};
