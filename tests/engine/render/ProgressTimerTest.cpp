#include "engine/scene/ProgressTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// The area and the bounds of what a frame drew, in world points.
struct Coverage {
  float area = 0;
  Rect bounds;
};

class ProgressTimerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = runScene();
    std::vector<std::uint8_t> pixels(100 * 50 * 4, 255);
    texture = Texture2D::createWithRGBA(pixels.data(), 100, 50);
  }

  ProgressTimer* placeTimer(Sprite* sprite) {
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setPosition(Vec2(50, 25));  // the box is (0, 0)–(100, 50)
    scene->addChild(timer);
    return timer;
  }

  Coverage drawn() {
    device.resetStats();
    step(1.0f / 60);
    Coverage coverage;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& draw : device.getDraws()) {
      for (std::size_t i = 0; i + 2 < draw.vertices.size(); i += 3) {
        const Vec3& a = draw.vertices[i].position;
        const Vec3& b = draw.vertices[i + 1].position;
        const Vec3& c = draw.vertices[i + 2].position;
        coverage.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        for (const Vec3* p : {&a, &b, &c}) {
          minX = std::min(minX, p->x), maxX = std::max(maxX, p->x);
          minY = std::min(minY, p->y), maxY = std::max(maxY, p->y);
        }
      }
    }
    if (coverage.area > 0) coverage.bounds = Rect(minX, minY, maxX - minX, maxY - minY);
    return coverage;
  }

  Scene* scene = nullptr;
  RefPtr<Texture2D> texture;
};

TEST_F(ProgressTimerTest, RadialTimersSweepClockwiseFromTwelveOClock) {
  ProgressTimer* timer = placeTimer(Sprite::createWithTexture(texture));
  struct Case {
    float percent;
    bool reverse;
    float area;  // of the 100 × 50 box
    Rect bounds;
  };
  // The hand turns through the picture's fractions, so every corner is passed at an eighth
  // whatever the picture's shape.
  const Case cases[] = {
      {0, false, 0, Rect()},
      {12.5f, false, 625, Rect(50, 25, 50, 25)},  // up to the top-right corner
      {25, false, 1250, Rect(50, 25, 50, 25)},    // pointing right: the top-right quarter
      {50, false, 2500, Rect(50, 0, 50, 50)},     // the right half
      {75, false, 3750, Rect(0, 0, 100, 50)},
      {100, false, 5000, Rect(0, 0, 100, 50)},
      {25, true, 1250, Rect(0, 25, 50, 25)},    // counter-clockwise: the top-left quarter
      {150, false, 5000, Rect(0, 0, 100, 50)},  // clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << (c.reverse ? " reversed" : ""));
    timer->setPercentage(c.percent);
    timer->setReverseDirection(c.reverse);
    Coverage coverage = drawn();
    EXPECT_NEAR(coverage.area, c.area, 0.5);
    if (c.area > 0) {
      EXPECT_NEAR(coverage.bounds.getMinX(), c.bounds.getMinX(), 0.01);
      EXPECT_NEAR(coverage.bounds.getMaxX(), c.bounds.getMaxX(), 0.01);
      EXPECT_NEAR(coverage.bounds.getMinY(), c.bounds.getMinY(), 0.01);
      EXPECT_NEAR(coverage.bounds.getMaxY(), c.bounds.getMaxY(), 0.01);
    }
  }
  EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, BarsGrowFromTheirMidpoint) {
  ProgressTimer* timer = placeTimer(Sprite::createWithTexture(texture));
  timer->setType(ProgressTimer::Type::BAR);
  timer->setPercentage(30);
  struct Case {
    Vec2 midpoint;
    Vec2 rate;
    Rect expected;
  };
  const Case cases[] = {
      {Vec2(0, 0.5f), Vec2(1, 0), Rect(0, 0, 30, 50)},
      {Vec2(1, 0.5f), Vec2(1, 0), Rect(70, 0, 30, 50)},
      {Vec2(0.5f, 0), Vec2(0, 1), Rect(0, 0, 100, 15)},
      {Vec2(0.5f, 0.5f), Vec2(1, 1), Rect(35, 17.5f, 30, 15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.midpoint.x << "," << c.midpoint.y);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    Coverage coverage = drawn();
    EXPECT_NEAR(coverage.area, c.expected.size.width * c.expected.size.height, 0.01);
    EXPECT_NEAR(coverage.bounds.getMinX(), c.expected.getMinX(), 0.01);
    EXPECT_NEAR(coverage.bounds.getMinY(), c.expected.getMinY(), 0.01);
  }
}

TEST_F(ProgressTimerTest, ShowsThePictureWhereItWouldBeAndTakesTheSpritesColour) {
  // The frame is stored turned in its page; half a bar from the left shows the picture's
  // left half, which in the page is the top half of the frame's rectangle.
  SpriteFrame* frame =
      SpriteFrame::createWithTexture(texture, Rect(0, 0, 40, 20), true, Vec2::ZERO, Size(40, 20));
  Sprite* sprite = Sprite::createWithSpriteFrame(frame);
  sprite->setColor(Color3B(255, 0, 0));
  sprite->setOpacity(128);
  ProgressTimer* timer = placeTimer(sprite);
  timer->setType(ProgressTimer::Type::BAR);
  timer->setMidpoint(Vec2(0, 0));
  timer->setBarChangeRate(Vec2(1, 0));
  timer->setPercentage(50);
  drawn();
  ASSERT_EQ(device.getDraws().size(), 1u);
  const auto& draw = device.getDraws().front();
  float maxV = 0;
  for (const Vertex& vertex : draw.vertices) {
    maxV = std::max(maxV, vertex.v);
    EXPECT_EQ(vertex.color, Color4B(128, 0, 0, 128)) << "the sprite's tint and opacity, premultiplied";
  }
  // The frame is 20 wide and 40 high in the 100 × 50 page.
  EXPECT_NEAR(maxV, 20.0f / 50.0f, 1e-4) << "half of the frame's 40 page rows";
}

}  // namespace
}  // namespace engine
