/*
 * Turns the key/value dictionary of a particle property list into a ParticleConfig. fromValueMap
 * fills a local config through small readers that fall back to a default when a key is missing,
 * refuses values it cannot use, and works out an emission rate when none is given. The caller's
 * config is written only after the last check, so a failed read leaves it as it was.
 */
#include "engine/particles/ParticleConfig.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The fallback stands in only for a missing key; a key that is present goes through asFloat,
// whatever it holds.
float number(const ValueMap& map, const char* key, float fallback) {
  auto found = map.find(key);
  return found == map.end() ? fallback : found->second.asFloat();
}

// Value and variance fall back separately, so a file may give one without the other.
ParticleConfig::Ranged ranged(const ValueMap& map, const std::string& key, const std::string& varianceKey,
                              ParticleConfig::Ranged fallback) {
  return {number(map, key.c_str(), fallback.value), number(map, varianceKey.c_str(), fallback.variance)};
}

// Builds four keys from the prefix: "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha. A channel without a key keeps its own fallback.
Color4F color(const ValueMap& map, const std::string& prefix, Color4F fallback) {
  return {number(map, (prefix + "Red").c_str(), fallback.r),
          number(map, (prefix + "Green").c_str(), fallback.g),
          number(map, (prefix + "Blue").c_str(), fallback.b),
          number(map, (prefix + "Alpha").c_str(), fallback.a)};
}

// A number that must be whole (an emitter type, a GL enum): its value, or -1 when it is
// fractional, negative, too large or not a number, which converting would leave undefined.
long wholeNumber(const ValueMap& map, const char* key, float fallback) {
  const float value = number(map, key, fallback);
  // The range test is negated so that NaN, which fails every comparison, is refused too. 16777216
  // is 2^24, up to which a float holds every whole number exactly. So 1 gives 1, while 1.5 and -3
  // give -1.
  if (!(value >= 0 && value <= 16777216.0f) || value != std::floor(value)) return -1;
  return static_cast<long>(value);
}

// Blend factors arrive as GL enums; only the ones GLES2 blending accepts are taken. The
// enums are unsigned and compared as longs: where a long has 32 bits (WebAssembly) the
// comparison would otherwise be an unsigned one.
bool isBlendFactor(long factor) {
  auto is = [factor](std::uint32_t value) { return factor == static_cast<long>(value); };
  return is(gl::ZERO) || is(gl::ONE) ||
         (factor >= static_cast<long>(gl::SRC_COLOR) && factor <= static_cast<long>(gl::ONE_MINUS_DST_COLOR));
}

}  // namespace

// Besides a missing maxParticles and an unknown emitterType, a negative maxParticles and unusable
// blend factors also fail the read. `problem` is written only on failure.
bool ParticleConfig::fromValueMap(const ValueMap& map, ParticleConfig& config, std::string& problem) {
  ParticleConfig read;
  auto max = map.find("maxParticles");
  if (max == map.end()) {
    problem = "no maxParticles: not a particle effect";
    return false;
  }
  read.maxParticles = max->second.asInt();
  if (read.maxParticles < 0) {
    problem = "maxParticles is negative";
    return false;
  }

  // A missing emitterType means gravity. A malformed one arrives as -1 and is refused below, so
  // the cast to EmitterType only sees 0 or 1.
  const long type = wholeNumber(map, "emitterType", 0);
  if (type != 0 && type != 1) {
    problem = "emitterType " + std::to_string(type) + " is neither 0 (gravity) nor 1 (radius)";
    return false;
  }
  read.emitterType = static_cast<EmitterType>(type);

  read.duration = number(map, "duration", DURATION_INFINITY);
  read.life = ranged(map, "particleLifespan", "particleLifespanVariance", read.life);
  read.angle = ranged(map, "angle", "angleVariance", read.angle);
  read.sourcePosition = Vec2(number(map, "sourcePositionx", 0), number(map, "sourcePositiony", 0));
  read.sourcePositionVariance =
      Vec2(number(map, "sourcePositionVariancex", 0), number(map, "sourcePositionVariancey", 0));
  read.startSize = ranged(map, "startParticleSize", "startParticleSizeVariance", read.startSize);
  read.finishSize = ranged(map, "finishParticleSize", "finishParticleSizeVariance", read.finishSize);
  read.rotationStart = ranged(map, "rotationStart", "rotationStartVariance", read.rotationStart);
  read.rotationEnd = ranged(map, "rotationEnd", "rotationEndVariance", read.rotationEnd);
  read.startColor.value = color(map, "startColor", read.startColor.value);
  read.startColor.variance = color(map, "startColorVariance", read.startColor.variance);
  read.finishColor.value = color(map, "finishColor", read.finishColor.value);
  read.finishColor.variance = color(map, "finishColorVariance", read.finishColor.variance);

  read.gravity = Vec2(number(map, "gravityx", 0), number(map, "gravityy", 0));
  read.speed = ranged(map, "speed", "speedVariance", read.speed);
  read.radialAcceleration = ranged(map, "radialAcceleration", "radialAccelVariance", read.radialAcceleration);
  read.tangentialAcceleration =
      ranged(map, "tangentialAcceleration", "tangentialAccelVariance", read.tangentialAcceleration);
  read.rotationIsDir = number(map, "rotationIsDir", 0) != 0;

  read.maxRadius = ranged(map, "maxRadius", "maxRadiusVariance", read.maxRadius);
  read.minRadius = ranged(map, "minRadius", "minRadiusVariance", read.minRadius);
  read.rotatePerSecond = ranged(map, "rotatePerSecond", "rotatePerSecondVariance", read.rotatePerSecond);

  // The default factors pass through float unharmed, as GL enums are far below 2^24. A malformed
  // factor becomes -1, which isBlendFactor refuses, so the casts to unsigned below never see a
  // negative number.
  const long source = wholeNumber(map, "blendFuncSource", static_cast<float>(read.blend.src));
  const long destination = wholeNumber(map, "blendFuncDestination", static_cast<float>(read.blend.dst));
  if (!isBlendFactor(source) || !isBlendFactor(destination)) {
    problem = "blendFuncSource/blendFuncDestination " + std::to_string(source) + "/" +
              std::to_string(destination) + " are not GL blend factors";
    return false;
  }
  read.blend = BlendFunc{static_cast<std::uint32_t>(source), static_cast<std::uint32_t>(destination)};

  // Without a rate of its own, an emitter keeps maxParticles alive at any time.
  float life = read.life.value;
  // With maxParticles 100 and a lifespan of 2 seconds this gives 50 particles per second. A
  // lifespan of 0 gives rate 0 instead of a division by zero, and the system then emits nothing
  // unless the file names a rate.
  read.emissionRate =
      number(map, "emissionRate", life > 0 ? static_cast<float>(read.maxParticles) / life : 0.0f);
  if (read.emissionRate < 0) read.emissionRate = 0;

  if (auto file = map.find("textureFileName"); file != map.end())
    read.textureFileName = file->second.asString();
  if (auto data = map.find("textureImageData"); data != map.end())
    read.textureImageData = data->second.asString();

  config = std::move(read);
  return true;
}

}  // namespace engine
