#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/play/LevelMode.h"

namespace engine::ui {
class LoadingBar;
class Text;
}  // namespace engine::ui

// Reach a destruction score: every unit and building destroyed adds its score. The bar
// shows the shown progress with a marker riding its end, and the counter "score/target".
// The level ends when the shown bar is full, not when the score is reached.
class HuntingMode : public LevelMode {
 public:
  [[nodiscard]] static HuntingMode* create();

  void initGUI(engine::Node* hud) override;
  bool isLevelComplete(GameLevel* level) override;
  // The target is "time"; a value that is not above 0 makes it 1, so it can be reached.
  void loadMode(const engine::ValueMap& levelFile) override;
  void update(float dt, GameLevel* level) override;
  void onFinish() override;

  float getTargetScore() const { return targetScore; }
  float getScore() const { return score; }

 private:
  HuntingMode() = default;
  void showProgress();

  float targetScore = 1;
  float score = 0;
  engine::RefPtr<engine::Node> panel;
  engine::RefPtr<engine::ui::LoadingBar> bar;
  engine::RefPtr<engine::ui::Text> pointText;
  engine::RefPtr<engine::Node> marker;
  engine::Vec2 markerStart;
};
