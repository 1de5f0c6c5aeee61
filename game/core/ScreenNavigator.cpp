/*
 * Turns a screen number into the next scene: the builder in that number's slot runs with the
 * argument, and its result goes to the Director, wrapped in a fade if asked. The builder runs
 * inside `open`, before the Director is told anything, so a failed build requests no change of
 * scene.
 */
#include "game/core/ScreenNavigator.h"

#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"

namespace {
constexpr float kFadeSeconds = 0.3f;
}  // namespace

// Installing again replaces the earlier builder; numbers outside the table, SCREEN_COUNT included,
// are ignored.
void ScreenNavigator::install(ScreenId screen, Builder builder) {
  if (screen < 0 || screen >= SCREEN_COUNT) return;
  builders[static_cast<std::size_t>(screen)] = std::move(builder);
}

bool ScreenNavigator::isInstalled(ScreenId screen) const {
  // The range is tested first, so a number outside it never indexes the array.
  return screen >= 0 && screen < SCREEN_COUNT && builders[static_cast<std::size_t>(screen)] != nullptr;
}

bool ScreenNavigator::open(ScreenId screen, int argument, ScreenTransition transition) {
  if (!isInstalled(screen)) {
    engine::logError("APP", "no screen is installed for screen %d", static_cast<int>(screen));
    return false;
  }
  engine::Scene* next = builders[static_cast<std::size_t>(screen)](argument);
  if (!next) {
    engine::logError("APP", "screen %d could not be built", static_cast<int>(screen));
    return false;
  }
  engine::Director* director = engine::Director::getInstance();
  if (transition == ScreenTransition::FADE) {
    director->replaceScene(engine::TransitionFade::create(kFadeSeconds, next));
  } else {
    director->replaceScene(next);
  }
  return true;
}
