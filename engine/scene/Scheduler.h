#pragma once

#include <climits>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Ref;

// Runs per-frame updates and timers (one scheduler per Director; main thread only, except
// performFunctionInMainThread).
//
// - Per-frame updates run every frame, lowest priority first, ties in order of scheduling.
// - Timers fire every `interval` seconds (0: every frame), after an optional delay, a given
//   number of extra times or for ever; a timer's callback receives the time since it last
//   fired. Time is accumulated exactly: a timer of 0.5 s fed frames of 1/60 s fires on the
//   30th frame.
// - Targets are identified by pointer and are not retained: whoever schedules a target
//   unschedules it before it goes (Node does so in cleanup and in its destructor).
// - (Un)scheduling during the walk is safe: an entry unscheduled during the walk is not
//   called again; an entry scheduled during the walk is first called in the next frame.
class Scheduler {
 public:
  using Callback = std::function<void(float)>;

  // Priority of the engine's own per-frame work, before any game update.
  static constexpr int PRIORITY_SYSTEM = INT_MIN;
  // A repeat count meaning "until unscheduled".
  static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls `update(dt)` every frame for the target (one per target: scheduling it again
  // replaces the earlier one).
  void scheduleUpdate(Ref* target, int priority, bool paused, Callback update);
  void unscheduleUpdate(Ref* target);
  bool isUpdateScheduled(const Ref* target) const;

  // A timer identified by target and key; scheduling an existing key again replaces its
  // interval, repeat and delay (the elapsed time restarts).
  // `repeat` is the number of extra firings after the first (0: fires once), or REPEAT_FOREVER.
  void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                const std::string& key);
  void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
  }
  void unschedule(const std::string& key, const Ref* target);
  bool isScheduled(const std::string& key, const Ref* target) const;
  // The per-frame update and every timer of the target.
  void unscheduleAllForTarget(const Ref* target);
  void unscheduleAll();

  // A paused target's update and timers do not run (their time does not advance).
  void pauseTarget(const Ref* target);
  void resumeTarget(const Ref* target);
  bool isTargetPaused(const Ref* target) const;

  // Scales every dt handed out (slow motion); 1 by default.
  void setTimeScale(float value) { timeScale = value; }
  float getTimeScale() const { return timeScale; }

  // Advances one frame: the per-frame updates, then the timers.
  void update(float dt);

  // Queues a function to run on the main thread at the start of the next frame. The only
  // call that may come from another thread.
  void performFunctionInMainThread(std::function<void()> function);
  // Runs the queued functions in the order they were queued (the Director calls it at the
  // start of each frame). Functions queued while running wait for the next frame.
  void runFunctionsFromOtherThreads();

  std::size_t getUpdateCount() const;
  std::size_t getTimerCount() const;

 private:
  struct UpdateEntry {
    Ref* target;
    int priority;
    unsigned long long arrival;
    Callback callback;
    bool paused;
    bool removed = false;
  };
  struct TimerEntry {
    Ref* target;
    std::string key;
    Callback callback;
    double interval;
    double delay;
    unsigned repeat;     // remaining extra firings, or REPEAT_FOREVER
    double elapsed = 0;  // since the last firing (or since scheduling, delay included)
    bool delayPending;   // the first firing waits for `delay` instead of `interval`
    bool paused;
    bool removed = false;
  };

  void insertUpdate(UpdateEntry entry);
  void mergePending();
  void compact();
  // Advances the timer; false once it has fired for the last time.
  bool advanceTimer(TimerEntry& timer, double dt);
  void countEntry(const Ref* target);
  void uncountEntry(const Ref* target);
  void setPausedFlags(const Ref* target, bool paused);

  std::vector<UpdateEntry> updates;  // sorted by priority, then arrival
  std::vector<TimerEntry> timers;    // in order of scheduling
  std::vector<UpdateEntry> pendingUpdates;
  std::vector<TimerEntry> pendingTimers;
  std::unordered_set<const Ref*> pausedTargets;
  std::unordered_map<const Ref*, unsigned> entriesPerTarget;  // live update and timer entries
  unsigned long long nextArrival = 1;
  bool walking = false;
  bool needsCompaction = false;
  float timeScale = 1;

  std::mutex queueMutex;
  std::vector<std::function<void()>> queuedFunctions;
};

}  // namespace engine
