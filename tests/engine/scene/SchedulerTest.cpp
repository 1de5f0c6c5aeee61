/*
 * Drives a scheduler by hand, passing the frame time to each update call, and checks when and in
 * what order callbacks run. The callbacks count their calls or add to a list, which the test reads
 * between frames. Functions queued from other threads are a separate path, emptied by
 * runFunctionsFromOtherThreads rather than by update.
 */
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
namespace {

// Adds nothing to Ref; the tests use its address to say whose callbacks are meant.
class Target : public Ref {};

class SchedulerTest : public ::testing::Test {
 protected:
  Scheduler scheduler;
  Target a, b, c;
  std::vector<std::string> calls;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
  scheduler.scheduleUpdate(&a, 0, false, [&](float) { calls.push_back("a"); });
  // The lower number runs first, so -5 overtakes the two zeros, which keep their order of
  // scheduling.
  scheduler.scheduleUpdate(&b, -5, false, [&](float) { calls.push_back("b"); });
  scheduler.scheduleUpdate(&c, 0, false, [&](float) { calls.push_back("c"); });
  scheduler.update(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(SchedulerTest, TimersFireOnTheFrameTheirTimeIsReached) {
  struct Case {
    float interval;
    unsigned repeat;
    float delay;
    float dt;
    int frames;
    int expectedFirings;
  };
  // A repeat count excludes the first firing: 2 gives 3 firings, and 0 gives one. With a delay of
  // 1 s and frames of 0.25 s, three frames reach just 0.75 s. The 120 frames make 2 s, or four
  // intervals of 0.5 s, and small rounding errors in adding up 1/60 must not cost a firing.
  const Case cases[] = {
      {0.5f, Scheduler::REPEAT_FOREVER, 0, 1.0f / 60, 29, 0},   // not yet
      {0.5f, Scheduler::REPEAT_FOREVER, 0, 1.0f / 60, 30, 1},   // 30 frames of 1/60 = 0.5 s
      {0.5f, Scheduler::REPEAT_FOREVER, 0, 1.0f / 60, 120, 4},  // no drift
      {0, Scheduler::REPEAT_FOREVER, 0, 0.1f, 5, 5},            // every frame
      {0, 0, 1.0f, 0.25f, 3, 0},                                // once, after a delay
      {0, 0, 1.0f, 0.25f, 8, 1},                                // ... and only once
      {0.1f, 2, 0, 0.1f, 10, 3},                                // first firing plus two repeats
  };
  for (const Case& t : cases) {
    // A fresh scheduler for each case, so that no earlier timer runs along.
    Scheduler local;
    int firings = 0;
    local.schedule([&](float) { ++firings; }, &a, t.interval, t.repeat, t.delay, false, "timer");
    for (int i = 0; i < t.frames; ++i) local.update(t.dt);
    EXPECT_EQ(firings, t.expectedFirings)
        << "interval " << t.interval << " delay " << t.delay << " frames " << t.frames;
  }
}

TEST_F(SchedulerTest, PausedTargetsStandStillAndResumeWhereTheyWere) {
  int firings = 0;
  scheduler.schedule([&](float) { ++firings; }, &a, 0.5f, false, "timer");
  scheduler.update(0.25f);
  scheduler.pauseTarget(&a);
  // Ten seconds would cover twenty intervals, but a paused timer gains no time. It keeps its 0.25
  // s and fires after another 0.25 s.
  scheduler.update(10);
  EXPECT_EQ(firings, 0);
  scheduler.resumeTarget(&a);
  scheduler.update(0.25f);
  EXPECT_EQ(firings, 1);
}

TEST_F(SchedulerTest, UnschedulingDuringTheWalkStopsAtOnceAndSchedulingWaitsForTheNextFrame) {
  // This callback runs first, at priority 0, and changes the list while it is being walked. The
  // update at priority 1 is still to come and must not run any more. The new one at -10 sorts
  // before the current place and waits for the next frame.
  scheduler.scheduleUpdate(&a, 0, false, [&](float) {
    calls.push_back("a");
    scheduler.unscheduleUpdate(&b);
    scheduler.scheduleUpdate(&c, -10, false, [&](float) { calls.push_back("c"); });
  });
  scheduler.scheduleUpdate(&b, 1, false, [&](float) { calls.push_back("b"); });
  scheduler.update(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  calls.clear();
  // Removed before the second frame, so that the new update runs there alone.
  scheduler.unscheduleUpdate(&a);
  scheduler.update(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST_F(SchedulerTest, ATimerMayUnscheduleItself) {
  int firings = 0;
  scheduler.schedule(
      [&](float) {
        ++firings;
        // With interval 0 the timer would fire in every frame, so a count of 1 after two updates
        // shows that the removal held.
        scheduler.unschedule("timer", &a);
      },
      &a, 0, false, "timer");
  scheduler.update(0.1f);
  scheduler.update(0.1f);
  EXPECT_EQ(firings, 1);
  EXPECT_FALSE(scheduler.isScheduled("timer", &a));
}

TEST_F(SchedulerTest, FunctionsQueuedFromAnotherThreadRunAtTheNextFrameOnTheCallingThread) {
  std::thread::id ranOn;
  std::thread worker(
      [&] { scheduler.performFunctionInMainThread([&] { ranOn = std::this_thread::get_id(); }); });
  // Joining first makes the queueing complete before the check. The id is still the default one,
  // which belongs to no thread, so nothing ran on the worker.
  worker.join();
  EXPECT_EQ(ranOn, std::thread::id());
  scheduler.runFunctionsFromOtherThreads();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(SchedulerTest, FunctionsQueuedWhileRunningWaitForTheNextRound) {
  int runs = 0;
  scheduler.performFunctionInMainThread([&] {
    ++runs;
    // Queued while a round is in progress, this waits for the next one. Otherwise a function that
    // queues itself again would keep the round from ending.
    scheduler.performFunctionInMainThread([&] { ++runs; });
  });
  scheduler.runFunctionsFromOtherThreads();
  EXPECT_EQ(runs, 1);
  scheduler.runFunctionsFromOtherThreads();
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace engine
