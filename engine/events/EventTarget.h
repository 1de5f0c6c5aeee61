#pragma once

#include <cstdint>

namespace engine {

class EventDispatcher;

// What the event dispatcher needs to know of a node that listeners are attached to
// (addEventListenerWithSceneGraphPriority): whether it is in the running scene, and its
// place in the scene graph, so that the front-most node (the one drawn last) hears first.
// Node implements it; the events module knows nothing else of nodes.
//
// Listeners live and die with their node: when it is destroyed, its listeners are removed
// from the dispatcher.
class EventTarget {
 public:
  EventTarget(const EventTarget&) = delete;
  EventTarget& operator=(const EventTarget&) = delete;

  // Listeners attached to a target that is not running are paused.
  virtual bool isEventTargetRunning() const = 0;
  // The parent in the scene graph, or none for the root.
  virtual EventTarget* getEventTargetParent() const = 0;
  // The local z-order, and the order of arrival among siblings of the same z-order: together
  // with the parent they give the drawing order (children with z < 0 before their parent,
  // the others after it).
  virtual int getEventTargetZOrder() const = 0;
  virtual std::uint32_t getEventTargetArrival() const = 0;

 protected:
  EventTarget() = default;
  // Removes the listeners still attached to this target.
  ~EventTarget();

 private:
  friend class EventDispatcher;
  EventDispatcher* dispatcherWithListeners = nullptr;  // set while listeners are attached
};

}  // namespace engine
