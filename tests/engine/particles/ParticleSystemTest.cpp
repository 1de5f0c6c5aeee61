/*
 * Follows particle effects from the designer's dictionary to the vertices that are drawn. A
 * ValueMap is parsed into a ParticleConfig, a ParticleSystem is made from it, and the scene is
 * stepped at 60 frames a second on a device that records its draws, from which positions, colours
 * and sizes are read back. Other tests load plists with their textures, either from a file beside
 * them or from a picture embedded as base64 text, and feed damaged text to the decoder. Variances
 * are zero in the drawing tests, so their expected numbers can be worked out by hand.
 */
#include "engine/particles/ParticleSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Angles.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "engine/io/PropertyList.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/render/Texture2D.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/TemporaryContent.h"

namespace engine {
namespace {

// The key set a particle designer writes, as a dictionary to vary per test.
ValueMap designerDictionary() {
  // There is no emissionRate here. Without one the rate is maxParticles per lifespan, 10 / 1.0 =
  // 10 a second; tests that need another timing add the key.
  ValueMap map;
  map["maxParticles"] = 10;
  map["duration"] = 0.5;
  map["particleLifespan"] = 1.0;
  map["particleLifespanVariance"] = 0.0;
  map["angle"] = 90.0;
  map["angleVariance"] = 0.0;
  map["speed"] = 100.0;
  map["speedVariance"] = 0.0;
  // Type 0 moves particles by speed and gravity; tests of the radius kind set 1 and add the radius
  // keys.
  map["emitterType"] = 0;
  map["gravityx"] = 0.0;
  map["gravityy"] = 0.0;
  map["radialAcceleration"] = 0.0;
  map["tangentialAcceleration"] = 0.0;
  map["sourcePositionx"] = 0.0;
  map["sourcePositiony"] = 0.0;
  map["sourcePositionVariancex"] = 0.0;
  map["sourcePositionVariancey"] = 0.0;
  map["startParticleSize"] = 10.0;
  map["finishParticleSize"] = 30.0;
  map["rotationStart"] = 0.0;
  map["rotationEnd"] = 0.0;
  map["startColorRed"] = 1.0;
  map["startColorGreen"] = 0.0;
  map["startColorBlue"] = 0.0;
  map["startColorAlpha"] = 1.0;
  map["finishColorRed"] = 0.0;
  map["finishColorGreen"] = 0.0;
  map["finishColorBlue"] = 1.0;
  map["finishColorAlpha"] = 0.0;
  map["blendFuncSource"] = 770;       // GL_SRC_ALPHA
  map["blendFuncDestination"] = 771;  // GL_ONE_MINUS_SRC_ALPHA
  return map;
}

class ParticleSystemTest : public SceneFixture {
 protected:
  // The fixed seed makes runs repeat. EXPECT is used since an ASSERT cannot return from a function
  // that has a result; a bad map is therefore reported and the system is still built, from
  // whatever the config holds.
  ParticleSystem* makeSystem(const ValueMap& map) {
    ParticleConfig config;
    std::string problem;
    EXPECT_TRUE(ParticleConfig::fromValueMap(map, config, problem)) << problem;
    ParticleSystem* system = ParticleSystem::createWithConfig(config, nullptr);
    system->setRandomSeed(7);
    return system;
  }

  // The centres of the quads of the last frame's draws, in world coordinates.
  std::vector<Vec2> drawnCentres() const {
    std::vector<Vec2> centres;
    for (const auto& draw : device.getDraws()) {
      // Six vertices per quad: (top-left, bottom-left, top-right), (top-right, bottom-left, bottom-right).
      for (std::size_t i = 0; i + 5 < draw.vertices.size(); i += 6) {
        const Vec3& a = draw.vertices[i + 0].position;
        const Vec3& d = draw.vertices[i + 5].position;
        // Vertices 0 and 5 are opposite corners, and the middle of a diagonal is the centre even
        // of a turned quad. Corners (295, 205) and (305, 195) give (300, 200).
        centres.emplace_back((a.x + d.x) / 2, (a.y + d.y) / 2);
      }
    }
    return centres;
  }

