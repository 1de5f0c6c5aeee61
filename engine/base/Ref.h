#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Base of every reference-counted engine object. An object starts with one reference,
// owned by whoever created it; `autorelease` hands that reference to the pool, which
// drops it after the current frame. Holders that keep an object beyond the frame retain it
// (RefPtr, Vector, a node's children).
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  // Drops one reference; the object deletes itself when the last one goes.
  void release();
  // Puts the creator's reference into the autorelease pool; returns this.
  Ref* autorelease();
  unsigned getReferenceCount() const { return referenceCount; }

 protected:
  Ref() = default;

 private:
  unsigned referenceCount = 1;
};

// The last step of a create(): the new `object` (still holding its creator's reference) goes
// to the autorelease pool when its init succeeded; otherwise it is dropped and the create
// gives none.
template <typename T>
T* autoreleasedIfInitialised(T* object, bool initialised) {
  if (!initialised) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

// The pool of references released at the end of every frame (the Director drains it
// after drawing). Tests may drain it themselves with `clear`.
class AutoreleasePool {
 public:
  static AutoreleasePool& getInstance();

  void addObject(Ref* object);
  // Releases every pooled reference. Objects autoreleased while draining stay for the next drain.
  void clear();
  bool contains(const Ref* object) const;
  std::size_t size() const { return objects.size(); }

 private:
  AutoreleasePool() = default;
  std::vector<Ref*> objects;
};

}  // namespace engine
