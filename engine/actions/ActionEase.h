#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Base of the eases: runs an interval action with its progress bent by a curve that goes
// from 0 at the start to exactly 1 at the end. The ease lasts as long as the inner action.
class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* newTarget) override;
  void stop() override;
  void update(float progress) override;
  ActionInterval* getInnerAction() const { return inner.get(); }

  // The curve: progress in [0, 1] → bent progress.
  virtual float ease(float progress) const = 0;

 protected:
  ActionEase() = default;
  // Eases `action` (never none) over its duration; it cannot fail.
  void initWithAction(ActionInterval* action);
  RefPtr<ActionInterval> inner;
};

// An ease with a rate (the exponent of the curve).
class EaseRateAction : public ActionEase {
 public:
  float getRate() const { return rate; }
  void setRate(float value) { rate = value; }

 protected:
  EaseRateAction() = default;
  void initWithAction(ActionInterval* action, float newRate);
  float rate = 2;
};

// Starts slowly and speeds up: progress^rate.
class EaseIn : public EaseRateAction {
 public:
  [[nodiscard]] static EaseIn* create(ActionInterval* action, float rate);
  EaseIn* clone() const override;
  float ease(float progress) const override;

 private:
  EaseIn() = default;
};

// Starts fast and slows down: progress^(1/rate).
class EaseOut : public EaseRateAction {
 public:
  [[nodiscard]] static EaseOut* create(ActionInterval* action, float rate);
  EaseOut* clone() const override;
  float ease(float progress) const override;

 private:
  EaseOut() = default;
};

// Slow at both ends: EaseIn for the first half, mirrored for the second.
class EaseInOut : public EaseRateAction {
 public:
  [[nodiscard]] static EaseInOut* create(ActionInterval* action, float rate);
  EaseInOut* clone() const override;
  float ease(float progress) const override;

 private:
  EaseInOut() = default;
};

// Arrives like a dropped ball: overshoots nothing, bounces three times at the end.
class EaseBounceOut : public ActionEase {
 public:
  [[nodiscard]] static EaseBounceOut* create(ActionInterval* action);
  EaseBounceOut* clone() const override;
  float ease(float progress) const override;

 private:
  EaseBounceOut() = default;
};

// Overshoots the end a little and comes back.
class EaseBackOut : public ActionEase {
 public:
  [[nodiscard]] static EaseBackOut* create(ActionInterval* action);
  EaseBackOut* clone() const override;
  float ease(float progress) const override;

 private:
  EaseBackOut() = default;
};

// Quarter sine waves: slow start (In), slow end (Out), or both (InOut).
class EaseSineIn : public ActionEase {
 public:
  [[nodiscard]] static EaseSineIn* create(ActionInterval* action);
  EaseSineIn* clone() const override;
  float ease(float progress) const override;

 private:
  EaseSineIn() = default;
};

class EaseSineOut : public ActionEase {
 public:
  [[nodiscard]] static EaseSineOut* create(ActionInterval* action);
  EaseSineOut* clone() const override;
  float ease(float progress) const override;

 private:
  EaseSineOut() = default;
};

class EaseSineInOut : public ActionEase {
 public:
  [[nodiscard]] static EaseSineInOut* create(ActionInterval* action);
  EaseSineInOut* clone() const override;
  float ease(float progress) const override;

 private:
  EaseSineInOut() = default;
};

}  // namespace engine