  void frame() {
    // Cleared before the step, so that the draws read afterwards are those of this one frame and
    // not a pile of all frames so far.
    device.resetStats();
    step(1.0f / 60);
  }
};

TEST_F(ParticleSystemTest, ReadsTheDesignerKeysWithTheirDefaults) {
  ValueMap map = designerDictionary();
  // With the key gone the finish size must come out as the marker for a size that stays as it
  // started, not as 0, which would shrink the particles away.
  map.erase("finishParticleSize");
  map["emitterType"] = 1;
  map["maxRadius"] = 80.0;
  map["maxRadiusVariance"] = 5.0;
  map["minRadius"] = 10.0;
  map["rotatePerSecond"] = 45.0;
  map["rotationIsDir"] = 1;
  map["textureFileName"] = "spark.png";
  ParticleConfig config;
  std::string problem;
  ASSERT_TRUE(ParticleConfig::fromValueMap(map, config, problem)) << problem;
  EXPECT_EQ(config.maxParticles, 10);
  EXPECT_EQ(config.emitterType, ParticleConfig::EmitterType::RADIUS);
  EXPECT_FLOAT_EQ(config.emissionRate, 10.0f) << "without a rate: maxParticles per lifespan";
  EXPECT_FLOAT_EQ(config.finishSize.value, ParticleConfig::SIZE_EQUAL_TO_START);
  EXPECT_FLOAT_EQ(config.maxRadius.value, 80);
  EXPECT_FLOAT_EQ(config.maxRadius.variance, 5);
  EXPECT_FLOAT_EQ(config.rotatePerSecond.value, 45);
  EXPECT_TRUE(config.rotationIsDir);
  EXPECT_EQ(config.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  EXPECT_EQ(config.finishColor.value, Color4F(0, 0, 1, 0));
  EXPECT_EQ(config.textureFileName, "spark.png");

  // One broken entry: the key to spoil, the value to put there, and a piece of text the problem
  // message has to contain.
  struct Bad {
    const char* key;
    Value value;
    const char* problem;
  };
  // A null Value stands for a key that is left out, see the loop. NaN, infinity and 1e30 fit in no
  // int, and converting such a double is undefined in C++, so the parser has to check the number
  // before it converts it.
  const Bad bad[] = {{"maxParticles", Value(), "maxParticles"},
                     {"emitterType", Value(2), "emitterType"},
                     {"blendFuncSource", Value(12345), "blend"},
                     // Numbers no whole value stands for are refused, not converted.
                     {"emitterType", Value(std::nan("")), "emitterType"},
                     {"emitterType", Value(1e30), "emitterType"},
                     {"blendFuncDestination", Value(-71.0), "blend"},
                     {"blendFuncSource", Value(770.5), "blend"},
                     {"blendFuncSource", Value(std::numeric_limits<double>::infinity()), "blend"}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.key);
    // A fresh dictionary for each entry, so that exactly one key is wrong and the message must be
    // about that one.
    ValueMap broken = designerDictionary();
    if (b.value.isNull()) {
      broken.erase(b.key);
    } else {
      broken[b.key] = b.value;
    }
    EXPECT_FALSE(ParticleConfig::fromValueMap(broken, config, problem));
    EXPECT_NE(problem.find(b.problem), std::string::npos) << problem;
  }
}

TEST_F(ParticleSystemTest, EmitsForItsDurationAndRemovesItselfWhenTheLastParticleDies) {
  Scene* scene = runScene();
  ValueMap map = designerDictionary();
  map["emissionRate"] = 60.0;  // one per frame
  ParticleSystem* system = makeSystem(map);
  system->setAutoRemoveOnFinish(true);
  scene->addChild(system);

  step(1.0f / 60, 10);
  EXPECT_NEAR(system->getParticleCount(), 9, 1) << "one per frame, from the second frame on";
  // 40 frames by now, past the 30 of the half-second duration. At one per frame the duration alone
  // would allow about 30 particles, so the count of 10 comes from the limit; none has died yet to
  // free a place.
  step(1.0f / 60, 30);
  EXPECT_FALSE(system->isActive()) << "stopped after its half second";
  const int emitted = system->getParticleCount();
  EXPECT_EQ(emitted, 10) << "never more than maxParticles";
  // 60 frames in all. The first particle came out just after the start and lives 60 frames, so the
  // system must still be in the scene though it stopped emitting long ago.
  step(1.0f / 60, 20);
  EXPECT_EQ(system->getParent(), scene) << "the particles still live";
  // 100 frames in all. The tenth particle came out by about frame 11 and died near frame 71. Only
  // the scene is asked from here on, as the removal may have freed the system.
  step(1.0f / 60, 40);
  EXPECT_EQ(scene->getChildrenCount(), 1u) << "gone once the last particle died (the camera stays)";
}

TEST_F(ParticleSystemTest, AnEndlessSystemKeepsEmittingUntilStopped) {
  Scene* scene = runScene();
  RefPtr<ParticleSystem> system = makeSystem(designerDictionary());  // kept to look at after it left
  system->setDuration(ParticleSystem::DURATION_INFINITY);
  system->setAutoRemoveOnFinish(true);
  scene->addChild(system);
  // Ten seconds are ten lifespans, so the early particles have died and a count above zero means
  // that new ones took their places.
  step(1.0f / 60, 600);
  EXPECT_TRUE(system->isActive());
  EXPECT_GT(system->getParticleCount(), 0);
  system->stopSystem();
  // Two seconds, more than the one second the youngest particle can still live after the stop.
  step(1.0f / 60, 120);
  EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, ParticlesFlyFallAndChangeColourAndSizeOverTheirLife) {
  Scene* scene = runScene();
  ValueMap map = designerDictionary();
  // A single place with a high rate: 1000 / 60 is about 16 particles due in the first frame, so
  // the only one allowed appears at once and its age is known to the frame.
  map["maxParticles"] = 1;
  map["emissionRate"] = 1000.0;
  map["gravityy"] = -200.0;
  ParticleSystem* system = makeSystem(map);
  system->setPosition(Vec2(300, 200));
  scene->addChild(system);

  // Emitted in the first frame and moved from then on: half a second of flight, up at 100
  // points per second, pulled down at 200 per second² (in frame-sized steps).
  for (int i = 0; i < 30; ++i) frame();
  std::vector<Vec2> centres = drawnCentres();
  ASSERT_EQ(centres.size(), 1u);
  EXPECT_NEAR(centres[0].x, 300, 0.01);
  // 200 + 50 - 25 = 225. The upward speed has just dropped to 100 - 200 · 0.5 = 0 at this moment,
  // so the height hardly depends on a frame more or less, and the tolerance of 1 covers the error
  // of moving in steps.
  EXPECT_NEAR(centres[0].y, 200 + 100 * 0.5 - 0.5 * 200 * 0.25, 1.0);

  const auto& draw = device.getDraws().front();
  const Vertex& corner = draw.vertices.front();
  // Half way from opaque red to transparent blue, drawn premultiplied.
  EXPECT_NEAR(corner.color.a, 128, 3);
  // Red and alpha are both at one half, and premultiplying gives 0.5 · 0.5 · 255, about 64. Blue,
  // rising from 0 to 1, meets red at the same value.
  EXPECT_NEAR(corner.color.r, 64, 3);
  EXPECT_NEAR(corner.color.b, 64, 3);
  // Vertex 0 is the top-left corner and vertex 2 the top-right. Their distance in x is the full
  // width only because the rotation is 0.
  const float width = draw.vertices[2].position.x - draw.vertices[0].position.x;
  EXPECT_NEAR(width, 20, 0.5) << "half way from size 10 to 30";
  EXPECT_EQ(draw.blend, (BlendFunc{gl::ONE, gl::ONE_MINUS_SRC_ALPHA}))
      << "straight-alpha blending becomes its premultiplied form";
}

TEST_F(ParticleSystemTest, RadiusEmittersCircleTheirSource) {
  Scene* scene = runScene();
  ValueMap map = designerDictionary();
  map["maxParticles"] = 1;
  map["emissionRate"] = 1000.0;
  map["emitterType"] = 1;
  // The particle starts at maxRadius and ends its life at minRadius, so it moves inwards by 100
  // points a second while it turns.
  map["maxRadius"] = 100.0;
  map["minRadius"] = 0.0;
  map["angle"] = 0.0;
  map["rotatePerSecond"] = 90.0;
  ParticleSystem* system = makeSystem(map);
  scene->addChild(system);
  for (int i = 0; i < 30; ++i) frame();
  // Half way through its life: 45 degrees round, half way in from 100 to 0.
  std::vector<Vec2> centres = drawnCentres();
  ASSERT_EQ(centres.size(), 1u);
  const float angle = kPi / 4;
  // Radius 50 at 45 degrees puts both x and y near 35.4. A particle one frame behind would be at
  // radius 51.7 and 43.5 degrees, with x about 37.5, and would fail.
  EXPECT_NEAR(centres[0].x, 50 * std::cos(angle), 1.5);
  EXPECT_NEAR(centres[0].y, 50 * std::sin(angle), 1.5);
}

TEST_F(ParticleSystemTest, PositionTypesDecideWhetherParticlesFollowTheEmitter) {
  struct Case {
    ParticleSystem::PositionType type;
    float expectedX;  // the particle after the emitter's parent moved by 100 and the emitter by 10
  };
  // FREE particles stay where they were emitted, RELATIVE ones follow the parent's 100 but not the
  // emitter's own 10, and GROUPED ones follow both, 100 + 10.
  const Case cases[] = {{ParticleSystem::PositionType::FREE, 0},
                        {ParticleSystem::PositionType::RELATIVE, 100},
                        {ParticleSystem::PositionType::GROUPED, 110}};
  Scene* scene = runScene();
  std::vector<Node*> holders;
  for (const Case& c : cases) {
    ValueMap map = designerDictionary();
    map["maxParticles"] = 1;
    map["emissionRate"] = 1000.0;
    // Without speed the particle does not move by itself, so any change in x comes from the nodes
    // above it.
    map["speed"] = 0.0;
    Node* holder = Node::create();
    // Each case on a line of its own, to tell them apart in the draw.
    holder->setPosition(Vec2(0, 100.0f * static_cast<float>(holders.size())));
    ParticleSystem* system = makeSystem(map);
    system->setPositionType(c.type);
    holder->addChild(system);
    scene->addChild(holder);
    holders.push_back(holder);
  }
  // Emits the particles while all nodes are still at x = 0. The nodes must move only after this
  // step, or there would be nothing to follow or to leave behind.
  step(1.0f / 60);
  for (std::size_t i = 0; i < holders.size(); ++i) {
    holders[i]->setPosition(Vec2(100, 100.0f * static_cast<float>(i)));
    // The system is the holder's only child, so index 0 is the emitter itself.
    holders[i]->getChildren().at(0)->setPosition(Vec2(10, 0));
  }
  frame();
  std::vector<Vec2> centres = drawnCentres();
  ASSERT_EQ(centres.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(static_cast<int>(cases[i].type));
    // Looked up by height, 0, 100 or 200, so the test does not depend on the order in which the
    // systems are drawn.
    auto drawn = std::find_if(centres.begin(), centres.end(), [i](Vec2 c) {
      return std::fabs(c.y - 100.0f * static_cast<float>(i)) < 0.01f;
    });
    ASSERT_NE(drawn, centres.end());
    EXPECT_NEAR(drawn->x, cases[i].expectedX, 0.01);
  }
}

TEST_F(ParticleSystemTest, CameraMasksAndTintReachTheParticles) {
  Scene* scene = runScene();
  ValueMap map = designerDictionary();
  map["emissionRate"] = 1000.0;
  ParticleSystem* system = makeSystem(map);
  scene->addChild(system);
  system->setCameraMask(2);  // no camera with flag 2 in this scene
  frame();
  EXPECT_EQ(device.getStats().drawCalls, 0u);
  system->setCameraMask(1);
  system->setOpacity(0);
  frame();
  ASSERT_EQ(device.getStats().drawCalls, 1u) << "all particles in one draw";
  // At opacity 0 the particles are still submitted, but premultiplying takes the colours to 0
  // along with the alpha; a straight-alpha colour would keep its red.
  EXPECT_EQ(device.getDraws().front().vertices.front().color, Color4B(0, 0, 0, 0));
}

// Builds the text a plist carries for an embedded picture: a surface of one colour is saved as a
// PNG in memory, packed with gzip and written as base64. The size is a parameter so that a test
// can recognise the picture by its dimensions.
std::string embeddedPicture(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
  // A memory stream cannot grow, so the buffer takes the raw pixels plus 4096 bytes for what the
  // PNG format adds.
  std::vector<std::uint8_t> png(4096 + static_cast<std::size_t>(width * height * 4));
  SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  // The 0 keeps the stream open after saving, as its position is read next to learn how long the
  // PNG is.
  IMG_SavePNG_RW(surface, out, 0);
  png.resize(static_cast<std::size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);

  // gzip it, as particle designers do.
  std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(png.size())) + 64);
  // Zeroed because deflateInit2 reads the allocator fields, and null there selects zlib's own
  // allocation.
  z_stream stream{};
  // Adding 16 to the window bits asks zlib for a gzip header and trailer in place of its own
  // format.
  deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  stream.next_in = png.data();
  stream.avail_in = static_cast<uInt>(png.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  // A single call with Z_FINISH is enough, as all the input is present and the output has room for
  // the bound plus 64 bytes for the larger gzip wrapping.
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);

  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Three bytes become four digits of six bits each. In a short last group the absent bytes count
  // as 0 and their digits become '=': the lone byte 0x4D gives the values 19 and 16, written TQ==.
  for (std::size_t i = 0; i < packed.size(); i += 3) {
    std::uint32_t chunk = static_cast<std::uint32_t>(packed[i]) << 16;
    if (i + 1 < packed.size()) chunk |= static_cast<std::uint32_t>(packed[i + 1]) << 8;
    if (i + 2 < packed.size()) chunk |= packed[i + 2];
    text += digits[(chunk >> 18) & 63];
    text += digits[(chunk >> 12) & 63];
    text += i + 1 < packed.size() ? digits[(chunk >> 6) & 63] : '=';
    text += i + 2 < packed.size() ? digits[chunk & 63] : '=';
    // A line is 76 digits and its break the 77th character, so the remainder is 76 exactly when a
    // line is full: at sizes 76, 153 and so on. 76 is a multiple of four, so no group is split.
    if (text.size() % 77 == 76) text += '\n';  // designers wrap long lines
  }
  return text;
}

