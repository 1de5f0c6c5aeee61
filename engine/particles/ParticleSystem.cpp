/*
 * Runs a particle effect: loads its description and picture, emits particles over time, moves them
 * and draws each as a textured quad. The create functions lead through the init functions to
 * initWithConfig, which sizes the buffers and asks for updates. Each update then emits, ages and
 * moves particles, and draw turns the living ones into vertices. They share `particles`, which
 * must not outgrow config.maxParticles because the vertex and index buffers are sized by it.
 * Random variance is drawn once, at emission; after that a particle changes by its stored rates.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Angles.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

// Quads are indexed with 16 bits: four corners each.
constexpr int MOST_PARTICLES = std::numeric_limits<std::uint16_t>::max() / 4;

// Keeps the trailing slash, so a file name can be appended directly: "fx/fire.plist" gives "fx/".
// A path without a slash gives an empty string, which also appends correctly.
std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

[[nodiscard]] Texture2D* loadPicture(TextureCache* cache, const std::string& fullPath) {
  if (cache) return cache->addImage(fullPath);
  return Texture2D::createWithImageFile(fullPath);
}

std::uint8_t toByte(float value) {
  // Written so that a colour that is not a number gives 0, not an undefined conversion.
  value = value > 0 ? std::min(value, 1.0f) : 0.0f;
  // Adding 0.5 rounds to the nearest byte instead of down: 0.5 becomes 127.5 + 0.5 = 128.
  return static_cast<std::uint8_t>(value * 255.0f + 0.5f);
}

Color4F clamped(const Color4F& c) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

// A system that fails to initialise is deleted directly, as it has not been handed to the
// autorelease pool yet. One that succeeds is autoreleased, so the caller must retain it or add it
// to a parent to keep it.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  auto* system = new ParticleSystem();
  if (!system->initWithFile(plistFile)) {
    delete system;
    return nullptr;
  }
  system->autorelease();
  return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
  auto* system = new ParticleSystem();
  if (!system->initWithConfig(config, texture)) {
    delete system;
    return nullptr;
  }
  system->autorelease();
  return system;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
  FileUtils* files = getSceneContext() ? getSceneContext()->getFileUtils() : nullptr;
  if (!files) {
    logError("CONTENT", "%s: particle files load through a scene context, and there is none",
             plistFile.c_str());
    return false;
  }
  std::string path = files->fullPathForFilename(plistFile);
  if (path.empty()) {
    logError("CONTENT", "%s: no such particle file", plistFile.c_str());
    return false;
  }
  ValueMap dictionary = files->getValueMapFromFile(path);
  if (dictionary.empty()) return false;  // FileUtils has said why
  return initWithDictionary(dictionary, folderOf(path), plistFile);
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& folder,
                                        const std::string& fileForLogs) {
  ParticleConfig read;
  std::string problem;
  if (!ParticleConfig::fromValueMap(dictionary, read, problem)) {
    logError("CONTENT", "%s: %s", fileForLogs.c_str(), problem.c_str());
    return false;
  }

  Texture2D* picture = nullptr;
  TextureCache* cache = getSceneContext() ? getSceneContext()->getTextureCache() : nullptr;
  FileUtils* files = getSceneContext() ? getSceneContext()->getFileUtils() : nullptr;
  if (!read.textureFileName.empty() && files) {
    // Beside the property list first; then as a content name of its own.
    std::string path = files->fullPathForFilename(folder + read.textureFileName);
    if (path.empty() || !files->isFileExist(path)) path = files->fullPathForFilename(read.textureFileName);
    if (!path.empty() && files->isFileExist(path)) picture = loadPicture(cache, path);
  }
  if (!picture && !read.textureImageData.empty()) {
    // An embedded picture is cached under the path its texture file would have, or under the
    // property list's name when no file is named. Later effects with the same key reuse the
    // decoded texture instead of decoding the text again.
    std::string key = folder + (read.textureFileName.empty() ? fileForLogs : read.textureFileName);
    picture = cache ? cache->getTextureForKey(key) : nullptr;
    if (!picture) {
      picture = textureFromEmbeddedImage(read.textureImageData, problem);
      if (!picture) logError("CONTENT", "%s: %s", fileForLogs.c_str(), problem.c_str());
      if (picture && cache) cache->addTexture(picture, key);
    }
  }
  if (!picture) {
    logError("CONTENT", "%s: texture \"%s\" not found, particles are drawn as plain squares",
             fileForLogs.c_str(), read.textureFileName.c_str());
  }
  // A missing picture does not fail the effect: the null texture is passed on and draw uses the
  // renderer's white texture.
  return initWithConfig(read, picture);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& newConfig, Texture2D* newTexture) {
  if (!Node::init()) return false;
  config = newConfig;
  // setTotalParticles clamps the count anyway; the check here is what gets the cut logged. The
  // limit is 65535 / 4 = 16383 particles, whose highest vertex index, 65531, still fits 16 bits.
  if (config.maxParticles > MOST_PARTICLES) {
    logError("CONTENT", "%d particles in one system are too many; %d are used", config.maxParticles,
             MOST_PARTICLES);
    config.maxParticles = MOST_PARTICLES;
  }
  setTotalParticles(config.maxParticles);
  setTexture(newTexture);
  updateDrawBlend();
  // A different sequence per system, so two effects side by side do not look alike.
  randomState = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this) >> 4) | 1u;
  active = true;
  elapsed = 0;
  emitCounter = 0;
  scheduleUpdate();
  return true;
}

// The update that removes a finished system also unschedules it, so entering a scene must schedule
// it again. resetSystem does not do that itself.
void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// Drops the living particles and resizes both buffers to the new maximum, so the buffers and the
// limit that update checks stay in step. The emission rate is left as it is.
void ParticleSystem::setTotalParticles(int count) {
  config.maxParticles = std::clamp(count, 0, MOST_PARTICLES);
  particles.clear();
  particles.reserve(static_cast<std::size_t>(config.maxParticles));
  vertices.resize(static_cast<std::size_t>(config.maxParticles) * 4);
  indices.resize(static_cast<std::size_t>(config.maxParticles) * 6);
  const std::uint16_t corners[6] = {
      0, 1, 2, 2, 1, 3};  // (top-left, bottom-left, top-right), (top-right, bottom-left, bottom-right)
  // The indices depend only on the quad's place in the buffer, so they are written once here and
  // draw fills in vertices alone. Quad 2 gets 8, 9, 10, 10, 9, 11.
  for (std::size_t quad = 0; quad < static_cast<std::size_t>(config.maxParticles); ++quad) {
    for (std::size_t k = 0; k < 6; ++k)
      indices[quad * 6 + k] = static_cast<std::uint16_t>(quad * 4 + corners[k]);
  }
}

void ParticleSystem::setTexture(Texture2D* value) { texture = value; }

void ParticleSystem::setBlendFunc(const BlendFunc& blend) {
  config.blend = blend;
  updateDrawBlend();
}

// config.blend keeps the designer's factors and only the drawBlend copy is adapted. Whatever
// changes config.blend must call this afterwards, or drawing goes on with the old factors.
void ParticleSystem::updateDrawBlend() {
  // Designers give factors for straight alpha. Our textures are premultiplied and the
  // vertex colours are premultiplied when drawn, so "source × its alpha" is already in the
  // colour: SRC_ALPHA becomes ONE and the result is what the designer saw.
  drawBlend = config.blend;
  if (drawBlend.src == gl::SRC_ALPHA) drawBlend.src = gl::ONE;
}

// Ends emission only: particles already in flight live out their time in update. Emission starts
// again through resetSystem.
void ParticleSystem::stopSystem() {
  active = false;
  elapsed = config.duration;
  emitCounter = 0;
}

// Starts the effect from the beginning, removing the particles still in flight.
void ParticleSystem::resetSystem() {
  active = true;
  elapsed = 0;
  emitCounter = 0;
  particles.clear();
}

// The state must not be 0, since xorshift would then return 0 forever; initWithConfig sets the
// lowest bit of the seed for this reason, and a state other than 0 never turns into 0.
float ParticleSystem::randomMinus1To1() {
  // xorshift32: tiny, fast and good enough for visual variance.
  randomState ^= randomState << 13;
  randomState ^= randomState >> 17;
  randomState ^= randomState << 5;
  // Maps the 32-bit state onto -1 to 1: a state of 2^31 gives 0. Rounding to float can produce
  // either end exactly.
  return static_cast<float>(randomState) * (2.0f / 4294967296.0f) - 1.0f;
}

// The emitter's place in the space where particles stay behind: the world for FREE, the parent for
// RELATIVE. GROUPED particles move with the node, so zero will do. emitParticle stores this value
// and draw compares it with the current one, so both must use the same positionType.
Vec2 ParticleSystem::emitterPosition() const {
  switch (positionType) {
    case PositionType::FREE: return convertToWorldSpace(Vec2::ZERO);
    case PositionType::RELATIVE: return getPosition();
    case PositionType::GROUPED: break;
  }
  return Vec2::ZERO;
}

// Rolls one particle's start values and turns its end values into rates per second, which update
// multiplies by dt. It does not check for room; update does that before each call.
void ParticleSystem::emitParticle(const Vec2& origin) {
  Particle p;
  p.timeToLive = std::max(0.0f, config.life.value + config.life.variance * randomMinus1To1());
  p.startPosition = origin;
  p.position = Vec2(config.sourcePosition.x + config.sourcePositionVariance.x * randomMinus1To1(),
                    config.sourcePosition.y + config.sourcePositionVariance.y * randomMinus1To1());

  // Both ends are clamped to 0..1 before the rate is taken, so the colour runs between two
  // displayable values over the whole life.
  auto vary = [this](const Color4F& value, const Color4F& variance) {
    return clamped(Color4F(value.r + variance.r * randomMinus1To1(), value.g + variance.g * randomMinus1To1(),
                           value.b + variance.b * randomMinus1To1(),
                           value.a + variance.a * randomMinus1To1()));
  };
  Color4F start = vary(config.startColor.value, config.startColor.variance);
  Color4F finish = vary(config.finishColor.value, config.finishColor.variance);
  // A particle that lives no time at all jumps to its end values (no division by zero).
  float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
  p.color = start;
  p.deltaColor = Color4F((finish.r - start.r) * perSecond, (finish.g - start.g) * perSecond,
                         (finish.b - start.b) * perSecond, (finish.a - start.a) * perSecond);

  p.size = std::max(0.0f, config.startSize.value + config.startSize.variance * randomMinus1To1());
  // The marker is compared with the configured value before variance is added. When it matches,
  // the size stays constant and finishSize.variance has no effect.
  if (config.finishSize.value == ParticleConfig::SIZE_EQUAL_TO_START) {
    p.deltaSize = 0;
  } else {
    float finishSize =
        std::max(0.0f, config.finishSize.value + config.finishSize.variance * randomMinus1To1());
    p.deltaSize = (finishSize - p.size) * perSecond;
  }

  p.rotation = config.rotationStart.value + config.rotationStart.variance * randomMinus1To1();
  float rotationEnd = config.rotationEnd.value + config.rotationEnd.variance * randomMinus1To1();
  p.deltaRotation = (rotationEnd - p.rotation) * perSecond;

  float angle = degreesToRadians(config.angle.value + config.angle.variance * randomMinus1To1());
  if (config.emitterType == ParticleConfig::EmitterType::GRAVITY) {
    float speed = config.speed.value + config.speed.variance * randomMinus1To1();
    p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAcceleration =
        config.radialAcceleration.value + config.radialAcceleration.variance * randomMinus1To1();
    p.tangentialAcceleration =
        config.tangentialAcceleration.value + config.tangentialAcceleration.variance * randomMinus1To1();
    // Node rotation is clockwise; the direction's angle counter-clockwise.
    if (config.rotationIsDir) p.rotation = -radiansToDegrees(std::atan2(p.direction.y, p.direction.x));
  } else {
    float startRadius = config.maxRadius.value + config.maxRadius.variance * randomMinus1To1();
    float endRadius = config.minRadius.value + config.minRadius.variance * randomMinus1To1();
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) * perSecond;
    p.angle = angle;
    // Despite its name the field holds radians per second, because update adds it to p.angle,
    // which is in radians.
    p.degreesPerSecond =
        degreesToRadians(config.rotatePerSecond.value + config.rotatePerSecond.variance * randomMinus1To1());
    // Replaces the position rolled above, so sourcePositionVariance has no effect on radius
    // emitters.
    p.position = config.sourcePosition + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
  }
  particles.push_back(p);
}

// Emission comes before ageing, so a new particle already moves by dt in its first frame, and one
// whose life is no longer than dt is removed before it is drawn.
void ParticleSystem::update(float dt) {
  const auto capacity = static_cast<std::size_t>(config.maxParticles);
  if (active && config.emissionRate > 0) {
    const float interval = 1.0f / config.emissionRate;
    // A full system does not save up emissions for later.
    if (particles.size() < capacity) emitCounter += dt;
    const Vec2 origin = emitterPosition();
    // One frame may owe several particles, and the remainder carries over. At 50 per second the
    // interval is 0.02, so a dt of 0.05 emits two and leaves 0.01 for the next frame.
    while (particles.size() < capacity && emitCounter > interval) {
      emitParticle(origin);
      emitCounter -= interval;
    }
    elapsed += dt;
    // Checked after emitting, so the frame that passes the duration still emits. A negative
    // duration never ends.
    if (config.duration >= 0 && elapsed > config.duration) stopSystem();
  } else if (active) {
    elapsed += dt;
    if (config.duration >= 0 && elapsed > config.duration) stopSystem();
  }

  const bool gravity = config.emitterType == ParticleConfig::EmitterType::GRAVITY;
  for (std::size_t i = 0; i < particles.size();) {
    Particle& p = particles[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // Order among particles does not matter: the last one takes the dead one's place.
      p = particles.back();
      particles.pop_back();
      // `i` stays put because the particle moved into this slot has not been updated yet.
      continue;
    }
    if (gravity) {
      Vec2 radial = (p.position - config.sourcePosition).getNormalized();
      // The outward direction turned a quarter turn counter-clockwise, so a positive tangential
      // acceleration pushes particles counter-clockwise around the source.
      Vec2 tangential(-radial.y, radial.x);
      Vec2 acceleration =
          radial * p.radialAcceleration + tangential * p.tangentialAcceleration + config.gravity;
      // Velocity changes first and the position then uses the new velocity. With a vertical speed
      // of 100, gravity of -200 and dt 0.1, the speed becomes 80 and the particle rises by 8.
      p.direction += acceleration * dt;
      p.position += p.direction * dt;
      if (config.rotationIsDir) p.rotation = -radiansToDegrees(std::atan2(p.direction.y, p.direction.x));
    } else {
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      p.position = config.sourcePosition + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    // A gravity particle that faces its flight had its rotation set above; adding the spin would
    // turn it away from that direction.
    if (!config.rotationIsDir || !gravity) p.rotation += p.deltaRotation * dt;
    ++i;
  }

  // Removal waits until emission has stopped and the last particle has died, so the effect fades
  // out fully. Without a parent there is nothing to be removed from.
  if (!active && particles.empty() && autoRemoveOnFinish && getParent()) {
    unscheduleUpdate();
    // The parent may hold the last reference; the pool keeps the system alive until the
    // frame ends, so this update can return safely.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
  }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (particles.empty()) return;
  const Vec2 current = emitterPosition();
  const Color3B tint = getDisplayedColor();
  const float opacity = getDisplayedOpacity() / 255.0f;
  const float tintR = tint.r / 255.0f;
  const float tintG = tint.g / 255.0f;
  const float tintB = tint.b / 255.0f;

  // The buffer holds four vertices for each of maxParticles, and update never lets more particles
  // live than that, so `out` stays inside it.
  Vertex* out = vertices.data();
  for (const Particle& p : particles) {
    // FREE and RELATIVE particles stay where they were emitted while the emitter moves on.
    Vec2 center =
        positionType == PositionType::GROUPED ? p.position : p.position - (current - p.startPosition);
    // With rotation 0, `c` is half the size and `s` is 0, so the top-left corner lies at (x -
    // half, y + half). The angle is negated because node rotation is clockwise.
    float half = p.size * 0.5f;
    float radians = degreesToRadians(-p.rotation);
    float c = std::cos(radians) * half;
    float s = std::sin(radians) * half;
    // The corners (±half, ±half) turned by the rotation, around the centre.
    Vec2 topLeft = nodeToWorld.apply(Vec2(center.x - c - s, center.y - s + c));
    Vec2 bottomLeft = nodeToWorld.apply(Vec2(center.x - c + s, center.y - s - c));
    Vec2 topRight = nodeToWorld.apply(Vec2(center.x + c - s, center.y + s + c));
    Vec2 bottomRight = nodeToWorld.apply(Vec2(center.x + c + s, center.y + s - c));

    Color4F color = clamped(p.color);
    // The node's opacity goes into alpha first and alpha then scales each colour channel, which
    // keeps the vertex colour premultiplied as drawBlend expects. Full red at alpha 0.5 with an
    // untinted, opaque node gives red 128 and alpha 128.
    float alpha = color.a * opacity;
    Color4B vertexColor(toByte(color.r * tintR * alpha), toByte(color.g * tintG * alpha),
                        toByte(color.b * tintB * alpha), toByte(alpha));
    float z = getPositionZ();
    out[0] = Vertex{Vec3(topLeft.x, topLeft.y, z), vertexColor, 0, 0};
    out[1] = Vertex{Vec3(bottomLeft.x, bottomLeft.y, z), vertexColor, 0, 1};
    out[2] = Vertex{Vec3(topRight.x, topRight.y, z), vertexColor, 1, 0};
    out[3] = Vertex{Vec3(bottomRight.x, bottomRight.y, z), vertexColor, 1, 1};
    out += 4;
  }
  Texture2D* picture = texture ? texture.get() : renderer.getWhiteTexture();
  // Only the filled front part of both buffers is passed: 3 particles give 12 vertices and 18
  // indices, whatever the maximum is.
  renderer.addTriangles(vertices.data(), particles.size() * 4, indices.data(), particles.size() * 6, picture,
                        getGLProgramState(), drawBlend);
}

}  // namespace engine
