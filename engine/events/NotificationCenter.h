#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications without payload, between objects that do not know each other (a
// singleton). An observer is identified by its target and the name; the target is not
// retained, so an observer must be removed before its target goes. The Director owns the
// game's one.
class NotificationCenter {
 public:
  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // Calls `callback` whenever `name` is posted. The same target and name twice register once.
  void addObserver(Ref* target, std::function<void(Ref* sender)> callback, const std::string& name);
  void removeObserver(Ref* target, const std::string& name);
  // Every observer of the target; returns how many were removed.
  int removeAllObservers(Ref* target);
  // Calls the observers of `name` in order of registration. Observers added while posting
  // are called from the next post on; removed ones are not called any more.
  void postNotification(const std::string& name, Ref* sender = nullptr);

  bool hasObserver(Ref* target, const std::string& name) const;

 private:
  struct Observer {
    Ref* target;
    std::string name;
    std::function<void(Ref*)> callback;
    bool removed = false;
  };

  void compact();

  std::vector<Observer> observers;
  int postDepth = 0;
};

}  // namespace engine
