#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action: something a node does over time (move, fade, a sequence of steps…),
// run with Node::runAction and stepped by the ActionManager after the frame's updates.
//
// Time is exact: each frame the manager calls step(dt) with the frame's dt; an action of
// duration d fed frames of d/n finishes on the n-th frame with its final value set exactly.
// (The first step already advances by dt: an action run during frame k has moved by dt at
// the end of frame k.)
//
// This base is header-only on purpose: the ActionManager (module scene) drives actions
// through these virtual functions without linking the action classes (module actions).
class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  // A fresh copy that has not run, with the same parameters.
  virtual Action* clone() const = 0;
  // Binds the action to its target and takes the starting values from it.
  virtual void startWithTarget(Node* newTarget) {
    originalTarget = newTarget;
    target = newTarget;
  }
  // Ends the action (called by the manager when it finishes or is removed).
  virtual void stop() { target = nullptr; }
  virtual bool isDone() const { return true; }
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  // Shows the state at `progress` (0 = start, 1 = end); eases call it with a bent progress.
  virtual void update(float progress) { (void)progress; }

  Node* getTarget() const { return target; }
  void setTarget(Node* value) { target = value; }
  Node* getOriginalTarget() const { return originalTarget; }
  int getTag() const { return tag; }
  void setTag(int value) { tag = value; }

 protected:
  Action() = default;

  Node* target = nullptr;          // not retained: the manager retains it while running
  Node* originalTarget = nullptr;  // the node it was started on
  int tag = INVALID_TAG;
};

// An action with a known duration (interval actions and instant actions).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration; }
  void setDuration(float value) { duration = value; }

 protected:
  FiniteTimeAction() = default;
  float duration = 0;
};

}  // namespace engine
