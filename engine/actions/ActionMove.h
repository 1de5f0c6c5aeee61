#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the node by `delta` over the duration. Moves of other actions during the same
// time add up (two MoveBy at once move by the sum).
class MoveBy : public ActionInterval {
 public:
  [[nodiscard]] static MoveBy* create(float duration, const Vec2& delta);

  MoveBy* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void update(float progress) override;

 protected:
  MoveBy() = default;
  Vec2 delta;
  Vec2 startPosition;
  Vec2 previousPosition;
};

// Moves the node in a straight line to `position`, where it ends exactly.
class MoveTo : public ActionInterval {
 public:
  [[nodiscard]] static MoveTo* create(float duration, const Vec2& position);

  MoveTo* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void update(float progress) override;

 private:
  MoveTo() = default;
  Vec2 endPosition;
  Vec2 startPosition;
};

// Moves the node by `delta` while hopping `jumps` times, each hop a parabola of `height`.
class JumpBy : public ActionInterval {
 public:
  [[nodiscard]] static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

  JumpBy* clone() const override;
  void startWithTarget(Node* newTarget) override;
  void update(float progress) override;

 protected:
  JumpBy() = default;
  Vec2 delta;
  float height = 0;
  int jumps = 1;
  Vec2 startPosition;
  Vec2 previousPosition;
};

// Hops to `position` (JumpBy with the difference taken at the start).
class JumpTo : public JumpBy {
 public:
  [[nodiscard]] static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

  JumpTo* clone() const override;
  void startWithTarget(Node* newTarget) override;

 private:
  JumpTo() = default;
  Vec2 endPosition;
};

}  // namespace engine
