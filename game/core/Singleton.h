#pragma once

#include "game/core/SessionSlot.h"

// The instance of T held by the current game session, made on first use; `destroyInstance`
// deletes it and the next getInstance makes a fresh one. Used for the animation-pack loader,
// the host bridge and the running level by code that is not handed them.
template <typename T>
class Singleton {
 public:
  static T* getInstance() { return SessionSlot<T>::current().get(); }
  static void destroyInstance() { SessionSlot<T>::current().reset(); }
  static bool hasInstance() { return SessionSlot<T>::hasCurrent() && SessionSlot<T>::current().has(); }
};
