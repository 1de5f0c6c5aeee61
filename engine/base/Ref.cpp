/*
 * Counts references and deletes an object when its count reaches zero; the pool keeps references
 * to be released later, in the order they were added.
 */
#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
  ENGINE_ASSERT(referenceCount > 0, "retain of a deleted object");
  ++referenceCount;
}

void Ref::release() {
  ENGINE_ASSERT(referenceCount > 0, "release of a deleted object");
  if (--referenceCount == 0) {
    delete this;
  }
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance().addObject(this);
  return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
  static AutoreleasePool pool;
  return pool;
}

// Takes over a reference without retaining, so an object added twice is released twice.
void AutoreleasePool::addObject(Ref* object) { objects.push_back(object); }

void AutoreleasePool::clear() {
  std::vector<Ref*> releasing;
  // A destructor may autorelease further objects; after the swap they land in the other vector,
  // not the one being walked.
  releasing.swap(objects);
  for (Ref* object : releasing) {
    object->release();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace engine
