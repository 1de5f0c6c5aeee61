#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// An action that runs for a duration: its progress is the elapsed time divided by the
// duration, clamped to [0, 1]. It is done once the elapsed time reaches the duration
// (within a millionth of a second, so frames of d/n add up to d).
class ActionInterval : public FiniteTimeAction {
 public:
  ActionInterval* clone() const override = 0;
  void startWithTarget(Node* newTarget) override;
  bool isDone() const override;
  void step(float dt) override;

  // Seconds since the start (may exceed the duration by the last frame's overshoot).
  double getElapsed() const { return elapsed; }
  // Progress shown so far.
  float getProgress() const;

 protected:
  ActionInterval() = default;
  // Sets the duration (a negative one counts as 0); it cannot fail.
  void initWithDuration(float seconds);

  double elapsed = 0;
};

// Does nothing for a while (the gaps of a Sequence).
class DelayTime : public ActionInterval {
 public:
  [[nodiscard]] static DelayTime* create(float seconds);
  DelayTime* clone() const override;
};

// Runs its actions one after the other. Leftover time flows from one to the next, and
// instant actions run in the very frame their turn comes: Sequence(DelayTime(0.5),
// CallFunc) calls in the frame where the elapsed time reaches 0.5 s.
class Sequence : public ActionInterval {
 public:
  [[nodiscard]] static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  [[nodiscard]] static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  // Variadic form: Sequence::create(a, b, c). Null entries (a trailing nullptr) are ignored.
  template <typename... Actions>
  [[nodiscard]] static Sequence* create(FiniteTimeAction* first, Actions... rest) {
    return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
  }

  Sequence* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void stop() override;
  void step(float dt) override;
  void update(float progress) override;

 private:
  Sequence() = default;
  void advanceTo(double time);

  std::vector<RefPtr<FiniteTimeAction>> actions;
  std::vector<double> startTimes;
  std::size_t current = 0;  // the first action not finished
  bool currentStarted = false;
};

// Runs its actions at the same time; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  [[nodiscard]] static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  [[nodiscard]] static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... Actions>
  [[nodiscard]] static Spawn* create(FiniteTimeAction* first, Actions... rest) {
    return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
  }

  Spawn* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void stop() override;
  void step(float dt) override;
  void update(float progress) override;

 private:
  Spawn() = default;
  void advanceTo(double time);

  std::vector<RefPtr<FiniteTimeAction>> actions;
  std::vector<bool> finished;
};

// Runs an action a number of times in a row (leftover time carries into the next round).
class Repeat : public ActionInterval {
 public:
  [[nodiscard]] static Repeat* create(FiniteTimeAction* action, unsigned times);

  Repeat* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void stop() override;
  void step(float dt) override;
  void update(float progress) override;
  FiniteTimeAction* getInnerAction() const { return inner.get(); }

 private:
  Repeat() = default;
  void advanceTo(double time);

  RefPtr<FiniteTimeAction> inner;
  unsigned times = 1;
  unsigned completed = 0;
  bool innerRunning = false;
};

// Runs an interval action again and again until it is stopped; never done.
class RepeatForever : public Action {
 public:
  [[nodiscard]] static RepeatForever* create(ActionInterval* action);

  RepeatForever* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void stop() override;
  bool isDone() const override { return false; }
  void step(float dt) override;
  ActionInterval* getInnerAction() const { return inner.get(); }

 private:
  RepeatForever() = default;
  RefPtr<ActionInterval> inner;
};

// Runs an action faster (speed > 1) or slower; the speed may change while it runs.
class Speed : public Action {
 public:
  [[nodiscard]] static Speed* create(ActionInterval* action, float speed);

  Speed* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void stop() override;
  bool isDone() const override;
  void step(float dt) override;
  float getSpeed() const { return speed; }
  void setSpeed(float value) { speed = value; }
  ActionInterval* getInnerAction() const { return inner.get(); }

 private:
  Speed() = default;
  RefPtr<ActionInterval> inner;
  float speed = 1;
};

}  // namespace engine
