#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace engine {
class Node;
}
class GameLevel;

// The objective of a level. Each kind drives its own panel of the head-up display and
// says when the level is complete. The progress it shows (`currentPercent`) chases the
// progress reached (`targetPercent`) a step per frame, so the bar fills smoothly.
//
// Created by the level for the kind of its catalogue entry, `loadMode` right after;
// `initGUI` once the gameplay screen has built its display; `update` every frame of play;
// `onFinish` once, when the objective is reached.
class LevelMode : public engine::Ref {
 public:
  ~LevelMode() override = default;

  // Finds the mode's panel in the display's top bar and shows it.
  virtual void initGUI(engine::Node* hud) = 0;
  virtual bool isLevelComplete(GameLevel* level) = 0;
  // Reads what the mode needs from the whole level file (already checked).
  virtual void loadMode(const engine::ValueMap& levelFile) = 0;
  virtual void update(float dt, GameLevel* level) = 0;
  // The objective's icon flies out of its panel towards the middle of the screen.
  virtual void onFinish() = 0;

  // Moves the shown progress one step towards the reached one (once per frame): twice the
  // speed while 10 or more behind, a fixed 0.5 over the last tenth of a complete bar, and
  // never past the reached progress.
  void updateCurrentPercent();

  float getCurrentPercent() const { return currentPercent; }
  void setCurrentPercent(float value) { currentPercent = value; }
  float getTargetPercent() const { return targetPercent; }
  void setTargetPercent(float value) { targetPercent = value; }
  float getPercentSpeed() const { return percentSpeed; }
  void setPercentSpeed(float value) { percentSpeed = value; }

 protected:
  LevelMode() = default;
  // The shared flight of the objective's icon `picture` out of `panel` (none: nothing).
  static void playFinishIcon(engine::Node* panel, const std::string& picture);
  // The panel `name` in the display, shown; none (and logged) when the layout lacks it.
  static engine::Node* showPanel(engine::Node* hud, const char* name);
  // A child of the panel; none (and logged) when the layout lacks it.
  static engine::Node* findWidget(engine::Node* panel, const char* name);

  float currentPercent = 0;
  float targetPercent = 0;
  float percentSpeed = 1;
};