TEST_F(ParticleSystemTest, FindsItsTextureBesideTheFileOrInsideIt) {
  TemporaryContent content{files};
  // The file is 8 wide and the embedded picture 6, so the width alone tells which of the two was
  // used.
  content.writePng("effects/spark.png", 8, 4);

  ValueMap beside = designerDictionary();
  beside["textureFileName"] = "spark.png";
  content.write("effects/beside.plist", writePropertyList(Value(beside)));

  ValueMap inside = designerDictionary();
  // The named file does not exist, which leaves the embedded data as the only source.
  inside["textureFileName"] = "not_shipped.png";
  inside["textureImageData"] = embeddedPicture(6, 3);
  content.write("effects/inside.plist", writePropertyList(Value(inside)));

  ValueMap neither = designerDictionary();
  neither["textureFileName"] = "lost.png";
  content.write("effects/neither.plist", writePropertyList(Value(neither)));

  // Starts before the first create, so that the complaints about the lost picture and the missing
  // plist are both caught.
  LogCapture log;
  ParticleSystem* fromFile = ParticleSystem::create("effects/beside.plist");
  ASSERT_NE(fromFile, nullptr);
  ASSERT_NE(fromFile->getTexture(), nullptr);
  EXPECT_EQ(fromFile->getTexture()->getPixelsWide(), 8);

  ParticleSystem* embedded = ParticleSystem::create("effects/inside.plist");
  ASSERT_NE(embedded, nullptr);
  ASSERT_NE(embedded->getTexture(), nullptr);
  EXPECT_EQ(embedded->getTexture()->getPixelsWide(), 6);
  EXPECT_EQ(embedded->getTexture()->getPixelsHigh(), 3);
  EXPECT_EQ(ParticleSystem::create("effects/inside.plist")->getTexture(), embedded->getTexture())
      << "an embedded picture is decoded once and shared";

  ParticleSystem* plain = ParticleSystem::create("effects/neither.plist");
  ASSERT_NE(plain, nullptr) << "a missing picture still gives particles";
  EXPECT_EQ(plain->getTexture(), nullptr);
  EXPECT_TRUE(log.has("CONTENT", "lost.png"));

  // Unlike a missing picture, a missing plist leaves nothing to build from, so the result is null.
  EXPECT_EQ(ParticleSystem::create("effects/missing.plist"), nullptr);
  EXPECT_TRUE(log.has("CONTENT", "effects/missing.plist"));
}

