/*
 * Draws one fixed scene through the director and compares the frame with a stored picture. The
 * input pictures are painted by code into a temporary folder, then reach the scene through the
 * sprite frame cache and the texture cache, so they must be written before anything loads them. A
 * scrolled camera shows the sprites and sparks, and the default camera puts a panel, texts and a
 * badge over them. A fixed random seed and equal time steps make the sparks repeatable. A few
 * pixels are checked by hand before the comparison, which leaves its own pictures behind when it
 * fails.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <stdlib.h>

#include "engine/app/Director.h"
#include "engine/io/IoTestSupport.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/OffscreenFixture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine::testing {
namespace {

constexpr const char* FONT = "fonts/UTM Impact.ttf";
// The path is joined from adjacent string literals, so the macro has to expand to a literal. It
// points into the source tree, where a rewritten reference can be committed.
constexpr const char* REFERENCE = STOMPOLIS_TEST_SOURCE_DIR "/reference/scene.png";

using Painter = std::function<Color4B(int x, int y)>;

// The arrow picture of the sheet, 48 × 32: a yellow shaft, a red head pointing right and a
// blue square in the top-left corner, so mirroring and turning show.
Color4B arrow(int x, int y) {
  if (x >= 2 && x < 8 && y >= 2 && y < 8) return Color4B(40, 90, 255, 255);
  // The head narrows by one row on each side per column: at x = 30 it fills rows 1 to 31, at x =
  // 45 only row 16.
  if (x >= 30 && x < 46 && std::abs(y - 16) < 46 - x) return Color4B(220, 40, 40, 255);
  // The shaft stops at x = 29, where the head takes over. The picture's centre, (24, 16), lies in
  // the shaft, and the pixel checks below count from that centre.
  if (x >= 4 && x < 30 && y >= 12 && y < 20) return Color4B(255, 220, 0, 255);
  return Color4B(0, 0, 0, 0);
}

// A soft white dot for the particles.
Color4B dot(int x, int y) {
  // 7.5 is the middle of columns 0 to 15. At (7, 7) the distance is about 0.09 and alpha 232; at
  // the corner it is about 1.33, which the clamp turns into alpha 0. Without the clamp a negative
  // float would be converted to an unsigned byte, which is undefined.
  float d = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f) / 8.0f;
  auto alpha = static_cast<std::uint8_t>(std::max(0.0f, 1.0f - d) * 255);
  return Color4B(255, 255, 255, alpha);
}

bool writePicture(const std::string& path, int width, int height, const Painter& paint) {
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha on either byte order, which
  // lets the loop write them one by one.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Color4B c = paint(x, y);
      // Rows are stepped by the pitch, since SDL may pad a row beyond width × 4 bytes.
      std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch + x * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  // SDL_image returns 0 on success. The result is kept so that the surface is freed whether or not
  // saving worked.
  bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

// A sheet page of 128 × 64 with the arrow at (0, 0) and the arrow again at (64, 0) stored
// turned a quarter clockwise (32 wide, 48 high), as sheet packers store tall gaps.
void loadSheet(const std::string& folder) {
  // File names are appended to the folder without a separator, so the folder's path has to end
  // with one.
  ASSERT_TRUE(writePicture(folder + "sheet.png", 128, 64, [](int x, int y) {
    if (x < 48 && y < 32) return arrow(x, y);
    // Page column 95 holds the arrow's top row and column 64 its bottom row. The blue square's
    // corner (2, 2) therefore lands at page (93, 2), in the top right of the turned copy.
    if (x >= 64 && x < 96 && y < 48) return arrow(y, 31 - (x - 64));
    return Color4B(0, 0, 0, 0);
  }));
  auto frame = [](const char* rect, bool rotated) {
    ValueMap entry;
    entry["frame"] = rect;
    entry["offset"] = "{0,0}";
    entry["rotated"] = rotated;
    entry["sourceSize"] = "{48,32}";
    return Value(entry);
  };
  ValueMap frames;
  frames["arrow.png"] = frame("{{0,0},{48,32}}", false);
  // The rectangle gives the size before turning, 48 × 32, although the area taken in the page is
  // 32 × 48; the rotated flag tells the two apart.
  frames["arrow_stored_turned.png"] = frame("{{64,0},{48,32}}", true);
  ValueMap metadata;
  metadata["format"] = 2;
  metadata["textureFileName"] = "sheet.png";
  ValueMap sheet;
  sheet["frames"] = frames;
  sheet["metadata"] = metadata;
  Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithDictionary(sheet, folder);
}

ParticleSystem* makeSparks(const std::string& folder) {
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_TRUE(writePicture(folder + "dot.png", 16, 16, dot));
  ParticleConfig config;
  config.maxParticles = 60;
  config.emissionRate = 60;
  config.life = {1.0f, 0.3f};
  config.angle = {90, 40};
  config.speed = {120, 30};
  config.gravity = Vec2(0, -150);
  config.startSize = {14, 4};
  config.finishSize = {4, 0};
  config.startColor = {Color4F(1, 0.8f, 0.2f, 1), Color4F(0, 0.1f, 0.1f, 0)};
  config.finishColor = {Color4F(1, 0.2f, 0, 0), Color4F(0, 0, 0, 0)};
  config.blend = BlendFunc::ADDITIVE;
  ParticleSystem* sparks = ParticleSystem::createWithConfig(
      config, Director::getInstance()->getTextureCache()->addImage(folder + "dot.png"));
  // The spread of life, angle, speed and size is random; without a fixed seed each run would draw
  // different sparks and the comparison could not hold.
  sparks->setRandomSeed(2024);
  sparks->setPositionType(ParticleSystem::PositionType::GROUPED);
  return sparks;
}

class RenderSceneTest : public OffscreenFixture {};

// The world (camera flag 2, scrolled by 100 points) with sprites from a sheet and sparks;
// over it the interface (the default camera) with texts in three scripts.
TEST_F(RenderSceneTest, DrawsTheSceneAsTheReferencePicture) {
  TemporaryFolder folder;
  // The frames must be in the cache before the sprites below ask for them by name.
  loadSheet(folder.path());
  Scene* scene = runScene();
  director->getRenderer()->setClearColor(Color4F(0.16f, 0.20f, 0.28f, 1));

  Node* world = Node::create();
  scene->addChild(world);
  Camera* worldCamera = Camera::create();
  worldCamera->setCameraFlag(CameraFlag::USER1);
  worldCamera->setPosition(Vec2(100, 0));
  world->addChild(worldCamera);

  struct Placed {
    const char* frame;
    Vec2 position;
    std::function<void(Sprite*)> setUp;
  };
  // World positions are 80 apart, so after the scroll of 100 the sprites stand at screen x 80 to
  // 560 and do not overlap.
  const Placed placed[] = {
      {"arrow.png", {180, 280}, [](Sprite*) {}},
      {"arrow.png", {260, 280}, [](Sprite* s) { s->setFlippedX(true); }},
      {"arrow.png", {340, 280}, [](Sprite* s) { s->setRotation(30); }},
      {"arrow_stored_turned.png", {420, 280}, [](Sprite*) {}},
      {"arrow.png", {500, 280}, [](Sprite* s) { s->setColor(Color3B(80, 255, 120)); }},
      {"arrow.png", {580, 280}, [](Sprite* s) { s->setOpacity(110); }},
      {"arrow.png",
       {660, 280},
       [](Sprite* s) {
         s->setScale(1.5f, 0.75f);
         s->setFlippedY(true);
       }},
  };
  for (const Placed& p : placed) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(p.frame);
    ASSERT_NE(sprite, nullptr) << p.frame;
    sprite->setPosition(p.position);
    p.setUp(sprite);
    world->addChild(sprite);
  }
  ParticleSystem* sparks = makeSparks(folder.path());
  sparks->setPosition(Vec2(300, 120));
  world->addChild(sparks);
  // Set once on the world, after its children are added; the sprites and sparks have to come under
  // the same camera for the scrolled positions checked below.
  world->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));

  // The interface, drawn by the default camera over the world.
  Node* gui = Node::create();
  scene->addChild(gui, 10);
  DrawNode* panel = DrawNode::create();
  panel->drawSolidRect(Vec2(0, 0), Vec2(640, 64), Color4F(0, 0, 0, 0.55f));
  gui->addChild(panel);
  struct Text {
    const char* text;
    Vec2 position;
    bool outlined;
  };
  const Text texts[] = {{"Stompolis: the city falls!", {170, 44}, true},
                        {"Город рушится", {170, 16}, false},
                        {"Thành phố sụp đổ", {470, 30}, false}};
  for (const Text& t : texts) {
    Label* label = Label::createWithTTF(t.text, FONT, 24);
    ASSERT_NE(label, nullptr);
    ASSERT_GT(label->getContentSize().width, 0) << "the font is in the content folder";
    label->setPosition(t.position);
    if (t.outlined) label->enableOutline(Color4B(200, 30, 30, 255), 2);
    gui->addChild(label);
  }
  Sprite* badge = Sprite::createWithSpriteFrameName("arrow.png");
  badge->setPosition(Vec2(600, 330));
  gui->addChild(badge);

  // Steps of a fixed length, not clock time, bring the sparks to the same place in every run.
  for (int i = 0; i < 29; ++i) director->stepFrame(1.0f / 60);
  const Image& shot = drawFrame();

  // What the reference shows, checked on its own so a wrong reference cannot hide it.
  EXPECT_TRUE(pixelNear(pixelAt(80 - 16, 280), Color4B(255, 220, 0, 255)))
      << "the world camera shows world x 180 at screen x 80";
  // The shaft spans 20 left to 5 right of the centre; mirrored, it reaches 20 to the right, so +16
  // is yellow and -18 falls in the head.
  EXPECT_TRUE(pixelNear(pixelAt(160 + 16, 280), Color4B(255, 220, 0, 255))) << "the mirrored arrow's shaft";
  EXPECT_TRUE(pixelNear(pixelAt(160 - 18, 280), Color4B(220, 40, 40, 255))) << "its head on the left";
  EXPECT_TRUE(pixelNear(pixelAt(320 - 16, 280), Color4B(255, 220, 0, 255)))
      << "the frame stored turned shows upright";
  EXPECT_TRUE(pixelNear(pixelAt(320 + 16, 280), Color4B(220, 40, 40, 255)));
  // Screen y grows upwards and picture y downwards: 19 left of and 11 above the centre is picture
  // pixel (5, 5), inside the blue square.
  EXPECT_TRUE(pixelNear(pixelAt(600 - 19, 330 + 11), Color4B(40, 90, 255, 255)))
      << "the interface is not scrolled by the world camera";

  Image expected;
  const char* update = std::getenv("STOMPOLIS_UPDATE_REFERENCES");
  // A run that writes the reference always fails, so a new picture cannot pass unseen. This
  // happens on request or when no reference can be loaded.
  if ((update && std::string(update) == "1") || !loadImage(REFERENCE, expected)) {
    ASSERT_TRUE(saveImage(REFERENCE, shot));
    FAIL() << "wrote the reference picture " << REFERENCE << ": look at it, then commit it";
  }
  ImageDifference difference = compareImages(expected, shot, 24);
  // Text edges and sparks may shift by a shade between GL drivers; anything larger is a change.
  const std::size_t allowed = static_cast<std::size_t>(WIDTH * HEIGHT) / 500;
  // One pixel in 500 may be off by more than the tolerance of 24.
  if (difference.pixelsOff > allowed) {
    // A folder of this run's own, kept for the eyes of whoever looks into the failure.
    std::string kept = (std::filesystem::temp_directory_path() / "stompolis-scene-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer; afterwards
    // the string holds the real folder name.
    ASSERT_NE(mkdtemp(kept.data()), nullptr);
    std::string actualPath = kept + "/scene-actual.png";
    std::string diffPath = kept + "/scene-difference.png";
    saveImage(actualPath, shot);
    if (!difference.map.pixels.empty()) saveImage(diffPath, difference.map);
    ADD_FAILURE() << difference.pixelsOff << " pixels differ from the reference (at most " << allowed
                  << " may), by up to " << difference.largestChannelDifference << "; see " << actualPath
                  << " and " << diffPath;
  }
}

}  // namespace
}  // namespace engine::testing
