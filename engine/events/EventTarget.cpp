#include "events/EventTarget.h"

#include "events/EventDispatcher.h"

namespace engine {

EventTarget::~EventTarget() {
  if (dispatcherWithListeners) dispatcherWithListeners->removeEventListenersForTarget(this);
}

}  // namespace engine
