/*
 * Creates autoreleased touches; all three locations start equal, so getDelta begins at zero.
 */
#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(int id, Vec2 location) {
  auto* touch = new Touch(id, location);
  touch->autorelease();
  return touch;
}

}  // namespace engine
