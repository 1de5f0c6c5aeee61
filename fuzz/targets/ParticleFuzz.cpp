/*
 * Loads the input as a particle file and, if a system results, runs it for three frames of 0.25
 * seconds; a null result simply ends the run.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

int particle(const std::uint8_t* data, std::size_t size) {
  prepareProcess();
  EngineSession session;
  const std::string path = writeScratch("effect.plist", data, size);
  if (engine::ParticleSystem* system = engine::ParticleSystem::create(path)) {
    session.getScene()->addChild(system);
    session.step(3, 0.25f);
  }
  return 0;
}

}  // namespace fuzz
