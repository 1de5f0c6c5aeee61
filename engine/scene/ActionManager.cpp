/*
 * Steps the actions of many nodes once per frame and keeps both alive meanwhile. Each target has
 * one Element, reached through the elements list for walking and through byTarget for lookup; the
 * two must agree. Removing an action only empties its slot, and compact later erases the empty
 * slots and frees the elements without actions. While update walks, compact does nothing, so
 * actions may add or remove others, or themselves, from within their own step without shifting the
 * indices in use.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto found = byTarget.find(target);
  return found == byTarget.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  ENGINE_ASSERT(action && target, "an action needs a target");
  ENGINE_ASSERT(!action->getTarget(), "the action runs already (run a clone)");
  Element* element = find(target);
  if (!element) {
    // paused counts only for a new element; a target that already has one keeps its present state.
    // The element holds a reference to the target until compact drops it.
    element = new Element{target, {}, paused};
    target->retain();
    elements.push_back(element);
    byTarget[target] = element;
  }
  // The element may have been emptied earlier in the same walk and be waiting to be dropped; this
  // takes it back into use.
  element->removed = false;
  action->retain();
  element->actions.push_back(action);
  // Started last, when the action is already retained and listed, so code run by the start can
  // find it.
  action->startWithTarget(target);
}

void ActionManager::removeActionAt(Element& element, std::size_t index) {
  Action* action = element.actions[index];
  if (!action) return;
  // Emptied before stop() and release(), so a call that comes back here from either finds nothing
  // to remove twice. The vector keeps its length, which an update in progress relies on.
  element.actions[index] = nullptr;
  if (action->getTarget()) action->stop();
  action->release();
  needsCompaction = true;
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* element = find(target);
  if (!element) return;
  // The size is read anew on each pass, so an action that a stop() adds to this target is removed
  // as well.
  for (std::size_t i = 0; i < element->actions.size(); ++i) removeActionAt(*element, i);
  dropElementIfEmpty(element);
}

void ActionManager::removeAllActions() {
  // The targets are copied first because each removal may compact and thereby replace the list
  // being walked.
  std::vector<Node*> targets;
  targets.reserve(elements.size());
  for (Element* element : elements) targets.push_back(element->target);
  for (Node* target : targets) removeAllActionsFromTarget(target);
  compact();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Node* target = action->getOriginalTarget();
  Element* element = target ? find(target) : nullptr;
  if (!element) return;
  auto found = std::find(element->actions.begin(), element->actions.end(), action);
  if (found == element->actions.end()) return;
  removeActionAt(*element, static_cast<std::size_t>(found - element->actions.begin()));
  dropElementIfEmpty(element);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  ENGINE_ASSERT(tag != Action::INVALID_TAG, "removing by the invalid tag");
  Element* element = find(target);
  if (!element) return;
  for (std::size_t i = 0; i < element->actions.size(); ++i) {
    if (element->actions[i] && element->actions[i]->getTag() == tag) {
      removeActionAt(*element, i);
      // Only the first match goes, in the order the actions were added; removeAllActionsByTag
      // takes the rest too.
      break;
    }
  }
  dropElementIfEmpty(element);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  ENGINE_ASSERT(tag != Action::INVALID_TAG, "removing by the invalid tag");
  Element* element = find(target);
  if (!element) return;
  for (std::size_t i = 0; i < element->actions.size(); ++i) {
    if (element->actions[i] && element->actions[i]->getTag() == tag) removeActionAt(*element, i);
  }
  dropElementIfEmpty(element);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Element* element = find(target);
  if (!element) return nullptr;
  for (Action* action : element->actions) {
    // Returned without an extra reference: it stays valid only as long as something holds the
    // action.
    if (action && action->getTag() == tag) return action;
  }
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  const Element* element = find(target);
  if (!element) return 0;
  // Empty slots wait for compaction, so the vector's size would count too many. Actions of a
  // paused target are included.
  return static_cast<std::size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                                [](const Action* a) { return a != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
  std::size_t count = 0;
  for (const Element* element : elements) count += getNumberOfRunningActionsInTarget(element->target);
  return count;
}

void ActionManager::pauseTarget(Node* target) {
  // Without an element nothing is remembered: a later addAction goes by its own paused argument.
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  const Element* element = find(target);
  return element && element->paused;
}

void ActionManager::dropElementIfEmpty(Element* element) {
  bool empty =
      std::all_of(element->actions.begin(), element->actions.end(), [](const Action* a) { return !a; });
  if (!empty) return;
  element->removed = true;
  needsCompaction = true;
  // Outside a walk this may delete the element and release its target at once, so callers must not
  // touch the element afterwards.
  if (!walking) compact();
}

void ActionManager::update(float dt) {
  walking = true;
  // Elements and actions added during the walk sit past the counts taken here and wait
  // for the next frame.
  const std::size_t elementCount = elements.size();
  for (std::size_t e = 0; e < elementCount; ++e) {
    Element* element = elements[e];
    if (element->removed || element->paused) continue;
    // With three actions, a fourth added by the second one's step lies at index 3 and is not
    // reached in this pass.
    const std::size_t actionCount = element->actions.size();
    for (std::size_t i = 0; i < actionCount; ++i) {
      Action* action = element->actions[i];
      if (!action) continue;
      // Kept alive through its own step: a CallFunc may remove it (or its node).
      action->retain();
      action->step(dt);
      // The step may already have removed the action, leaving the slot empty; the comparison keeps
      // it from being removed again.
      if (element->actions[i] == action && action->isDone()) removeActionAt(*element, i);
      action->release();
      if (element->paused) break;  // the step paused its own target
    }
  }
  // Must be reset before the compact() below, which returns at once while walking is set.
  walking = false;
  for (Element* element : elements) {
    // Actions that finished in the walk were removed without dropElementIfEmpty, so elements they
    // left empty are marked here.
    if (std::all_of(element->actions.begin(), element->actions.end(), [](const Action* a) { return !a; })) {
      element->removed = true;
      needsCompaction = true;
    }
  }
  compact();
}

void ActionManager::compact() {
  if (walking || !needsCompaction) return;
  // Cleared before the work, so that a removal called back from a release below can ask for
  // another compaction.
  needsCompaction = false;
  std::vector<Element*> kept;
  kept.reserve(elements.size());
  std::vector<Element*> dropped;
  for (Element* element : elements) {
    std::erase(element->actions, nullptr);
    if (element->removed && element->actions.empty()) {
      dropped.push_back(element);
    } else {
      // An element that gained an action after being marked stays, and its mark is taken off.
      element->removed = false;
      kept.push_back(element);
    }
  }
  elements.swap(kept);
  // Released last: letting go of a target may destroy it, and its destructor calls back
  // into this manager.
  for (Element* element : dropped) {
    // Erased before the release, so a target's destructor that asks for its actions to be removed
    // finds no element and returns. The target pointer is saved first because the element is
    // deleted before the release.
    byTarget.erase(element->target);
    Node* target = element->target;
    delete element;
    target->release();
  }
}

}  // namespace engine
