/*
 * Checks how a layout is spread vertically for window shapes other than 16:9. The shape comes from
 * the WINDOW_SIZE globals, which the tests write directly, so TearDown restores them. The ratio is
 * checked first, then its effect on a small node tree.
 */
#include "game/core/LayoutResize.h"

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/core/ScreenSize.h"

namespace {

class LayoutResizeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    WINDOW_SIZE_WIDTH = 1280;
    WINDOW_SIZE_HEIGHT = 720;
    engine::AutoreleasePool::getInstance().clear();
  }
};

TEST_F(LayoutResizeTest, TheRatioIsTheVisibleHeightOver720) {
  struct Case {
    int width;
    int height;
    float ratio;
  };
  // The width counts as 1280 units: 2000 × 1000 shows 1280 × 1000 / 2000 = 640 of height, and 1024
  // × 768 shows 960.
  const Case cases[] = {{1920, 1080, 1.0f}, {2000, 1000, 640.0f / 720.0f}, {1024, 768, 960.0f / 720.0f}};
  for (const Case& c : cases) {
    WINDOW_SIZE_WIDTH = c.width;
    WINDOW_SIZE_HEIGHT = c.height;
    EXPECT_FLOAT_EQ(layoutHeightRatio(), c.ratio) << c.width << "x" << c.height;
  }
}

TEST_F(LayoutResizeTest, MovesDirectChildrenAndScalesOnlyBackgrounds) {
  WINDOW_SIZE_WIDTH = 2000;
  WINDOW_SIZE_HEIGHT = 1000;
  engine::RefPtr<engine::Node> root = engine::Node::create();
  engine::Node* top = engine::Node::create();
  top->setPosition(100, 720);
  engine::Node* background = engine::Node::create();
  // The name is what marks this node for scaling; top has no such name and is only moved.
  background->setName("Sprite_background_city");
  background->setPosition(640, 360);
  engine::Node* grandchild = engine::Node::create();
  grandchild->setPosition(10, 90);
  top->addChild(grandchild);
  root->addChild(top);
  root->addChild(background);

  resize(root);

  EXPECT_FLOAT_EQ(top->getPositionX(), 100);
  EXPECT_FLOAT_EQ(top->getPositionY(), 640);
  EXPECT_FLOAT_EQ(top->getScaleX(), 1);
  EXPECT_FLOAT_EQ(background->getPositionY(), 320);
  EXPECT_FLOAT_EQ(background->getScaleX(), 640.0f / 720.0f);
  EXPECT_FLOAT_EQ(background->getScaleY(), 640.0f / 720.0f);
  // Positions are relative to the parent, so the grandchild already moves with top and would shift
  // twice if it were changed too.
  EXPECT_FLOAT_EQ(grandchild->getPositionY(), 90);
}

}  // namespace
