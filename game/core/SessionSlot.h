#pragma once

#include <functional>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

// Where the game session keeps its one instance of a service (the profile, the texts, the
// running level…). The instance is made on first use and deleted by `reset` or by the end of
// the slot, so the next use makes a fresh one; a reference-counted service is released
// instead, and goes when its last holder lets go.
//
// The newest slot of a type that is still alive is that service's current slot: it is the
// one entry point, `SessionSlot<T>::current()`, for code that is not handed the service
// (the rules' `getInstance` shims, the host's callbacks). A test replaces a service by
// making a session, or a slot, of its own; slots end in the reverse order they were made.
template <typename T>
class SessionSlot {
 public:
  SessionSlot() : previous(active) { active = this; }
  ~SessionSlot() {
    reset();
    ENGINE_ASSERT(active == this, "sessions end in the reverse order they began");
    active = previous;
  }
  SessionSlot(const SessionSlot&) = delete;
  SessionSlot& operator=(const SessionSlot&) = delete;

  // The instance, made now if there is none.
  T* get() {
    if (!instance) instance = maker ? maker() : makeAlone();
    return instance;
  }
  // A service that needs others of its session is made with them: `T(services...)`. The
  // slots handed over must still be there whenever the instance uses them.
  template <typename... Slots>
  void makeWith(Slots&... slots) {
    maker = [&slots...] { return new T(slots...); };
  }
  T* operator->() { return get(); }
  T& operator*() { return *get(); }
  bool has() const { return instance != nullptr; }
  // Deletes (or releases) the instance; the next get makes a new one.
  void reset() {
    T* gone = instance;
    instance = nullptr;
    if (!gone) return;
    if constexpr (std::is_base_of_v<engine::Ref, T>) {
      gone->release();
    } else {
      delete gone;
    }
  }

  // The slot of the running session. Asking for a service outside any session is a
  // programmer error.
  static SessionSlot& current() {
    ENGINE_ASSERT(active != nullptr, "no game session holds this service");
    return *active;
  }
  static bool hasCurrent() { return active != nullptr; }

 private:
  // A service that needs no other is made on its own; one that needs others has no
  // default, so a session that forgot its `makeWith` stops here.
  static T* makeAlone() {
    if constexpr (requires { new T(); }) {
      return new T();
    } else {
      ENGINE_ASSERT(false, "this service is made with the services it needs: makeWith");
      return nullptr;
    }
  }

  T* instance = nullptr;
  std::function<T*()> maker;
  SessionSlot* previous;
  static inline SessionSlot* active = nullptr;
};
