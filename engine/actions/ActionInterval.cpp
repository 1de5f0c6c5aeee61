/*
 * Runs actions that last some time, and the containers that combine them. A plain interval action
 * adds dt to its elapsed time and shows the resulting progress through update. Sequence, Spawn and
 * Repeat instead turn either elapsed time or an outer progress into seconds and hand both to
 * advanceTo, which starts, updates and stops their children. RepeatForever and Speed step their
 * inner action directly. An action must be started before it is stepped, and a target that becomes
 * null during a child's call means the container was stopped from inside it.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

#include "engine/actions/ActionTime.h"
#include "engine/base/Log.h"

namespace engine {

using actiontime::clamp01;
using actiontime::reached;

namespace {

template <typename T>
T* autoreleased(T* action) {
  action->autorelease();
  return action;
}

// Lets callers pass lists with null entries; the containers then never have to test their
// children.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> kept;
  for (FiniteTimeAction* action : actions) {
    if (action) kept.push_back(action);
  }
  return kept;
}

}  // namespace

// --- ActionInterval ---

void ActionInterval::initWithDuration(float seconds) {
  // Negative and NaN durations also become 0.
  duration = seconds > 0 ? seconds : 0;
  elapsed = 0;
}

void ActionInterval::startWithTarget(Node* newTarget) {
  FiniteTimeAction::startWithTarget(newTarget);
  elapsed = 0;
}

bool ActionInterval::isDone() const { return reached(elapsed, duration); }

float ActionInterval::getProgress() const {
  // The duration test comes first to avoid dividing by 0. The second uses the same check as
  // isDone, so the step that finishes the action also shows exactly 1.
  if (duration <= 0 || reached(elapsed, duration)) return 1;
  return clamp01(elapsed / duration);
}

void ActionInterval::step(float dt) {
  elapsed += dt;
  update(getProgress());
}

// --- DelayTime ---

DelayTime* DelayTime::create(float seconds) {
  auto* action = new DelayTime();
  action->initWithDuration(seconds);
  return autoreleased(action);
}

DelayTime* DelayTime::clone() const { return create(duration); }

// --- Sequence ---

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> list) {
  return create(std::vector<FiniteTimeAction*>(list));
}

// Each child's start is the sum of the durations before it: 1, 0.5 and 2 seconds give starts 0, 1
// and 1.5 and a total of 3.5. These are fixed here, so child durations should not change
// afterwards.
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& list) {
  auto* sequence = new Sequence();
  double total = 0;
  for (FiniteTimeAction* action : withoutNulls(list)) {
    sequence->actions.emplace_back(action);
    sequence->startTimes.push_back(total);
    total += action->getDuration();
  }
  sequence->initWithDuration(static_cast<float>(total));
  return autoreleased(sequence);
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const RefPtr<FiniteTimeAction>& action : actions)
    copies.push_back(static_cast<FiniteTimeAction*>(action->clone()));
  return create(copies);
}

// No child is started yet. advanceTo starts each one when its turn comes, so it takes its starting
// values from the node as the previous child left it.
void Sequence::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  current = 0;
  currentStarted = false;
}

void Sequence::stop() {
  // Only the child in progress is stopped: earlier ones were stopped when they finished, later
  // ones were never started.
  if (currentStarted && current < actions.size()) actions[current]->stop();
  currentStarted = false;
  ActionInterval::stop();
}

void Sequence::step(float dt) {
  elapsed += dt;
  advanceTo(elapsed);
}

// Used when another action, such as an ease or a container, drives this one. A progress lower than
// before does not bring finished children back.
void Sequence::update(float progress) { advanceTo(static_cast<double>(progress) * duration); }

// One call can pass through several children. With durations 0.1, 0 and 1, time 0.3 finishes the
// first two and shows the third at (0.3 - 0.1) / 1 = 0.2.
void Sequence::advanceTo(double time) {
  while (current < actions.size()) {
    FiniteTimeAction* action = actions[current].get();
    const double start = startTimes[current];
    const double length = action->getDuration();
    if (!currentStarted) {
      // Started before the time check, so even a child that is passed within a single frame gets
      // its start, end state and stop in order.
      action->startWithTarget(target);
      currentStarted = true;
    }
    if (reached(time, start + length)) {
      // Finished: its end state, then the next action gets the rest of the time.
      action->update(1);
      if (!target) return;  // the action stopped this sequence (removed its node)
      action->stop();
      currentStarted = false;
      ++current;
      continue;
    }
    action->update(clamp01((time - start) / length));
    return;
  }
}

// --- Spawn ---

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> list) {
  return create(std::vector<FiniteTimeAction*>(list));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& list) {
  auto* spawn = new Spawn();
  float longest = 0;
  for (FiniteTimeAction* action : withoutNulls(list)) {
    spawn->actions.emplace_back(action);
    longest = std::max(longest, action->getDuration());
  }
  // The spawn lasts as long as its longest child; shorter ones finish early and are skipped from
  // then on.
  spawn->initWithDuration(longest);
  return autoreleased(spawn);
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const RefPtr<FiniteTimeAction>& action : actions)
    copies.push_back(static_cast<FiniteTimeAction*>(action->clone()));
  return create(copies);
}

void Spawn::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  // Sized anew at each start, so the spawn can run again, for example inside a Repeat.
  finished.assign(actions.size(), false);
  for (const RefPtr<FiniteTimeAction>& action : actions) action->startWithTarget(newTarget);
}

void Spawn::stop() {
  for (std::size_t i = 0; i < actions.size(); ++i) {
    // The size check covers a stop before the first start, when the flags are still empty. Marking
    // everything finished afterwards keeps a second stop from reaching the children again.
    if (i < finished.size() && !finished[i]) actions[i]->stop();
  }
  finished.assign(actions.size(), true);
  ActionInterval::stop();
}

void Spawn::step(float dt) {
  elapsed += dt;
  advanceTo(elapsed);
}

void Spawn::update(float progress) { advanceTo(static_cast<double>(progress) * duration); }

void Spawn::advanceTo(double time) {
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (finished[i]) continue;
    FiniteTimeAction* action = actions[i].get();
    const double length = action->getDuration();
    if (reached(time, length)) {
      action->update(1);
      // The spawn's own stop has already stopped this child, so it must not be stopped twice, nor
      // the later children updated.
      if (!target) return;
      action->stop();
      finished[i] = true;
    } else {
      action->update(clamp01(time / length));
      if (!target) return;
    }
  }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  ENGINE_ASSERT(action, "repeating no action");
  auto* repeat = new Repeat();
  repeat->inner = action;
  repeat->times = times;
  // Zero times gives duration 0, and the inner action is never started.
  repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
  return autoreleased(repeat);
}

Repeat* Repeat::clone() const { return create(static_cast<FiniteTimeAction*>(inner->clone()), times); }

void Repeat::startWithTarget(Node* newTarget) {
  ActionInterval::startWithTarget(newTarget);
  completed = 0;
  innerRunning = false;
}

void Repeat::stop() {
  if (innerRunning) inner->stop();
  innerRunning = false;
  ActionInterval::stop();
}

void Repeat::step(float dt) {
  elapsed += dt;
  advanceTo(elapsed);
}

void Repeat::update(float progress) { advanceTo(static_cast<double>(progress) * duration); }

void Repeat::advanceTo(double time) {
  const double length = inner->getDuration();
  while (completed < times) {
    if (!innerRunning) {
      // Restarting each round makes the inner action take new starting values from the node's
      // current state.
      inner->startWithTarget(target);
      innerRunning = true;
    }
    // Multiplying, rather than adding up rounds, keeps rounding errors from building up. With
    // length 0.5 and time 1.2, two rounds finish and the third is shown at (1.2 - 1.0) / 0.5 =
    // 0.4.
    const double roundStart = length * completed;
    if (reached(time, roundStart + length)) {
      inner->update(1);
      if (!target) return;
      inner->stop();
      innerRunning = false;
      ++completed;
      continue;
    }
    inner->update(clamp01((time - roundStart) / length));
    return;
  }
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
  ENGINE_ASSERT(action, "repeating no action");
  auto* repeat = new RepeatForever();
  repeat->inner = action;
  return autoreleased(repeat);
}

RepeatForever* RepeatForever::clone() const { return create(inner->clone()); }

void RepeatForever::startWithTarget(Node* newTarget) {
  Action::startWithTarget(newTarget);
  inner->startWithTarget(newTarget);
}

void RepeatForever::stop() {
  inner->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  inner->step(dt);
  // The inner step may have stopped this action; restarting with a null target must not happen.
  if (!target || !inner->isDone()) return;
  // The next round starts where this one overshot (at most one round restarts per frame).
  double overshoot = inner->getElapsed() - inner->getDuration();
  // Resets the inner elapsed time, so the overshoot had to be read first. With duration 1 and
  // elapsed 1.2, the new round begins 0.2 seconds in.
  inner->startWithTarget(target);
  if (overshoot > actiontime::kTolerance && inner->getDuration() > 0) {
    inner->step(static_cast<float>(overshoot));
  }
}

// --- Speed ---

Speed* Speed::create(ActionInterval* action, float speed) {
  ENGINE_ASSERT(action, "speeding up no action");
  auto* result = new Speed();
  result->inner = action;
  result->speed = speed;
  return autoreleased(result);
}

Speed* Speed::clone() const { return create(inner->clone(), speed); }

void Speed::startWithTarget(Node* newTarget) {
  Action::startWithTarget(newTarget);
  inner->startWithTarget(newTarget);
}

void Speed::stop() {
  inner->stop();
  Action::stop();
}

// Speed keeps no time of its own, so the inner action decides when it ends.
bool Speed::isDone() const { return inner->isDone(); }

// Scales the time, not the progress: speed 2 finishes a 1-second action in half a second, and
// speed 0 holds it still.
void Speed::step(float dt) { inner->step(dt * speed); }

}  // namespace engine
