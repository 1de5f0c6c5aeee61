#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventKeyboard.h"

namespace engine {

class Event;
class EventCustom;
class EventMouse;
class EventTarget;
class Touch;

// Base of the listeners. A listener is registered with one dispatcher at a time, either
// attached to a node (scene graph priority) or with a fixed priority.
class EventListener : public Ref {
 public:
  enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, MOUSE, CUSTOM };

  Type getType() const { return type; }
  // A disabled listener hears nothing (it stays registered).
  void setEnabled(bool value) { enabled = value; }
  bool isEnabled() const { return enabled; }
  // Whether the listener has the callbacks it needs to be registered.
  virtual bool checkAvailable() const = 0;

  // Set by the dispatcher.
  EventTarget* getSceneGraphTarget() const { return sceneGraphTarget; }
  int getFixedPriority() const { return fixedPriority; }
  bool isRegistered() const { return registered; }

 protected:
  explicit EventListener(Type type) : type(type) {}

 private:
  friend class EventDispatcher;
  Type type;
  bool enabled = true;
  bool registered = false;
  bool removed = false;  // removed during a dispatch, dropped after it
  EventTarget* sceneGraphTarget = nullptr;
  int fixedPriority = 0;
  unsigned long long arrival = 0;  // registration order, to keep ties stable
};

// Single-touch listener: one touch at a time. onTouchBegan returns true to claim the
// touch; the moves, the end and the cancel of a claimed touch go only to the claiming
// listener. When swallowing, a claimed touch reaches no listener after this one.
class EventListenerTouchOneByOne : public EventListener {
 public:
  [[nodiscard]] static EventListenerTouchOneByOne* create();

  void setSwallowTouches(bool value) { swallowTouches = value; }
  bool isSwallowTouches() const { return swallowTouches; }
  bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
  // Whether this listener claimed the touch (its onTouchBegan returned true) and it has not ended.
  bool hasClaimedTouch(int id) const;

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
  bool swallowTouches = false;
  std::vector<int> claimedTouches;  // ids of the touches this listener claimed
};

class EventListenerKeyboard : public EventListener {
 public:
  [[nodiscard]] static EventListenerKeyboard* create();

  bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

// Hears the mouse wheel (the desktop's; touch screens have none).
class EventListenerMouse : public EventListener {
 public:
  [[nodiscard]] static EventListenerMouse* create();
  bool checkAvailable() const override { return static_cast<bool>(onMouseScroll); }
  std::function<void(EventMouse*)> onMouseScroll;

 private:
  EventListenerMouse() : EventListener(Type::MOUSE) {}
};

// Hears the custom events of one name.
class EventListenerCustom : public EventListener {
 public:
  [[nodiscard]] static EventListenerCustom* create(const std::string& eventName,
                                                   std::function<void(EventCustom*)> callback);

  const std::string& getEventName() const { return eventName; }
  bool checkAvailable() const override { return static_cast<bool>(callback); }
  void invoke(EventCustom* event) const { callback(event); }

 private:
  EventListenerCustom(std::string eventName, std::function<void(EventCustom*)> callback)
      : EventListener(Type::CUSTOM), eventName(std::move(eventName)), callback(std::move(callback)) {}
  std::string eventName;
  std::function<void(EventCustom*)> callback;
};

}  // namespace engine
