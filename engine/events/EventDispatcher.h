#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine {

class EventTarget;

// Hands events to listeners (one dispatcher per Director).
//
// Order: listeners with a fixed priority below 0 first (lowest first), then the listeners
// attached to nodes, front-most node first (the node drawn last hears first), then fixed
// priorities above 0. Ties keep the order of registration. A listener whose node is not in
// the running scene is paused. Event::stopPropagation ends the walk.
//
// Listeners may be added and removed from inside callbacks: additions take part from the
// next event on, removals take effect at once (a removed listener is not called again) and
// the list is compacted after the walk.
//
// Touch input arrives through handleTouch… (window coordinates already converted to design
// points), keys through handleKey, the wheel through handleMouseScroll; all are ignored while input is
// blocked (transitions).
class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Attaches the listener to a node (pass the node: Node is an EventTarget). The listener
  // lives as long as the node does, unless removed earlier.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, EventTarget* node);
  // Priority 0 is reserved for scene graph listeners.
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  // A custom-event listener with fixed priority 1; returns it (retained by the dispatcher).
  EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                              std::function<void(EventCustom*)> callback);

  void removeEventListener(EventListener* listener);
  // Every listener attached to the node.
  void removeEventListenersForTarget(EventTarget* node);
  void removeCustomEventListeners(const std::string& eventName);
  void removeEventListenersForType(EventListener::Type type);
  void removeAllEventListeners();

  void dispatchEvent(Event* event);
  void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

  // Input from the window (the Application) or from tests. Touch ids are the pointer ids.
  void handleTouchBegan(int id, Vec2 location);
  void handleTouchMoved(int id, Vec2 location);
  void handleTouchEnded(int id, Vec2 location);
  void handleTouchCancelled(int id, Vec2 location);
  void handleKey(EventKeyboard::KeyCode keyCode, bool isPressed, bool fromController = false);
  // The mouse wheel, with the pointer at `location` (design points).
  void handleMouseScroll(Vec2 location, float scrollX, float scrollY);

  // While blocked (during a scene transition), touches and keys are dropped; touches in
  // progress are cancelled. Custom events still go through.
  void setInputBlocked(bool blocked);
  bool isInputBlocked() const { return inputBlocked; }

  // What the player last pressed with, for the words the game shows ("tap", "click",
  // "press"): the window's input translation says so at every touch, click and key press.
  enum class InputSource { TOUCH, MOUSE, KEYS };
  void setLastInputSource(InputSource value) { lastInputSource = value; }
  InputSource getLastInputSource() const { return lastInputSource; }

  // A master switch: when disabled nothing at all is dispatched.
  void setEnabled(bool value) { enabled = value; }
  bool isEnabled() const { return enabled; }

  std::size_t getListenerCount() const;

 private:
  void addListener(EventListener* listener);
  void detachFromTarget(EventListener* listener);
  std::vector<EventListener*> orderedListeners(EventListener::Type type) const;
  void dispatchTouch(EventTouch::EventCode code, int id, Vec2 location);
  void dispatchTouchToListeners(EventTouch& event);
  void dispatchKeyboard(EventKeyboard& event);
  void dispatchMouse(EventMouse& event);
  void dispatchCustom(EventCustom& event);
  void compactAfterWalk();
  bool isPaused(const EventListener* listener) const;
  void cancelActiveTouches();

  std::vector<RefPtr<EventListener>> listeners;
  unsigned long long nextArrival = 1;
  int walkDepth = 0;  // > 0 while dispatching (dispatches may nest)
  bool needsCompaction = false;
  bool inputBlocked = false;
  bool enabled = true;
  InputSource lastInputSource = InputSource::TOUCH;
  std::map<int, RefPtr<Touch>> activeTouches;
};

}  // namespace engine
