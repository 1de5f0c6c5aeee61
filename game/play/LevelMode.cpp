#include "game/play/LevelMode.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Helper.h"

namespace {

constexpr const char* kHudFile = "HudScene.csb";
// Over the last tenth of a complete bar the shown progress moves at this fixed step.
constexpr float kFinalStretchFrom = 90;
constexpr float kFinalStretchStep = 0.5f;
// Further behind than this, the shown progress moves twice as fast.
constexpr float kCatchUpGap = 10;

// The icon's flight: it starts here in its panel and ends 50 points below the top bar,
// in the middle of the design width.
const engine::Vec2 kIconStart(100, 250);
constexpr float kScreenMiddleX = 640;
constexpr float kIconEndY = -50;
constexpr float kIconFlightSeconds = 0.5f;
constexpr int kIconPulses = 6;

}  // namespace

void LevelMode::updateCurrentPercent() {
  if (targetPercent == 100 && currentPercent >= kFinalStretchFrom) {
    currentPercent += kFinalStretchStep;
  } else {
    float step = percentSpeed;
    if (targetPercent - currentPercent >= kCatchUpGap) step *= 2;
    currentPercent += step;
  }
  if (currentPercent > targetPercent) currentPercent = targetPercent;
}

void LevelMode::playFinishIcon(engine::Node* panel, const std::string& picture) {
  if (!panel) return;
  engine::Sprite* icon = engine::Sprite::create(picture);
  if (!icon) {
    engine::logError("CONTENT", "%s: the objective's icon is missing", picture.c_str());
    return;
  }
  icon->setPosition(kIconStart);
  panel->addChild(icon);
  const engine::Vec2 end(kScreenMiddleX - panel->getPositionX(), kIconEndY);
  auto* pulse =
      engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.3f), engine::ScaleTo::create(0.3f, 1.0f));
  icon->runAction(engine::Spawn::create(engine::MoveTo::create(kIconFlightSeconds, end),
                                        engine::Repeat::create(pulse, kIconPulses)));
}

engine::Node* LevelMode::showPanel(engine::Node* hud, const char* name) {
  engine::Node* panel = hud ? engine::ui::Helper::seekNodeByName(hud, name) : nullptr;
  if (!panel) {
    engine::logError("CONTENT", "%s: no panel \"%s\" for the objective", kHudFile, name);
    return nullptr;
  }
  panel->setVisible(true);
  return panel;
}

engine::Node* LevelMode::findWidget(engine::Node* panel, const char* name) {
  if (!panel) return nullptr;
  engine::Node* widget = engine::ui::Helper::seekNodeByName(panel, name);
  if (!widget)
    engine::logError("CONTENT", "%s: no widget \"%s\" in \"%s\"", kHudFile, name, panel->getName().c_str());
  return widget;
}
