/*
 * Counts the buildings still standing in every update and takes them from the level file's total
 * to get the number destroyed. loadMode has to set that total first; isLevelComplete and the panel
 * then both work from the two numbers.
 */
#include "game/play/BuildingMode.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/ui/Text.h"
#include "game/play/GameLevel.h"
#include "game/world/MapGame.h"

namespace {
constexpr int kPulses = 3;
}  // namespace

BuildingMode* BuildingMode::create() {
  auto* mode = new BuildingMode();
  mode->autorelease();
  return mode;
}

void BuildingMode::loadMode(const engine::ValueMap& levelFile) {
  auto groups = levelFile.find("groups");
  numberOfBuildings =
      groups == levelFile.end() ? 0 : static_cast<float>(groups->second.asValueVector().size());
}

void BuildingMode::initGUI(engine::Node* hud) {
  panel = showPanel(hud, "Panel_mode_building");
  cityIcon = findWidget(panel.get(), "gui_city_1");
  pointText = dynamic_cast<engine::ui::Text*>(findWidget(panel.get(), "Text_Point"));
  showCount();
}

void BuildingMode::update(float, GameLevel* level) {
  int standing = 0;
  // Several buildings falling in one frame give a single pulse.
  bool oneFell = false;
  // A building flagged destroyed is seen here exactly once: the map drops it later in the
  // same frame.
  for (Building* building : level->getMapGame()->getBuildings()) {
    if (building->getIsDestroyed()) {
      oneFell = true;
    } else {
      ++standing;
    }
  }
  // With 8 groups in the file and 5 buildings standing, 3 are destroyed.
  numberDestroyed = numberOfBuildings - static_cast<float>(standing);
  showCount();
  if (oneFell && cityIcon) {
    // Ends a pulse still running, so that two sequences never scale the icon at once.
    cityIcon->stopAllActions();
    auto* pulse =
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 0.6f));
    cityIcon->runAction(engine::Repeat::create(pulse, kPulses));
  }
}

bool BuildingMode::isLevelComplete(GameLevel*) { return numberDestroyed >= numberOfBuildings; }

void BuildingMode::onFinish() { playFinishIcon(panel.get(), "gui/gui_icon_mode_building.png"); }

void BuildingMode::showCount() {
  // Null when the panel has no "Text_Point" or it is not a text; the count goes on without being
  // shown.
  if (!pointText) return;
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(numberDestroyed),
                static_cast<int>(numberOfBuildings));
  pointText->setString(text);
}
