/*
 * Builds small scenes, steps one frame and reads from the recording device what reached it: the
 * number of draw calls and quads, their order and their vertex colours. The sprite cases use
 * textures that differ by identity, since that is what decides whether neighbouring quads share a
 * call. Cases about cameras' matrices, win sizes and saved pictures ask the objects directly and
 * need no frame.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/SceneFixture.h"
#include "support/TemporaryContent.h"

namespace engine {
namespace {

// Only the first pixel's red byte takes the argument, the rest stay 255. Two calls give two
// textures even for equal arguments, and the batching cases rely on that.
Texture2D* solid(std::uint8_t red) {
  std::vector<std::uint8_t> pixels(16 * 16 * 4, 255);
  pixels[0] = red;
  return Texture2D::createWithRGBA(pixels.data(), 16, 16);
}

class DrawingTest : public SceneFixture {};

TEST_F(DrawingTest, HundredSpritesOfOneTextureAreOneDrawCall) {
  Scene* scene = runScene();
  Texture2D* texture = solid(1);
  for (int i = 0; i < 100; ++i) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    // The places differ, from x = 0 to 990, but position is written into the vertices and so does
    // not break the batch.
    sprite->setPosition(static_cast<float>(i * 10), 100);
    scene->addChild(sprite);
  }
  step(1.0f / 60);
  EXPECT_EQ(device.getStats().drawCalls, 1u);
  EXPECT_EQ(device.getStats().quads, 100u);
}

TEST_F(DrawingTest, AlternatingTexturesBreakTheBatch) {
  Scene* scene = runScene();
  Texture2D* textures[2] = {solid(1), solid(2)};
  // Equal z-orders keep the order of arrival, so no two neighbours share a texture and each sprite
  // needs a call of its own. Grouping them by texture would change what covers what.
  for (int i = 0; i < 100; ++i) scene->addChild(Sprite::createWithTexture(textures[i % 2]));
  step(1.0f / 60);
  EXPECT_EQ(device.getStats().drawCalls, 100u);
}

TEST_F(DrawingTest, ANodeIsDrawnOnlyByCamerasWhoseFlagIsInItsMask) {
  Scene* scene = runScene();
  Camera* world = Camera::createOrthographic(1280, 720, 1, 1000);
  world->setCameraFlag(CameraFlag::USER1);
  scene->addChild(world);
  Sprite* worldSprite = Sprite::createWithTexture(solid(1));
  // The mask holds USER1 alone, so the default camera passes this sprite over. The other sprite
  // keeps the default mask, which the USER1 camera does not match.
  worldSprite->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  Sprite* hudSprite = Sprite::createWithTexture(solid(2));
  scene->addChild(worldSprite);
  scene->addChild(hudSprite);
  step(1.0f / 60);

  // The world camera (depth -1) draws first, then the default camera (depth 0).
  const auto& draws = device.getDraws();
  // Two draws and not four: each sprite is seen by one camera only.
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].texture, worldSprite->getTexture()->getHandle(device));
  EXPECT_EQ(draws[1].texture, hudSprite->getTexture()->getHandle(device));
  // The scene's own default camera is counted beside the added one.
  EXPECT_EQ(scene->getCameras().size(), 2u);
}

TEST_F(DrawingTest, MovingACameraScrollsWhatItShows) {
  Scene* scene = runScene();
  Camera* world = Camera::createOrthographic(1280, 720, 1, 1000);
  world->setCameraFlag(CameraFlag::USER1);
  world->setPosition(300, 100);
  scene->addChild(world);
  // A world point at the camera's position is the lower-left corner of the screen.
  Vec2 corner = world->getViewProjectionMatrix().transformPoint(Vec2(300, 100));
  EXPECT_NEAR(corner.x, -1, 1e-5);
  EXPECT_NEAR(corner.y, -1, 1e-5);
  // One view further along, 300 + 1280 = 1580 and 100 + 720 = 820, lies the opposite corner, which
  // is (1, 1) in clip space.
  Vec2 far = world->getViewProjectionMatrix().transformPoint(Vec2(1580, 820));
  EXPECT_NEAR(far.x, 1, 1e-5);
  EXPECT_NEAR(far.y, 1, 1e-5);
}

TEST_F(DrawingTest, ParallaxChildrenMoveByTheirRatio) {
  Scene* scene = runScene();
  ParallaxNode* parallax = ParallaxNode::create();
  Node* map = Node::create();
  Node* sky = Node::create();
  Node* skyline = Node::create();
  // The arguments after the child are its z-order, its ratio to the parent's movement and its
  // fixed offset.
  parallax->addChild(map, 2, Vec2(1, 1), Vec2::ZERO);
  parallax->addChild(sky, 0, Vec2(0, 0), Vec2::ZERO);
  parallax->addChild(skyline, 1, Vec2(0.18f, 0.8f), Vec2(10, 50));
  scene->addChild(parallax);
  parallax->setPosition(-1000, -200);
  step(1.0f / 60);
  EXPECT_EQ(map->convertToWorldSpace(Vec2::ZERO), Vec2(-1000, -200));
  EXPECT_EQ(sky->convertToWorldSpace(Vec2::ZERO), Vec2(0, 0));
  Vec2 skylineWorld = skyline->convertToWorldSpace(Vec2::ZERO);
  // The ratio applies to the parent's position and the offset is added unscaled: -1000 × 0.18 + 10
  // = -170, and below -200 × 0.8 + 50 = -110.
  EXPECT_NEAR(skylineWorld.x, -180 + 10, 1e-3);
  EXPECT_NEAR(skylineWorld.y, -160 + 50, 1e-3);
}

TEST_F(DrawingTest, DrawNodesBatchWithEachOtherThroughTheWhiteTexture) {
  Scene* scene = runScene();
  DrawNode* first = DrawNode::create();
  // Added first, this rectangle supplies vertex 0 of the shared call: red 1 × alpha 0.5 is 0.5,
  // stored as 128 of 255.
  first->drawSolidRect(Vec2(0, 0), Vec2(10, 10), Color4F(1, 0, 0, 0.5f));
  DrawNode* second = DrawNode::create();
  second->drawLine(Vec2(0, 0), Vec2(10, 0), Color4F(0, 1, 0, 1), 2);
  second->drawDot(Vec2(5, 5), 3, Color4F(0, 0, 1, 1));
  scene->addChild(first);
  scene->addChild(second);
  step(1.0f / 60);
  ASSERT_EQ(device.getStats().drawCalls, 1u);
  // Straight alpha in, premultiplied out.
  EXPECT_EQ(device.getDraws()[0].vertices[0].color, Color4B(128, 0, 0, 128));
  first->clear();
  EXPECT_EQ(first->getTriangleCount(), 0u);
}

TEST_F(DrawingTest, LayersAndScenesFillTheWinSize) {
  // The size must be set before the nodes are made, because they take it on creation.
  context->setWinSize(Size(1280, 640));
  Layer* layer = Layer::create();
  EXPECT_EQ(layer->getContentSize(), Size(1280, 640));
  EXPECT_EQ(Scene::create()->getContentSize(), Size(1280, 640));
}

TEST_F(DrawingTest, ARenderTextureSavesItsPictureIntoTheWritableFolder) {
  TemporaryContent content{files};
  files.setWritablePath(content.getFolder());
  RenderTexture* target = RenderTexture::create(8, 6);
  Scene* scene = runScene();
  scene->addChild(Sprite::createWithTexture(solid(3)));
  // Drawing into the target has to stand between this call and end(), and the picture is saved
  // only once end() has closed it.
  target->beginWithClear(0, 0, 0, 1);
  target->drawNode(scene);
  target->end();
  for (const char* name : {"screenshot.jpg", "screenshot.png"}) {
    ASSERT_TRUE(target->saveToFile(name)) << name;
    SDL_Surface* saved = IMG_Load((content.getFolder() + name).c_str());
    ASSERT_NE(saved, nullptr) << name;
    EXPECT_EQ(saved->w, 8);
    EXPECT_EQ(saved->h, 6);
    SDL_FreeSurface(saved);
  }
  // A path that cannot be written is reported by the return value.
  EXPECT_FALSE(target->saveToFile("/nonexistent-folder/shot.png"));
  files.setWritablePath(content.getFolder() + "after/");  // nothing of this test stays in use
}

}  // namespace
}  // namespace engine
