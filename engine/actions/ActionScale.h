#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the node to the given scale (x and y apart or together).
class ScaleTo : public ActionInterval {
 public:
  [[nodiscard]] static ScaleTo* create(float duration, float scale);
  [[nodiscard]] static ScaleTo* create(float duration, float scaleX, float scaleY);

  ScaleTo* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void update(float progress) override;

 protected:
  ScaleTo() = default;
  float endScaleX = 1;
  float endScaleY = 1;
  float startScaleX = 1;
  float startScaleY = 1;
};

// Multiplies the node's scale by the factor(s) over the duration.
class ScaleBy : public ScaleTo {
 public:
  [[nodiscard]] static ScaleBy* create(float duration, float factor);
  [[nodiscard]] static ScaleBy* create(float duration, float factorX, float factorY);

  ScaleBy* clone() const override;
  void startWithTarget(Node* newTarget) override;

 private:
  ScaleBy() = default;
  float factorX = 1;
  float factorY = 1;
};

}  // namespace engine
