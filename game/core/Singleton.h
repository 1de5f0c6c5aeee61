#pragma once

// One lazily created instance per type, living until `destroyInstance` or the end of the
// process. Used for the animation-pack loader, the host bridge and the running level.
template <typename T>
class Singleton {
 public:
  static T* getInstance() {
    if (!instance) instance = new T();
    return instance;
  }
  // Deletes the instance; the next getInstance creates a fresh one.
  static void destroyInstance() {
    delete instance;
    instance = nullptr;
  }
  static bool hasInstance() { return instance != nullptr; }

 private:
  static inline T* instance = nullptr;
};
