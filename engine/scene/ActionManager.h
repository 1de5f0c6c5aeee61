#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node (one per Director; the Director steps it after the
// scheduler's updates and timers).
//
// Actions and their targets are retained while an action runs. Finished actions are
// stopped and dropped in the frame they finish. Actions may be added and removed from
// inside an action's step (a CallFunc removing its node): a removed action is not stepped
// again; an action added during the walk is first stepped in the next frame. Targets are
// stepped in the order their first action was added.
class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts the action on the target (the action must not be running already).
  void addAction(Action* action, Node* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  // The first action of the target with the tag.
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  std::size_t getNumberOfRunningActions() const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  // Steps every action of every unpaused target by dt.
  void update(float dt);

 private:
  struct Element {
    Node* target;                  // retained
    std::vector<Action*> actions;  // retained; null where removed during a walk
    bool paused = false;
    bool removed = false;  // every action removed during a walk
  };

  Element* find(const Node* target) const;
  void removeActionAt(Element& element, std::size_t index);
  void dropElementIfEmpty(Element* element);
  void compact();

  std::vector<Element*> elements;  // in order of arrival
  std::unordered_map<const Node*, Element*> byTarget;
  bool walking = false;
  bool needsCompaction = false;
};

}  // namespace engine
