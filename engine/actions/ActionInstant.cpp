/*
 * Actions that do all their work in a single call. Both step and update lead to execute, which
 * runs at most once per start; startWithTarget clears the mark so that the same object can run
 * again. The execute methods use target without a check because update has already made it.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
template <typename T>
T* autoreleased(T* action) {
  // Hands the reference from new to the autorelease pool; the template keeps the concrete type for
  // create to return.
  action->autorelease();
  return action;
}
}  // namespace

void ActionInstant::startWithTarget(Node* newTarget) {
  FiniteTimeAction::startWithTarget(newTarget);
  done = false;
}

void ActionInstant::step(float) { update(1); }

// The progress is ignored, so even update(0) from an enclosing action fires it. Once stopped, the
// action has no target and does nothing.
void ActionInstant::update(float) {
  if (done || !target) return;
  // Marked first: what execute does may stop this action (removing its node).
  done = true;
  execute();
}

CallFunc* CallFunc::create(std::function<void()> function) {
  auto* action = new CallFunc();
  action->function = std::move(function);
  return autoreleased(action);
}
// The copy gets its own function object, but anything captured by pointer or reference is still
// shared.
CallFunc* CallFunc::clone() const { return create(function); }
void CallFunc::execute() {
  // Calling an empty std::function would throw.
  if (!function) return;
  // A copy: the function may drop the last reference to this action.
  std::function<void()> call = function;
  call();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  auto* action = new CallFuncN();
  action->function = std::move(function);
  return autoreleased(action);
}
CallFuncN* CallFuncN::clone() const { return create(function); }
void CallFuncN::execute() {
  if (!function) return;
  // Copied for the same reason as in CallFunc.
  std::function<void(Node*)> call = function;
  call(target);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  auto* action = new RemoveSelf();
  action->cleanup = cleanup;
  return autoreleased(action);
}
RemoveSelf* RemoveSelf::clone() const { return create(cleanup); }
// The removal may stop and release this action, so no member is used after this call.
void RemoveSelf::execute() { target->removeFromParentAndCleanup(cleanup); }

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return create(); }
void Show::execute() { target->setVisible(true); }

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return create(); }
void Hide::execute() { target->setVisible(false); }

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// Reads the visibility when it runs, so running it twice restores the first state.
void ToggleVisibility::execute() { target->setVisible(!target->isVisible()); }

Place* Place::create(const Vec2& position) {
  auto* action = new Place();
  action->position = position;
  return autoreleased(action);
}
Place* Place::clone() const { return create(position); }
void Place::execute() { target->setPosition(position); }

FlipX* FlipX::create(bool flipped) {
  auto* action = new FlipX();
  action->flipped = flipped;
  return autoreleased(action);
}
FlipX* FlipX::clone() const { return create(flipped); }
void FlipX::execute() {
  // Sets the flip and does not toggle it, so repeating the action changes nothing more.
  if (auto* sprite = dynamic_cast<Sprite*>(target)) sprite->setFlippedX(flipped);
}

}  // namespace engine
