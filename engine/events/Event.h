#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class EventTarget;
class Touch;

// Something that happened, handed to the listeners of its kind in priority order.
class Event : public Ref {
 public:
  enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };

  Type getType() const { return type; }
  // No listener after the current one receives this event.
  void stopPropagation() { stopped = true; }
  bool isStopped() const { return stopped; }
  // The node of the listener being called (none for fixed-priority listeners). Cast it to
  // Node*: scene graph listeners are always attached to nodes.
  EventTarget* getCurrentTarget() const { return currentTarget; }

  // Used by the dispatcher.
  void setCurrentTarget(EventTarget* target) { currentTarget = target; }
  void resetPropagation() { stopped = false; }

 protected:
  explicit Event(Type type) : type(type) {}

 private:
  Type type;
  bool stopped = false;
  EventTarget* currentTarget = nullptr;
};

// A touch began, moved, ended or was cancelled.
class EventTouch : public Event {
 public:
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

  EventTouch(EventCode code, Touch* touch) : Event(Type::TOUCH), code(code), touch(touch) {}

  EventCode getEventCode() const { return code; }
  // The touch; owned by the dispatcher, valid during the dispatch.
  Touch* getTouch() const { return touch; }

 private:
  EventCode code;
  Touch* touch;
};

// The mouse wheel turned while the pointer was at `location` (design points). Positive y
// is a turn away from the player (up), positive x a push to the right.
class EventMouse : public Event {
 public:
  EventMouse(Vec2 location, float scrollX, float scrollY)
      : Event(Type::MOUSE), location(location), scrollX(scrollX), scrollY(scrollY) {}

  Vec2 getLocation() const { return location; }
  float getScrollX() const { return scrollX; }
  float getScrollY() const { return scrollY; }

 private:
  Vec2 location;
  float scrollX;
  float scrollY;
};

// A named event carrying an optional pointer chosen by its sender.
class EventCustom : public Event {
 public:
  explicit EventCustom(std::string eventName, void* userData = nullptr)
      : Event(Type::CUSTOM), eventName(std::move(eventName)), userData(userData) {}

  const std::string& getEventName() const { return eventName; }
  void* getUserData() const { return userData; }
  void setUserData(void* value) { userData = value; }

 private:
  std::string eventName;
  void* userData;
};

}  // namespace engine
