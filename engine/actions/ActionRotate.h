#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the node to the angle (degrees, clockwise positive) the short way round.
class RotateTo : public ActionInterval {
 public:
  [[nodiscard]] static RotateTo* create(float duration, float degrees);

  RotateTo* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void update(float progress) override;

 private:
  RotateTo() = default;
  float endAngle = 0;
  float startAngle = 0;
  float turn = 0;
};

// Turns the node by the angle (degrees, clockwise positive; may exceed a full turn).
class RotateBy : public ActionInterval {
 public:
  [[nodiscard]] static RotateBy* create(float duration, float degrees);

  RotateBy* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void update(float progress) override;

 private:
  RotateBy() = default;
  float angle = 0;
  float startAngle = 0;
};

}  // namespace engine