TEST(EmbeddedImageTest, RejectsDamagedText) {
  std::vector<std::uint8_t> bytes;
  // The line break inside the text has to be skipped, since long embedded data is wrapped; it does
  // not count towards the multiple of four either.
  EXPECT_TRUE(decodeBase64("aGVs\nbG8=", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
  EXPECT_FALSE(decodeBase64("aGVsbG8", bytes)) << "a length that is no multiple of four";
  EXPECT_FALSE(decodeBase64("aGV*bG8=", bytes));
  EXPECT_FALSE(decodeBase64("aG==bG8=", bytes)) << "data after the padding";

  std::vector<std::uint8_t> truncatedGzip = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3, 0x4b};
  std::vector<std::uint8_t> out;
  // Data that begins as gzip and then breaks off must be refused, not handed on as if it had never
  // been compressed.
  EXPECT_FALSE(inflateIfCompressed(truncatedGzip, out));
  std::string problem;
  // The base64 itself is valid here, so the refusal has to come from the step that reads the
  // picture.
  EXPECT_EQ(textureFromEmbeddedImage("bm90IGEgcGljdHVyZQ==", problem), nullptr);  // "not a picture"
  EXPECT_NE(problem.find("no picture"), std::string::npos) << problem;
}

TEST_F(ParticleSystemTest, EveryShippedEffectLoadsWithItsTexture) {
  const std::string previousRoot = files.getContentRoot();
  files.setContentRoot(STOMPOLIS_TEST_CONTENT_DIR);
  const char* plists[] = {"particle_texture.plist",
                          "explosion.plist",
                          "SmokeParticle.plist",
                          "particles/particle_explode.plist",
                          "particles/particleDiamond.plist",
                          "particles/box_piece_texture.plist",
                          "particles/egg_piece_texture.plist",
                          "particles/particle_area_fire.plist",
                          "particles/particle_explosion_ice.plist",
                          "particles/particle_fire.plist",
                          "particles/particle_hpup.plist",
                          "particles/particle_powerup.plist",
                          "particles/particle_rocket_small.plist",
                          "particles/particle_snow.plist",
                          "particles/particle_trailing_smoke.plist"};
  // Opened after the root is switched and before the first load, so any complaint from any of the
  // effects ends up here.
  LogCapture log;
  for (const char* file : plists) {
    SCOPED_TRACE(file);
    ParticleSystem* system = ParticleSystem::create(file);
    ASSERT_NE(system, nullptr);
    EXPECT_NE(system->getTexture(), nullptr);
  }
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front().message;
  files.setContentRoot(previousRoot);
}

}  // namespace
}  // namespace engine
