// A trimmed sprite draws the same pixels as the plain sprite of its picture, from fewer and
// cheaper ones: the game's skyline, placed off the pixel grid, scaled and mirrored.

#include "engine/scene/TrimmedSprite.h"

#include <gtest/gtest.h>

#include "engine/render/OffscreenFixture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine::testing {
namespace {

class TrimmedSpriteTest : public OffscreenFixture {};

TEST_F(TrimmedSpriteTest, DrawsThePlainSpritesPixelsWithoutItsEmptyParts) {
  Scene* scene = runScene();
  director->getRenderer()->setClearColor(Color4F(0.2f, 0.5f, 0.9f, 1));
  struct Case {
    const char* what;
    Vec2 position;
    float scale;
    bool mirrored;
    std::uint8_t opacity;
  };
  // Fractional positions and scales put quad edges between pixels, where a gap between the trimmed
  // sprite's quads would show. At opacity 128 an overlap would show too: a pixel covered twice
  // comes out about 75% opaque instead of 50%.
  const Case cases[] = {
      {"at its size on whole pixels", Vec2(-600, 0), 1, false, 255},
      {"off the pixel grid, shrunk", Vec2(-1000.37f, 10.5f), 0.83f, false, 255},
      {"mirrored and enlarged", Vec2(-300.25f, -40.75f), 1.21f, true, 255},
      {"half transparent (everything blended)", Vec2(-123.5f, 3.25f), 1, false, 128},
  };
  TrimmedSprite* trimmed = TrimmedSprite::create("background_city.png");
  ASSERT_NE(trimmed, nullptr);
  // Both kinds of quad have to be present, or the comparison would leave one way of drawing
  // untested.
  EXPECT_GT(trimmed->getOpaqueQuadCount(), 0u);
  EXPECT_GT(trimmed->getBlendedQuadCount(), 0u);
  EXPECT_LT(trimmed->getDrawnFraction(), 0.75) << "the sky above the towers is left out";
  Sprite* plain = Sprite::create("background_city.png");
  ASSERT_NE(plain, nullptr);
  for (Sprite* sprite : {static_cast<Sprite*>(trimmed), plain}) {
    // With the same anchor, scaling works from the same corner in both sprites.
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    scene->addChild(sprite);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image shown[2];
    for (int side = 0; side < 2; ++side) {
      Sprite* drawn = side == 0 ? plain : static_cast<Sprite*>(trimmed);
      // Just one of the two is visible per frame; drawn together, one could cover what the other
      // lacks.
      plain->setVisible(side == 0);
      trimmed->setVisible(side == 1);
      // Every property is set anew for each sprite and case, so nothing carries over from the case
      // before.
      drawn->setPosition(c.position);
      drawn->setScale(c.scale);
      drawn->setFlippedX(c.mirrored);
      drawn->setOpacity(c.opacity);
      shown[side] = drawFrame();
    }
    const ImageDifference difference = compareImages(shown[0], shown[1], 2);
    EXPECT_EQ(difference.pixelsOff, 0u)
        << "largest channel difference " << difference.largestChannelDifference;
  }
}

}  // namespace
}  // namespace engine::testing
