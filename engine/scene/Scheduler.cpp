/*
 * Runs per-frame updates in priority order, then timers in the order they were added, and hands
 * functions from other threads to whoever calls runFunctionsFromOtherThreads(). Callbacks may
 * schedule and unschedule freely during update(): while it walks the lists, new entries wait in
 * the pending lists and removed ones are only marked. When the walk ends, compact() drops the
 * marked entries and mergePending() takes in the new ones, which first run in the next update().
 * entriesPerTarget counts the live entries of each target across all four lists, so calls for a
 * target without any return early.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Frames of d/n add up to slightly less or more than d in floating point; a timer due
// within this much of its time fires.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Scheduler::~Scheduler() = default;

void Scheduler::countEntry(const Ref* target) { ++entriesPerTarget[target]; }

void Scheduler::uncountEntry(const Ref* target) {
  auto found = entriesPerTarget.find(target);
  // A count that reaches zero is erased, since the early returns test whether the target is
  // present, not its number.
  if (found != entriesPerTarget.end() && --found->second == 0) entriesPerTarget.erase(found);
}

void Scheduler::insertUpdate(UpdateEntry entry) {
  // Lower priorities run first, and equal ones in order of arrival: with priorities 0, 0, 5 in the
  // list, a new 0 goes in third, before the 5.
  auto position =
      std::upper_bound(updates.begin(), updates.end(), entry, [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.arrival < b.arrival;
      });
  updates.insert(position, std::move(entry));
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback update) {
  ENGINE_ASSERT(target && update, "an update needs a target and a callback");
  // A target has at most one live update, so scheduling again replaces the old one and gives it a
  // new place among equals.
  unscheduleUpdate(target);
  UpdateEntry entry{target, priority, nextArrival++, std::move(update),
                    paused || pausedTargets.count(target) > 0};
  countEntry(target);
  // An insertion now would shift the entries under the walk's index, running one twice or moving
  // the list's storage.
  if (walking) {
    pendingUpdates.push_back(std::move(entry));
  } else {
    insertUpdate(std::move(entry));
  }
}

void Scheduler::unscheduleUpdate(Ref* target) {
  if (entriesPerTarget.count(target) == 0) return;
  for (auto* list : {&updates, &pendingUpdates}) {
    for (UpdateEntry& entry : *list) {
      if (entry.target == target && !entry.removed) {
        // Only marked, because erasing during a walk would shift later entries and skip one; the
        // count drops at once.
        entry.removed = true;
        uncountEntry(target);
        needsCompaction = true;
      }
    }
  }
  if (!walking) compact();
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
  for (const auto* list : {&updates, &pendingUpdates}) {
    for (const UpdateEntry& entry : *list) {
      if (entry.target == target && !entry.removed) return true;
    }
  }
  return false;
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  ENGINE_ASSERT(target && callback, "a timer needs a target and a callback");
  // Key and target together name a timer: the same pair again replaces it, and its elapsed time
  // starts from zero.
  unschedule(key, target);
  // The repeat count is the number of firings after the first: 0 fires once, 2 fires three times.
  TimerEntry timer{target,
                   key,
                   std::move(callback),
                   std::max(0.0, static_cast<double>(interval)),
                   std::max(0.0, static_cast<double>(delay)),
                   repeat,
                   0,
                   delay > 0,
                   paused || pausedTargets.count(target) > 0};
  countEntry(target);
  if (walking) {
    pendingTimers.push_back(std::move(timer));
  } else {
    timers.push_back(std::move(timer));
  }
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
  if (entriesPerTarget.count(target) == 0) return;
  for (auto* list : {&timers, &pendingTimers}) {
    for (TimerEntry& timer : *list) {
      if (timer.target == target && timer.key == key && !timer.removed) {
        timer.removed = true;
        uncountEntry(target);
        needsCompaction = true;
      }
    }
  }
  if (!walking) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
  for (const auto* list : {&timers, &pendingTimers}) {
    for (const TimerEntry& timer : *list) {
      if (timer.target == target && timer.key == key && !timer.removed) return true;
    }
  }
  return false;
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
  // The pause is forgotten too, so what this target schedules later starts running unless asked
  // otherwise.
  pausedTargets.erase(target);
  if (entriesPerTarget.count(target) == 0) return;
  for (auto* list : {&updates, &pendingUpdates}) {
    for (UpdateEntry& entry : *list) {
      if (entry.target == target) entry.removed = true;
    }
  }
  for (auto* list : {&timers, &pendingTimers}) {
    for (TimerEntry& timer : *list) {
      if (timer.target == target) timer.removed = true;
    }
  }
  // The whole count goes in one step, which is why the loops above mark entries without uncounting
  // them.
  entriesPerTarget.erase(target);
  needsCompaction = true;
  if (!walking) compact();
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&updates, &pendingUpdates}) {
    for (UpdateEntry& entry : *list) entry.removed = true;
  }
  for (auto* list : {&timers, &pendingTimers}) {
    for (TimerEntry& timer : *list) timer.removed = true;
  }
  // Every entry is marked by now, so no count may remain. Functions queued from other threads are
  // left alone.
  entriesPerTarget.clear();
  pausedTargets.clear();
  needsCompaction = true;
  if (!walking) compact();
}

void Scheduler::setPausedFlags(const Ref* target, bool paused) {
  if (entriesPerTarget.count(target) == 0) return;
  for (auto* list : {&updates, &pendingUpdates}) {
    for (UpdateEntry& entry : *list) {
      if (entry.target == target) entry.paused = paused;
    }
  }
  for (auto* list : {&timers, &pendingTimers}) {
    for (TimerEntry& timer : *list) {
      if (timer.target == target) timer.paused = paused;
    }
  }
}

void Scheduler::pauseTarget(const Ref* target) {
  // Remembered even for a target with no entries, so that anything it schedules before
  // resumeTarget() starts paused.
  pausedTargets.insert(target);
  setPausedFlags(target, true);
}

void Scheduler::resumeTarget(const Ref* target) {
  pausedTargets.erase(target);
  // This also starts entries that were paused by the argument they were scheduled with.
  setPausedFlags(target, false);
}

bool Scheduler::isTargetPaused(const Ref* target) const { return pausedTargets.count(target) > 0; }

// Returns false once the timer has fired for the last time; the caller then removes it.
bool Scheduler::advanceTimer(TimerEntry& timer, double dt) {
  timer.elapsed += dt;
  // With a delay, the first firing is due after the delay alone, and the interval counts from
  // there.
  double due = timer.delayPending ? timer.delay : timer.interval;
  if (timer.elapsed + kTimeTolerance < due) return true;
  double sinceLast = timer.elapsed;
  // The overshoot counts towards the next firing (no drift); a frame longer than the
  // interval fires once and starts afresh.
  double leftover = std::max(0.0, timer.elapsed - due);
  // At interval 0.5, elapsed 0.4 and a frame of 0.2 fire with 0.6 and carry 0.1 over; a single
  // frame of 1.2 would leave 0.7, so it starts again from 0. Interval 0 fires on every frame.
  timer.elapsed = timer.interval > 0 && leftover < timer.interval ? leftover : 0;
  timer.delayPending = false;
  bool last = timer.repeat == 0;
  if (!last && timer.repeat != REPEAT_FOREVER) --timer.repeat;
  // A copy: the callback may unschedule (and so replace) its own timer.
  Callback callback = timer.callback;
  callback(static_cast<float>(sinceLast));
  return !last;
}

void Scheduler::update(float rawDt) {
  const float dt = rawDt * timeScale;
  walking = true;
  for (std::size_t i = 0; i < updates.size(); ++i) {
    // Read afresh at each step, so an entry that an earlier callback removed or paused is skipped
    // within the same frame.
    if (updates[i].removed || updates[i].paused) continue;
    Callback callback = updates[i].callback;
    callback(dt);
  }
  for (std::size_t i = 0; i < timers.size(); ++i) {
    if (timers[i].removed || timers[i].paused) continue;
    TimerEntry& timer = timers[i];
    // The vector does not move during the walk (additions go to pendingTimers), so the
    // reference stays valid through the callback.
    if (!advanceTimer(timer, dt) && !timer.removed) {
      timer.removed = true;
      uncountEntry(timer.target);
      needsCompaction = true;
    }
  }
  // Cleared first, because compact() does nothing while a walk is on.
  walking = false;
  compact();
  mergePending();
}

void Scheduler::mergePending() {
  for (UpdateEntry& entry : pendingUpdates) {
    // The entries were counted when scheduled, so they only move here: updates to their sorted
    // place, timers to the end.
    if (!entry.removed) insertUpdate(std::move(entry));
  }
  pendingUpdates.clear();
  for (TimerEntry& timer : pendingTimers) {
    if (!timer.removed) timers.push_back(std::move(timer));
  }
  pendingTimers.clear();
}

void Scheduler::compact() {
  if (!needsCompaction || walking) return;
  needsCompaction = false;
  std::erase_if(updates, [](const UpdateEntry& entry) { return entry.removed; });
  std::erase_if(timers, [](const TimerEntry& timer) { return timer.removed; });
  std::erase_if(pendingUpdates, [](const UpdateEntry& entry) { return entry.removed; });
  std::erase_if(pendingTimers, [](const TimerEntry& timer) { return timer.removed; });
}

std::size_t Scheduler::getUpdateCount() const {
  std::size_t count = 0;
  // Pending entries count as well, and marked ones do not, so the number is right even when asked
  // from a callback.
  for (const auto* list : {&updates, &pendingUpdates}) {
    count += static_cast<std::size_t>(
        std::count_if(list->begin(), list->end(), [](const UpdateEntry& e) { return !e.removed; }));
  }
  return count;
}

std::size_t Scheduler::getTimerCount() const {
  std::size_t count = 0;
  for (const auto* list : {&timers, &pendingTimers}) {
    count += static_cast<std::size_t>(
        std::count_if(list->begin(), list->end(), [](const TimerEntry& t) { return !t.removed; }));
  }
  return count;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
  std::lock_guard<std::mutex> lock(queueMutex);
  queuedFunctions.push_back(std::move(function));
}

void Scheduler::runFunctionsFromOtherThreads() {
  std::vector<std::function<void()>> running;
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    // Swapped out under the lock but run after its release, so a function may queue another
    // without deadlock; that one waits for the next call.
    running.swap(queuedFunctions);
  }
  for (std::function<void()>& function : running) function();
}

}  // namespace engine
