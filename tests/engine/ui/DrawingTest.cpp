/*
 * Checks what widgets really send to the device, using the vertices and triangles that the null
 * device records for a frame. A test builds a widget, steps one frame and compares the extent of
 * the drawn positions and texture coordinates with values worked out by hand. Recorded draws have
 * to be reset before each measured frame, or earlier frames would be counted in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"

namespace engine::ui {
namespace {

// What one frame drew, as the null device recorded it.
class DrawingTest : public UiFixture {
 protected:
  // Starts inside out, with each minimum above and each maximum below any expected coordinate, so
  // the first vertex sets both. When nothing is drawn the limits keep these values, so such frames
  // are judged by the triangle count alone.
  struct Extent {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    float minU = 1e9f, maxU = -1e9f;
    std::size_t triangles = 0;
  };

  Extent drawFrame() {
    // Clears the record first, so the result describes this one frame and drawFrame can be called
    // repeatedly in a test.
    device.resetStats();
    step(1.0f / 60);
    Extent extent;
    for (const NullDevice::RecordedDraw& draw : device.getDraws()) {
      extent.triangles += draw.triangles;
      for (const Vertex& vertex : draw.vertices) {
        extent.minX = std::min(extent.minX, vertex.position.x);
        extent.maxX = std::max(extent.maxX, vertex.position.x);
        extent.minY = std::min(extent.minY, vertex.position.y);
        extent.maxY = std::max(extent.maxY, vertex.position.y);
        extent.minU = std::min(extent.minU, vertex.u);
        extent.maxU = std::max(extent.maxU, vertex.u);
      }
    }
    return extent;
  }
};

TEST_F(DrawingTest, ALoadingBarShowsItsPercentOfThePicture) {
  struct Case {
    LoadingBar::Direction direction;
    float percent;
    float minX, maxX;  // the bar is 200 wide, from x 200 to 400
    float minU, maxU;
  };
  // At 37 percent, 74 of the 200 points are shown. From the left that is 200 to 274 with u up to
  // 0.37; from the right it is 400 - 74 = 326 to 400 with u from 1 - 0.37 = 0.63. The picture is
  // cut off, not squeezed: u shrinks along with the width.
  const Case cases[] = {
      {LoadingBar::Direction::LEFT, 37, 200, 274, 0, 0.37f},
      {LoadingBar::Direction::RIGHT, 37, 326, 400, 0.63f, 1},
      {LoadingBar::Direction::LEFT, 100, 200, 400, 0, 1},
      {LoadingBar::Direction::LEFT, 250, 200, 400, 0, 1},  // clamped
  };
  LoadingBar* bar = LoadingBar::create(picture("bar.png", 200, 20));
  bar->setPosition(Vec2(300, 300));
  scene->addChild(bar);
  for (const Case& c : cases) {
    bar->setDirection(c.direction);
    bar->setPercent(c.percent);
    // Two triangles are one quad. The same bar is used again for each case, so direction and
    // percent must take effect on a bar that has already been drawn.
    Extent drawn = drawFrame();
    EXPECT_EQ(drawn.triangles, 2u) << c.percent;
    EXPECT_NEAR(drawn.minX, c.minX, 0.01f) << c.percent;
    EXPECT_NEAR(drawn.maxX, c.maxX, 0.01f) << c.percent;
    EXPECT_NEAR(drawn.minU, c.minU, 0.001f) << c.percent;
    EXPECT_NEAR(drawn.maxU, c.maxU, 0.001f) << c.percent;
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));  // the widget keeps its size
  }
  // Zero percent draws no triangles at all, rather than a quad without width.
  bar->setPercent(0);
  EXPECT_EQ(drawFrame().triangles, 0u);
  EXPECT_FLOAT_EQ(bar->getPercent(), 0);
}

TEST_F(DrawingTest, AClippingPanelCutsWhatLiesOutsideIt) {
  Layout* panel = Layout::create();
  panel->setContentSize(Size(100, 100));
  panel->setPosition(Vec2(50, 50));
  panel->setClippingEnabled(true);
  scene->addChild(panel);
  // The centre (50, 50) in the panel is (100, 100) on the screen, so the sprite spans 0 to 200 and
  // the panel keeps 50 to 150. The texture is cut at the same places: 50 / 200 = 0.25 and 150 /
  // 200 = 0.75.
  Sprite* sprite = Sprite::create(picture("big.png", 200, 200));
  sprite->setPosition(Vec2(50, 50));  // reaches 50 points beyond every side of the panel
  panel->addChild(sprite);

  Extent clipped = drawFrame();
  EXPECT_FLOAT_EQ(clipped.minX, 50);
  EXPECT_FLOAT_EQ(clipped.maxX, 150);
  EXPECT_FLOAT_EQ(clipped.minY, 50);
  EXPECT_FLOAT_EQ(clipped.maxY, 150);
  EXPECT_NEAR(clipped.minU, 0.25f, 0.001f);
  EXPECT_NEAR(clipped.maxU, 0.75f, 0.001f);

  // Wholly outside: nothing drawn. Without clipping: all of it.
  sprite->setPosition(Vec2(400, 400));
  EXPECT_EQ(drawFrame().triangles, 0u);
  panel->setClippingEnabled(false);
  // With its centre at 50 + 400 = 450 and half its width 100, the sprite reaches x = 550.
  Extent whole = drawFrame();
  EXPECT_EQ(whole.triangles, 2u);
  EXPECT_FLOAT_EQ(whole.maxX, 550);
}

TEST_F(DrawingTest, ANineSlicedPictureKeepsItsBorders) {
  ImageView* image = ImageView::create(picture("frame.png", 30, 30));
  image->setScale9Enabled(true);
  image->setCapInsets(10, 10, 10, 10);
  // Lets the 100 × 60 size set next stand instead of the picture's own 30 × 30.
  image->ignoreContentAdaptWithSize(false);
  image->setContentSize(Size(100, 60));
  image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  scene->addChild(image);

  device.resetStats();
  step(1.0f / 60);
  // Collects the distinct x positions of all vertices. Exact comparison is enough, as neighbouring
  // slices are expected to share the very same edge value.
  std::vector<float> xs;
  std::size_t triangles = 0;
  for (const NullDevice::RecordedDraw& draw : device.getDraws()) {
    triangles += draw.triangles;
    for (const Vertex& vertex : draw.vertices) {
      if (std::find(xs.begin(), xs.end(), vertex.position.x) == xs.end()) xs.push_back(vertex.position.x);
    }
  }
  // Sorted because the order in which the slices are drawn does not matter here. The borders keep
  // their 10 points, so the cuts are at 10 and 100 - 10 = 90, and the middle takes the stretching.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(triangles, 18u);  // nine quads
  EXPECT_EQ(xs, (std::vector<float>{0, 10, 90, 100}));
}

TEST_F(DrawingTest, APanelsBackgroundColourHasItsOwnOpacity) {
  Layout* panel = Layout::create();
  panel->setContentSize(Size(1280, 720));
  panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
  panel->setBackGroundColor(Color3B(200, 100, 0));
  panel->setBackGroundColorOpacity(128);
  scene->addChild(panel);

  device.resetStats();
  step(1.0f / 60);
  ASSERT_EQ(device.getDraws().size(), 1u);
  // With opacity 128, the red 200 becomes 200 × 128 / 255 = 100.4, stored as 100, and the green
  // 100 becomes 50.2, stored as 50.
  const Vertex& corner = device.getDraws()[0].vertices[0];
  // Premultiplied: the colour scaled by its opacity.
  EXPECT_EQ(corner.color, Color4B(100, 50, 0, 128));

  panel->setOpacity(0);  // the panel's own opacity applies on top
  device.resetStats();
  step(1.0f / 60);
  EXPECT_TRUE(device.getDraws().empty());
}

}  // namespace
}  // namespace engine::ui
