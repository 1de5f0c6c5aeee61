#include "game/content/ParticleManager.h"

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "game/core/CameraMasks.h"

ParticleManager* ParticleManager::getInstance() { return SessionSlot<ParticleManager>::current().get(); }

void ParticleManager::destroyInstance() { SessionSlot<ParticleManager>::current().reset(); }

engine::ParticleSystem* ParticleManager::createParticle(const engine::Vec2& position, engine::Node* parent,
                                                        const std::string& file) {
  ENGINE_ASSERT(parent, "a particle effect needs a parent node");
  engine::ParticleSystem* particle = engine::ParticleSystem::create(file);
  if (!particle) {
    // The engine has logged the file. Callers go on configuring what they get back, so they
    // get an effect without particles that ends on its first frame and removes itself.
    engine::ParticleConfig nothing;
    nothing.duration = 0;
    particle = engine::ParticleSystem::createWithConfig(nothing, nullptr);
  }
  particle->setPosition(position);
  particle->setAutoRemoveOnFinish(true);
  parent->addChild(particle, kParticleZOrder);
  particle->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
  particle->setCameraMask(kWorldCameraMask, true);
  return particle;
}
