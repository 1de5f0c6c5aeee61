#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/render/BlendFunc.h"

namespace engine {

// A particle effect as a particle designer describes it: how many particles, how they are
// emitted and how each one moves, grows, turns and changes colour over its life. Read from
// a property list (the keys are listed in docs/formats.md); values not given keep the
// defaults below. Angles are in degrees, times in seconds, sizes and distances in points.
struct ParticleConfig {
  enum class EmitterType { GRAVITY = 0, RADIUS = 1 };

  // A value and how far each particle may differ from it, uniformly in [value − variance, value + variance].
  struct Ranged {
    float value = 0;
    float variance = 0;
  };
  struct RangedColor {
    Color4F value{1, 1, 1, 1};
    Color4F variance{0, 0, 0, 0};
  };

  // The size at the end of life that means "the same as at the start".
  static constexpr float SIZE_EQUAL_TO_START = -1;
  // Emission that never ends.
  static constexpr float DURATION_INFINITY = -1;

  int maxParticles = 0;
  float duration = DURATION_INFINITY;
  // Particles per second; when a file gives none, maxParticles / particleLifespan.
  float emissionRate = 0;
  EmitterType emitterType = EmitterType::GRAVITY;

  Ranged life;
  Ranged angle;
  Vec2 sourcePosition;
  Vec2 sourcePositionVariance;
  Ranged startSize;
  Ranged finishSize{SIZE_EQUAL_TO_START, 0};
  Ranged rotationStart;
  Ranged rotationEnd;
  RangedColor startColor;
  RangedColor finishColor;

  // Gravity emitters: particles fly off at `speed` and accelerate.
  Vec2 gravity;
  Ranged speed;
  Ranged radialAcceleration;
  Ranged tangentialAcceleration;
  // The particle turns to face its direction of flight.
  bool rotationIsDir = false;

  // Radius emitters: particles circle the source, from maxRadius in to minRadius.
  Ranged maxRadius;
  Ranged minRadius;
  Ranged rotatePerSecond;

  BlendFunc blend = BlendFunc::ADDITIVE;

  // The picture: a file relative to the property list's folder, or the picture itself
  // (textureImageData: base64 of a gzip'd or plain PNG), used when the file is missing.
  std::string textureFileName;
  std::string textureImageData;

  // Reads the keys of a particle property list. False, with the problem described, when
  // the dictionary is no particle effect (no maxParticles, or an unknown emitterType).
  static bool fromValueMap(const ValueMap& map, ParticleConfig& config, std::string& problem);
};

}  // namespace engine
