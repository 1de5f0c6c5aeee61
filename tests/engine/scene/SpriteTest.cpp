/*
 * Checks the way from a picture to the vertices of a sprite: a frame names a region of a page, the
 * sprite turns it into a quad, and colour and opacity are applied when it is drawn. The geometry
 * cases build frames by hand and read the local quad without drawing. The cache cases write a
 * sheet and its pages to a temporary folder and load them through the context's frame and texture
 * caches, and the captured log shows what a miss reports.
 */
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/TemporaryContent.h"

namespace engine {
namespace {

Texture2D* pageTexture(int width, int height) {
  // The cast comes first so that the whole product is worked out as size_t and not as int.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
  return Texture2D::createWithRGBA(pixels.data(), width, height);
}

// Two frames on a 64 × 32 page: "plain.png" as it stands and "turned.png" trimmed and
// stored turned, on a page named by the frame itself.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>plain.png</key><dict>
      <key>frame</key><string>{{0,0},{16,8}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{16,8}</string>
    </dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{16,0},{10,4}}</string>
      <key>offset</key><string>{2,-1}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{20,10}</string>
      <key>textureFileName</key><string>other.png</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>page.png</string>
    <key>size</key><string>{64,32}</string>
  </dict>
</dict></plist>
)";

class SpriteTest : public SceneFixture {};

TEST_F(SpriteTest, AnEmptySpriteHasNoSizeAndDrawsNothing) {
  Scene* scene = runScene();
  Sprite* sprite = Sprite::create();
  scene->addChild(sprite);
  step(1.0f / 60);
  EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
  EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
  // With neither texture nor frame there is no quad to hand to the renderer, even though the
  // sprite is visible in a running scene.
  EXPECT_EQ(device.getStats().drawCalls, 0u);
}

TEST_F(SpriteTest, FramesGiveTheSizeTheTrimOffsetAndTheTextureCorners) {
  // Texture corners are page pixels divided by 64 across and 32 down, with v = 0 at the top;
  // positions have y pointing up. The plain frame thus ends at 16 / 64 = 0.25 and 8 / 32 = 0.25.
  Texture2D* page = pageTexture(64, 32);
  struct Case {
    const char* what;
    SpriteFrame* frame;
    bool flipped;
    Size contentSize;
    Vec3 topLeft;
    float topLeftU, topLeftV;
    float bottomRightU, bottomRightV;
  };
  // The trimmed picture starts at (20 - 10) / 2 + 2 = 7 from the left, and its top is at (10 - 4)
  // / 2 - 1 + 4 = 6. The turned one covers 16 to 20 across and 0 to 10 down on the page, so its
  // top-left corner takes u = 20 / 64 and its bottom-right u = 16 / 64. Flipping moves the
  // positions and leaves the texture corners with their vertices.
  const Case cases[] = {
      {"plain", SpriteFrame::createWithTexture(page, Rect(0, 0, 16, 8)), false, Size(16, 8), Vec3(0, 8, 0), 0,
       0, 0.25f, 0.25f},
      // Trimmed to 10 × 4 inside 20 × 10, its centre 2 right of and 1 below the original's.
      {"trimmed", SpriteFrame::createWithTexture(page, Rect(16, 0, 10, 4), false, Vec2(2, -1), Size(20, 10)),
       false, Size(20, 10), Vec3(7, 6, 0), 0.25f, 0, 26.0f / 64, 4.0f / 32},
      // Stored turned clockwise: 4 wide and 10 high in the page; the picture's top-left is the region's
      // top-right.
      {"rotated", SpriteFrame::createWithTexture(page, Rect(16, 0, 10, 4), true, Vec2::ZERO, Size(10, 4)),
       false, Size(10, 4), Vec3(0, 4, 0), 20.0f / 64, 0, 16.0f / 64, 10.0f / 32},
      // Mirrored: the picture's left edge (u = 0) is now on the right.
      {"flipped", SpriteFrame::createWithTexture(page, Rect(0, 0, 16, 8)), true, Size(16, 8), Vec3(16, 8, 0),
       0, 0, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    Sprite* sprite = Sprite::createWithSpriteFrame(c.frame);
    // The flip is set after the frame, so the sprite has to bring its quad up to date for the
    // values read next.
    sprite->setFlippedX(c.flipped);
    const Quad& quad = sprite->getLocalQuad();
    // The size is that of the untrimmed picture, so trimming a sheet does not shift anchors or
    // layout.
    EXPECT_EQ(sprite->getContentSize(), c.contentSize) << c.what;
    EXPECT_EQ(quad.topLeft.position, c.topLeft) << c.what;
    EXPECT_FLOAT_EQ(quad.topLeft.u, c.topLeftU) << c.what;
    EXPECT_FLOAT_EQ(quad.topLeft.v, c.topLeftV) << c.what;
    EXPECT_FLOAT_EQ(quad.bottomRight.u, c.bottomRightU) << c.what;
    EXPECT_FLOAT_EQ(quad.bottomRight.v, c.bottomRightV) << c.what;
  }
}

TEST_F(SpriteTest, SheetsLoadTheirFramesAndPagesThroughTheCaches) {
  TemporaryContent content{files};
  // The sheet names its pages without a folder, and they are found beside it in sheets/.
  content.write("sheets/objects.plist", kSheet);
  content.writePng("sheets/page.png", 64, 32);
  // Half as wide as the other page, so the width tells which page a frame was given.
  content.writePng("sheets/other.png", 32, 32);
  SpriteFrameCache* frames = context->getSpriteFrameCache();
  frames->addSpriteFramesWithFile("sheets/objects.plist");

  SpriteFrame* plain = frames->getSpriteFrameByName("plain.png");
  SpriteFrame* turned = frames->getSpriteFrameByName("turned.png");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(plain->getTexture()->getPixelsWide(), 64);
  EXPECT_EQ(turned->getTexture()->getPixelsWide(), 32);  // its own page
  EXPECT_TRUE(turned->isRotated());
  EXPECT_EQ(turned->getOffset(), Vec2(2, -1));
  EXPECT_EQ(turned->getOriginalSize(), Size(20, 10));
  // One texture for each page: the sheet's own and the one the turned frame names.
  EXPECT_EQ(context->getTextureCache()->getTextureCount(), 2u);

  // Pictures are cached by full path: the same page by another name is the same texture.
  EXPECT_EQ(context->getTextureCache()->addImage(content.getFolder() + "sheets/page.png"),
            plain->getTexture());

  // Only the name is given, so the frame comes from the cache of the current context, filled
  // above.
  Sprite* sprite = Sprite::createWithSpriteFrameName("turned.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->isFrameDisplayed(turned));
  sprite->setSpriteFrame("plain.png");
  // The size follows the new frame, from 20 × 10 to 16 × 8.
  EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
}

TEST_F(SpriteTest, MissingFramesAndSheetsAreLoggedOnceAndAddNothing) {
  // Capturing starts before the first miss, so that each line the caches write is counted.
  LogCapture log;
  TemporaryContent content{files};
  context->getSpriteFrameCache()->addSpriteFramesWithFile("nothing.plist");
  EXPECT_EQ(context->getSpriteFrameCache()->getSpriteFrameCount(), 0u);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("ghost.png"), nullptr);
  // The second request for the same name still finds nothing but adds no line.
  EXPECT_EQ(context->getSpriteFrameCache()->getSpriteFrameByName("ghost.png"), nullptr);
  // Asking whether a sheet holds a frame is not a missing frame.
  EXPECT_FALSE(context->getSpriteFrameCache()->hasSpriteFrame("phantom.png"));
  // Five requests leave two lines, one for the sheet and one for the ghost frame.
  ASSERT_EQ(log.lines.size(), 2u) << log.all();
  EXPECT_NE(log.lines[0].text().find("CONTENT: nothing.plist"), std::string::npos) << log.all();
  EXPECT_NE(log.lines[1].message.find("ghost.png"), std::string::npos) << log.all();
}

TEST_F(SpriteTest, AnimationsLastFramesTimesDelayTimesLoopsAndAreCachedByName) {
  Texture2D* page = pageTexture(8, 8);
  Vector<SpriteFrame*> frames;
  // The same region three times still counts as three frames, since the duration depends on their
  // number and not on what they show.
  for (int i = 0; i < 3; ++i) frames.pushBack(SpriteFrame::createWithTexture(page, Rect(0, 0, 8, 8)));
  Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f, 2);
  // 3 frames × 0.1 s × 2 loops = 0.6 s.
  EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);
  context->getAnimationCache()->addAnimation(animation, "soldier_fire_1");
  EXPECT_EQ(context->getAnimationCache()->getAnimation("soldier_fire_1"), animation);
  context->getAnimationCache()->removeAnimation("soldier_fire_1");
  EXPECT_EQ(context->getAnimationCache()->getAnimation("soldier_fire_1"), nullptr);
}

TEST_F(SpriteTest, SpriteColourAndOpacityReachTheVerticesPremultiplied) {
  Scene* scene = runScene();
  Sprite* sprite = Sprite::createWithTexture(pageTexture(4, 4));
  // Each channel is multiplied by 128 / 255 on its way to the vertices: 255 becomes 128, 0 stays 0
  // and 100 becomes 50, while alpha is 128 itself.
  sprite->setColor(Color3B(255, 0, 100));
  sprite->setOpacity(128);
  scene->addChild(sprite);
  step(1.0f / 60);
  ASSERT_EQ(device.getDraws().size(), 1u);
  EXPECT_EQ(device.getDraws()[0].vertices[0].color, Color4B(128, 0, 50, 128));
}

}  // namespace
}  // namespace engine
