/*
 * Holds the one shared SceneContext, built on the first get().
 */
#include "engine/scene/SceneContext.h"

namespace engine {

SceneContext& SceneContext::get() {
  static SceneContext context;
  return context;
}

}  // namespace engine
