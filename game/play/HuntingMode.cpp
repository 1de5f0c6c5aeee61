/*
 * Adds up the scores of destroyed units and buildings and shows them as progress towards a target.
 * loadMode sets the target, initGUI finds the widgets, and each update then goes from score to
 * reached percent to shown percent to display.
 */
#include "game/play/HuntingMode.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/play/GameLevel.h"
#include "game/world/MapGame.h"

// The mode is autoreleased, so a caller that keeps it must retain it.
HuntingMode* HuntingMode::create() {
  auto* mode = new HuntingMode();
  mode->autorelease();
  return mode;
}

void HuntingMode::loadMode(const engine::ValueMap& levelFile) {
  auto time = levelFile.find("time");
  const float value = time == levelFile.end() ? 0 : time->second.asFloat();
  targetScore = value > 0 ? value : 1;
}

// Missing widgets stay null and showProgress skips them. The marker's start is read before
// showProgress first moves it.
void HuntingMode::initGUI(engine::Node* hud) {
  panel = showPanel(hud, "Panel_mode_destroy");
  bar = dynamic_cast<engine::ui::LoadingBar*>(findWidget(panel.get(), "LoadingBar_Hunting"));
  pointText = dynamic_cast<engine::ui::Text*>(findWidget(panel.get(), "Text_CurrrentPoint"));
  marker = findWidget(panel.get(), "Particle_Progress");
  if (marker) markerStart = marker->getPosition();
  showProgress();
}

void HuntingMode::update(float, GameLevel* level) {
  MapGame* map = level->getMapGame();
  // What is flagged destroyed is seen here exactly once: the map drops it later in the
  // same frame.
  for (MapObject* object : map->getMapObjects()) {
    if (object->getIsDestroyed()) score += static_cast<float>(object->getScore());
  }
  for (Building* building : map->getBuildings()) {
    if (building->getIsDestroyed()) score += static_cast<float>(building->getScore());
  }
  // The cap makes a reached target exactly 100 percent, which updateCurrentPercent tests for
  // equality: 440 of 400 becomes 400 / 400 * 100.
  score = std::min(score, targetScore);
  targetPercent = score / targetScore * 100;
  updateCurrentPercent();
  showProgress();
}

// At the default speed, a bar at 50 when the target is reached needs 20 updates to get to 90 and
// 20 more to 100.
bool HuntingMode::isLevelComplete(GameLevel*) { return currentPercent >= 100; }

void HuntingMode::onFinish() { playFinishIcon(panel.get(), "gui/gui_icon_mode_destroy.png"); }

void HuntingMode::showProgress() {
  if (bar) bar->setPercent(currentPercent);
  if (marker) {
    marker->setVisible(currentPercent > 0);
    // Measured from the start position, so steps do not accumulate: a bar 200 wide at scale 1.5
    // puts the marker 150 points along at 50 percent.
    const float travel = bar ? bar->getContentSize().width * bar->getScaleX() : 0;
    marker->setPosition(engine::Vec2(markerStart.x + travel * currentPercent / 100, marker->getPositionY()));
  }
  if (pointText) {
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(score), static_cast<int>(targetScore));
    pointText->setString(text);
  }
}
