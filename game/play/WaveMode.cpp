/*
 * Drives the wave level's timeline and decides when the level is won. Each update turns the map's
 * wave clock into a target percentage, lets the inherited currentPercent follow it and places the
 * marker from that. The same update calls the sheriff once the waves run out, and his death
 * completes the level.
 */
#include "game/play/WaveMode.h"

#include "engine/actions/Actions.h"
#include "game/play/GameLevel.h"
#include "game/world/MapGame.h"

namespace {
// The timeline is this long at scale 1.
constexpr float kTimelineLength = 260;
constexpr float kWaveSpeed = 0.02f;
constexpr int kWaveOver = 2;
}  // namespace

WaveMode* WaveMode::create() {
  auto* mode = new WaveMode();
  mode->autorelease();
  return mode;
}

void WaveMode::loadMode(const engine::ValueMap&) {}

void WaveMode::initGUI(engine::Node* hud) {
  panel = showPanel(hud, "Panel_mode_wave");
  timeline = findWidget(panel.get(), "wave_timeline");
  marker = findWidget(panel.get(), "wave_icon");
  // The marker is placed from this fixed start every frame, so rounding errors do not add up.
  if (marker) markerStart = marker->getPosition();
  percentSpeed = kWaveSpeed;
}

void WaveMode::update(float, GameLevel* level) {
  MapGame* map = level->getMapGame();
  const int total = map->getTotalWaveDuration();
  // A total of zero gives 0 percent instead of a division by zero; 30 of 120 gives 25.
  targetPercent =
      total > 0 ? static_cast<float>(map->getCurrentWaveTime()) * 100 / static_cast<float>(total) : 0;

  InfoCreateWave* wave = map->getCurrentWave();
  if (wave && marker) {
    // The blink is the marker's own running action, so its presence serves as the flag that keeps
    // a second one from starting.
    const bool running = marker->getNumberOfRunningActions() > 0;
    if (wave->getState() == kWaveOver && !running) {
      auto* blink = engine::Sequence::create(engine::EaseIn::create(engine::FadeOut::create(1), 1.3f),
                                             engine::EaseOut::create(engine::FadeIn::create(1), 1.3f),
                                             engine::DelayTime::create(0.2f));
      marker->runAction(engine::RepeatForever::create(blink));
    } else if (wave->getState() != kWaveOver && running) {
      // The blink may stop halfway through a fade, so full opacity is restored.
      marker->setOpacity(255);
      marker->stopAllActions();
    }
  }
  updateCurrentPercent();
  if (marker) {
    const float scale = timeline ? timeline->getScaleX() : 1;
    // At 25 percent and scale 1 the marker stands 260 * 25 / 100 = 65 points right of its start.
    marker->setPositionX(markerStart.x + scale * kTimelineLength * currentPercent / 100);
  }
  // The sheriff comes once, in the first frame without waves left, however long he lives.
  if (!isSheriffCalled && map->isOutOfWave()) {
    isSheriffCalled = true;
    map->addSheriff();
  }
}

bool WaveMode::isLevelComplete(GameLevel* level) { return level->getMapGame()->isSheriffDead(); }

void WaveMode::onFinish() { playFinishIcon(panel.get(), "gui/gui_icon_mode_wave.png"); }
