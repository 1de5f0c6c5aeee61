/*
 * Writes the input to a scratch file, because loadAnimations takes a path, and loads it through
 * the shared packer.
 */
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "game/content/AnimatePacker3.h"
#include "game/core/Singleton.h"

namespace fuzz {

int animationPack(const std::uint8_t* data, std::size_t size) {
  prepareProcess();
  EngineSession session;
  const std::string path = writeScratch("pack.xml", data, size);
  Singleton<AnimatePacker3>::getInstance()->loadAnimations(path.c_str());
  return 0;
}

}  // namespace fuzz
