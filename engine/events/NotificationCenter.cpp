#include "engine/events/NotificationCenter.h"

#include <algorithm>
#include <memory>

namespace engine {

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
  return std::any_of(observers.begin(), observers.end(), [&](const Observer& observer) {
    return !observer.removed && observer.target == target && observer.name == name;
  });
}

void NotificationCenter::addObserver(Ref* target, std::function<void(Ref*)> callback,
                                     const std::string& name) {
  // Entries marked as removed do not count, so a callback can remove an observer and add it again
  // at the end.
  if (hasObserver(target, name)) return;
  observers.push_back(Observer{target, name, std::move(callback)});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
  for (Observer& observer : observers) {
    if (!observer.removed && observer.target == target && observer.name == name) observer.removed = true;
  }
  compact();
}

int NotificationCenter::removeAllObservers(Ref* target) {
  int count = 0;
  for (Observer& observer : observers) {
    if (!observer.removed && observer.target == target) {
      observer.removed = true;
      ++count;
    }
  }
  compact();
  return count;
}

void NotificationCenter::postNotification(const std::string& name, Ref* sender) {
  // Posts may nest: when a callback posts again the depth goes 1, 2, 1, and entries are erased
  // only back at 0.
  ++postDepth;
  // Walk by index over the observers present at the start: ones added meanwhile wait for
  // the next post, and the vector may grow (and move) while callbacks run.
  std::size_t count = observers.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (observers[i].removed || observers[i].name != name) continue;
    // A copy: the callback may remove its own observer.
    std::function<void(Ref*)> callback = observers[i].callback;
    callback(sender);
  }
  --postDepth;
  compact();
}

void NotificationCenter::compact() {
  // Erasing mid-walk would shift entries down: with A, B, C and A removed at index 0, index 1
  // would be C and B would be skipped.
  if (postDepth > 0) return;
  observers.erase(
      std::remove_if(observers.begin(), observers.end(), [](const Observer& o) { return o.removed; }),
      observers.end());
}

}  // namespace engine
