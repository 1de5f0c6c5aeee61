#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A node that emits and draws textured particles, configured by a particle designer's
// property list (ParticleConfig). It simulates in its per-frame update (scheduled while it
// runs) and draws all its particles as one batch of quads.
//
// Position types say what the particles move with once emitted:
// - FREE: they stay where they were emitted in the world (smoke trailing a moving rocket);
// - RELATIVE: they move with the emitter's parent but not with the emitter itself;
// - GROUPED: they move with the emitter.
//
// Each system draws its variances from its own random generator, so effects never change
// the game's shared random sequence (and a seeded system repeats exactly).
class ParticleSystem : public Node {
 public:
  enum class PositionType { FREE, RELATIVE, GROUPED };
  static constexpr float DURATION_INFINITY = ParticleConfig::DURATION_INFINITY;

  // From a property-list file (resolved by FileUtils); none, with a "CONTENT: <file>: …"
  // line, when it is missing or no particle effect.
  [[nodiscard]] static ParticleSystem* create(const std::string& plistFile);
  // From a configuration, drawing `texture` (none: the renderer's white texture).
  [[nodiscard]] static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture);

  [[nodiscard]] bool initWithFile(const std::string& plistFile);
  // `folder` is where textureFileName is looked up (the property list's folder).
  [[nodiscard]] bool initWithDictionary(const ValueMap& dictionary, const std::string& folder,
                                        const std::string& fileForLogs);
  [[nodiscard]] bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

  // --- emission ---
  // Stops emitting; living particles play out.
  void stopSystem();
  // Starts emitting afresh and drops every living particle.
  void resetSystem();
  // Emitting (false once the duration has passed or after stopSystem).
  bool isActive() const { return active; }
  // When set, the system removes itself from its parent once it has stopped and its last
  // particle has died.
  void setAutoRemoveOnFinish(bool value) { autoRemoveOnFinish = value; }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish; }
  // Seconds of emission; DURATION_INFINITY (−1) for ever.
  void setDuration(float seconds) { config.duration = seconds; }
  float getDuration() const { return config.duration; }
  void setEmissionRate(float perSecond) { config.emissionRate = perSecond; }
  float getEmissionRate() const { return config.emissionRate; }
  // The most particles alive at once; changing it drops the living ones.
  void setTotalParticles(int count);
  int getTotalParticles() const { return config.maxParticles; }
  int getParticleCount() const { return static_cast<int>(particles.size()); }

  void setPositionType(PositionType type) { positionType = type; }
  PositionType getPositionType() const { return positionType; }
  void setSourcePosition(const Vec2& position) { config.sourcePosition = position; }
  const Vec2& getSourcePosition() const { return config.sourcePosition; }
  void setPosVar(const Vec2& variance) { config.sourcePositionVariance = variance; }
  void setGravity(const Vec2& gravity) { config.gravity = gravity; }
  const Vec2& getGravity() const { return config.gravity; }

  const ParticleConfig& getConfig() const { return config; }
  void setRandomSeed(std::uint32_t seed) { randomState = seed ? seed : 1; }

  // The blend function as the file gives it (straight-alpha factors); the premultiplied
  // equivalent is what draws.
  void setBlendFunc(const BlendFunc& blend);
  const BlendFunc& getBlendFunc() const { return config.blend; }
  void setTexture(Texture2D* value);
  Texture2D* getTexture() const { return texture.get(); }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ParticleSystem() = default;

 private:
  struct Particle {
    Vec2 position;  // relative to startPosition
    Vec2 startPosition;
    Color4F color;
    Color4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;
    // Gravity emitters.
    Vec2 direction;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;
    // Radius emitters.
    float angle = 0;
    float degreesPerSecond = 0;
    float radius = 0;
    float deltaRadius = 0;
  };

  // Uniform in [-1, 1).
  float randomMinus1To1();
  void emitParticle(const Vec2& emitterPosition);
  Vec2 emitterPosition() const;
  void updateDrawBlend();

  ParticleConfig config;
  RefPtr<Texture2D> texture;
  std::vector<Particle> particles;
  std::vector<Vertex> vertices;        // reused every frame
  std::vector<std::uint16_t> indices;  // the quad pattern for maxParticles quads
  PositionType positionType = PositionType::FREE;
  BlendFunc drawBlend = BlendFunc::ADDITIVE;
  bool active = true;
  bool autoRemoveOnFinish = false;
  float elapsed = 0;
  float emitCounter = 0;
  std::uint32_t randomState = 1;
};

// The name other code knows the quad-drawing particle system by.
using ParticleSystemQuad = ParticleSystem;

}  // namespace engine
