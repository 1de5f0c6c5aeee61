/*
 * Loads the input as an animation pack file within a fresh engine session.
 */
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "game/content/AnimatePacker3.h"
#include "game/core/SessionSlot.h"

namespace fuzz {

int animationPack(const std::uint8_t* data, std::size_t size) {
  prepareProcess();
  EngineSession session;
  // Declared after the session, so it is destroyed first, before the Director is purged.
  SessionSlot<AnimatePacker3> animations;
  const std::string path = writeScratch("pack.xml", data, size);
  animations->loadAnimations(path.c_str());
  return 0;
}

}  // namespace fuzz
