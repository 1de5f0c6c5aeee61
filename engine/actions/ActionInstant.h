#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// An action that happens at once: in the frame it is run, or inside a Sequence in the
// frame its turn comes. Its duration is 0.
class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant* clone() const override = 0;
  void startWithTarget(Node* newTarget) override;
  bool isDone() const override { return done; }
  void step(float dt) override;
  void update(float progress) override;

 protected:
  ActionInstant() = default;
  // What the action does; called once.
  virtual void execute() = 0;

 private:
  bool done = false;
};

// Calls a function.
class CallFunc : public ActionInstant {
 public:
  [[nodiscard]] static CallFunc* create(std::function<void()> function);
  CallFunc* clone() const override;

 protected:
  void execute() override;

 private:
  CallFunc() = default;
  std::function<void()> function;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
 public:
  [[nodiscard]] static CallFuncN* create(std::function<void(Node*)> function);
  CallFuncN* clone() const override;

 protected:
  void execute() override;

 private:
  CallFuncN() = default;
  std::function<void(Node*)> function;
};

// Removes the node from its parent (with cleanup by default: its actions and schedules stop).
class RemoveSelf : public ActionInstant {
 public:
  [[nodiscard]] static RemoveSelf* create(bool cleanup = true);
  RemoveSelf* clone() const override;

 protected:
  void execute() override;

 private:
  RemoveSelf() = default;
  bool cleanup = true;
};

class Show : public ActionInstant {
 public:
  [[nodiscard]] static Show* create();
  Show* clone() const override;

 protected:
  void execute() override;

 private:
  Show() = default;
};

class Hide : public ActionInstant {
 public:
  [[nodiscard]] static Hide* create();
  Hide* clone() const override;

 protected:
  void execute() override;

 private:
  Hide() = default;
};

class ToggleVisibility : public ActionInstant {
 public:
  [[nodiscard]] static ToggleVisibility* create();
  ToggleVisibility* clone() const override;

 protected:
  void execute() override;

 private:
  ToggleVisibility() = default;
};

// Puts the node at a position.
class Place : public ActionInstant {
 public:
  [[nodiscard]] static Place* create(const Vec2& position);
  Place* clone() const override;

 protected:
  void execute() override;

 private:
  Place() = default;
  Vec2 position;
};

// Mirrors a sprite horizontally (on other nodes it does nothing).
class FlipX : public ActionInstant {
 public:
  [[nodiscard]] static FlipX* create(bool flipped);
  FlipX* clone() const override;

 protected:
  void execute() override;

 private:
  FlipX() = default;
  bool flipped = false;
};

}  // namespace engine
