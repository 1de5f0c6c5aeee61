// The upgrade pop-up's pages are built turned a quarter to the left, so its page view is
// turned a quarter to the right: the pages stand upright and follow one another from top to
// bottom. A finger dragging up turns to the next page, as the down arrow does, and a
// sideways drag turns nothing.

#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/PageView.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;

class LayoutPagesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_CONTENT_DIR);
    engine::Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithFile("gui/interface.plist");
    scene = runScene();
    popUp = engine::ui::LayoutReader::createNode("UpgradePopup.csb");
    scene->addChild(popUp);
    pages = dynamic_cast<engine::ui::PageView*>(engine::ui::Helper::seekWidgetByName(popUp, "PageView_Dino"));
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < 3; ++i) pages->addPage(engine::ui::Layout::create());
    step(1.0f / 60);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Director::purgeDirector();
  }

  // The middle of the page view on the screen.
  Vec2 centre() const {
    const engine::Size size = pages->getContentSize();
    return pages->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
  }

  void drag(Vec2 from, Vec2 to) {
    engine::EventDispatcher* input = director->getEventDispatcher();
    input->handleTouchBegan(0, from);
    for (int i = 1; i <= 10; ++i)
      input->handleTouchMoved(0, from + (to - from) * (static_cast<float>(i) / 10));
    input->handleTouchEnded(0, to);
    step(1.0f / 60, 60);
  }

  engine::Scene* scene = nullptr;
  engine::Node* popUp = nullptr;
  engine::ui::PageView* pages = nullptr;
};

TEST_F(LayoutPagesTest, PagesFollowOneAnotherDownwardsLikeTheArrows) {
  const Vec2 first = pages->getPages().at(0)->convertToWorldSpace(Vec2::ZERO);
  const Vec2 second = pages->getPages().at(1)->convertToWorldSpace(Vec2::ZERO);
  EXPECT_NEAR(second.x, first.x, 0.5f);
  EXPECT_LT(second.y, first.y);

  engine::Node* next = engine::ui::Helper::seekWidgetByName(popUp, "Button_Next");
  engine::Node* previous = engine::ui::Helper::seekWidgetByName(popUp, "Button_Previous");
  ASSERT_TRUE(next && previous);
  EXPECT_LT(next->convertToWorldSpace(Vec2::ZERO).y, previous->convertToWorldSpace(Vec2::ZERO).y);
}

TEST_F(LayoutPagesTest, DraggingUpTurnsToTheNextPageAndDownBack) {
  drag(centre() - Vec2(0, 120), centre() + Vec2(0, 120));
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  drag(centre() + Vec2(0, 120), centre() - Vec2(0, 120));
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

TEST_F(LayoutPagesTest, DraggingSidewaysTurnsNothing) {
  drag(centre() + Vec2(120, 0), centre() - Vec2(120, 0));
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

}  // namespace
