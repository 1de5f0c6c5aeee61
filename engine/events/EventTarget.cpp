/*
 * Unregisters a target's remaining listeners from their dispatcher when the target is destroyed.
 */
#include "engine/events/EventTarget.h"

#include "engine/events/EventDispatcher.h"

namespace engine {

EventTarget::~EventTarget() {
  if (dispatcherWithListeners) dispatcherWithListeners->removeEventListenersForTarget(this);
}

}  // namespace engine
