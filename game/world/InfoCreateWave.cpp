#include "game/world/InfoCreateWave.h"

#include <algorithm>

#include "game/world/InfoCreateObject.h"

namespace {
// A wave counts as done this long after its last planned unit, so that unit has spawned.
constexpr float kDoneMargin = 0.1f;
}  // namespace

InfoCreateWave* InfoCreateWave::create() {
  auto* wave = new InfoCreateWave();
  wave->autorelease();
  return wave;
}

void InfoCreateWave::start() {
  elapsed = 0;
  for (InfoCreateObject* rule : rules) rule->start();
}

void InfoCreateWave::update(float dt) { elapsed += dt; }

void InfoCreateWave::addInfoCreateObject(InfoCreateObject* rule) {
  rules.pushBack(rule);
  // The rule's duration is measured before it is tied to this wave's start time.
  duration = std::max(duration, rule->getDuration());
  rule->setWaveStartTime(startTime);
}

bool InfoCreateWave::isDone() const { return elapsed > startTime + duration + kDoneMargin; }

bool InfoCreateWave::isTimeUp() const { return elapsed > startTime + duration + cycleTime; }

int InfoCreateWave::getTotalDuration() const { return static_cast<int>(startTime + duration); }

int InfoCreateWave::getCurrentTime() const { return std::min(getTotalDuration(), static_cast<int>(elapsed)); }

int InfoCreateWave::getState() const {
  if (elapsed < startTime) return 0;
  if (elapsed <= static_cast<float>(getTotalDuration())) return 1;
  return 2;
}
