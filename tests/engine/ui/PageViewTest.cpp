/*
 * Checks how a paged scroller reacts to drags, taps and calls from code, with simulated touches
 * and frames stepped by hand. The index can change before the container arrives, and the turn
 * event comes only on arrival, so tests let the glide finish before they compare the recorded
 * turns. Page i is in view when the container's x is -400 × i. The buttons record their own
 * touches, which shows whether a gesture reached a button as a click or was taken over by the
 * scroll.
 */
#include "engine/ui/PageView.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace engine::ui {
namespace {

using TouchType = Widget::TouchEventType;

// A 400 × 300 page view at (100, 100) with three pages, a scroll threshold of 50 and a
// button in the middle of every page.
class PageViewTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    pages = PageView::create();
    pages->setContentSize(Size(400, 300));
    pages->setPosition(Vec2(100, 100));
    pages->setCustomScrollThreshold(50);
    pages->addEventListener(
        [this](Ref*, PageView::EventType) { turns.push_back(pages->getCurrentPageIndex()); });
    std::string picture = this->picture("city.png", 100, 100);
    for (int i = 0; i < 3; ++i) {
      Layout* page = Layout::create();
      Button* button = Button::create(picture);
      // In world coordinates the button of the page in view is centred on (300, 250), the point
      // where the drags begin.
      button->setPosition(Vec2(200, 150));
      button->addTouchEventListener([this](Ref*, TouchType type) { buttonEvents.push_back(type); });
      // The page number is captured by value, so each button reports its own page after the loop
      // has ended.
      button->addClickEventListener([this, i](Ref*) { clickedPages.push_back(i); });
      page->addChild(button);
      pages->addPage(page);
    }
    scene->addChild(pages);
  }

  // Forty frames are about 0.67 s, which the tests rely on being longer than a page turn or a snap
  // back.
  void settle() { step(1.0f / 60, 40); }
  float containerX() const { return pages->getInnerContainerPosition().x; }

  PageView* pages = nullptr;
  std::vector<int> turns;
  std::vector<TouchType> buttonEvents;
  std::vector<int> clickedPages;
};

TEST_F(PageViewTest, PagesAreSizedToTheViewAndSitSideBySide) {
  ASSERT_EQ(pages->getPageCount(), 3);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pages->getItem(i)->getContentSize(), Size(400, 300));
    // The pages were added without a size or position, so both values come from the page view.
    EXPECT_EQ(pages->getItem(i)->getPosition(), Vec2(400.0f * i, 0));
  }
  EXPECT_EQ(pages->getInnerContainerSize(), Size(1200, 300));
  EXPECT_EQ(pages->getItem(3), nullptr);
}

TEST_F(PageViewTest, ADragBeyondTheThresholdTurnsAShorterOneSnapsBack) {
  struct Case {
    const char* what;
    float dragX;  // negative: to the left, towards the next page
    int pageAfter;
  };
  // The cases share one page view and each starts on the page where the one before ended, so their
  // order matters.
  const Case cases[] = {
      {"short drag left snaps back", -40, 0},
      {"long drag left turns", -60, 1},
      {"long drag left again", -70, 2},
      {"nothing after the last page", -150, 2},
      {"short drag right snaps back", 45, 2},
      {"long drag right turns back", 80, 1},
      {"more than a page and a bit turns two", 460, 0},
  };
  for (const Case& c : cases) {
    int before = pages->getCurrentPageIndex();
    turns.clear();
    drag(Vec2(300, 250), Vec2(300 + c.dragX, 250));
    settle();
    EXPECT_EQ(pages->getCurrentPageIndex(), c.pageAfter) << c.what;
    EXPECT_FLOAT_EQ(containerX(), -400.0f * c.pageAfter) << c.what;
    std::vector<int> expectedTurns;
    // A drag that ends on the page it started from must report no turn, even though the container
    // moved and came back.
    if (c.pageAfter != before) expectedTurns.push_back(c.pageAfter);
    EXPECT_EQ(turns, expectedTurns) << c.what;
  }
}

TEST_F(PageViewTest, TheContentFollowsTheFingerWhileDragging) {
  press(Vec2(300, 250));
  move(Vec2(270, 250));
  EXPECT_FLOAT_EQ(containerX(), -30);
  move(Vec2(270, 100));  // across the direction: no effect
  EXPECT_FLOAT_EQ(containerX(), -30);
  // The finger is now 200 right of where it was pressed, yet the container stops at 0.
  move(Vec2(500, 250));  // cannot go before the first page
  EXPECT_FLOAT_EQ(containerX(), 0);
  release(Vec2(500, 250));
}

TEST_F(PageViewTest, ScrollToPageAndTheCurrentPageAgree) {
  pages->scrollToPage(2);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2);
  EXPECT_TRUE(turns.empty());  // the event waits for the arrival
  // Nine frames are 0.15 s, short enough to catch the container between its start at 0 and its
  // goal at -800.
  step(1.0f / 60, 9);
  EXPECT_LT(containerX(), 0);
  EXPECT_GT(containerX(), -800);
  settle();
  EXPECT_FLOAT_EQ(containerX(), -800);
  EXPECT_EQ(turns, std::vector<int>{2});

  pages->scrollToPage(7);  // clamped
  EXPECT_EQ(pages->getCurrentPageIndex(), 2);
  pages->setCurrentPageIndex(0);  // a jump: no event
  EXPECT_FLOAT_EQ(containerX(), 0);
  // Waiting here would bring out an event that was merely late.
  settle();
  EXPECT_EQ(turns, std::vector<int>{2});
}

TEST_F(PageViewTest, ADragThatBeginsOnAButtonScrollsAndDoesNotClick) {
  drag(Vec2(300, 250), Vec2(200, 250));
  settle();
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_TRUE(clickedPages.empty());
  ASSERT_FALSE(buttonEvents.empty());
  EXPECT_EQ(buttonEvents.front(), TouchType::BEGAN);
  // The button sees the press first; once the drag becomes a scroll its touch is cancelled, so no
  // click follows.
  EXPECT_EQ(buttonEvents.back(), TouchType::CANCELED);

  // A tap on the page now shown clicks its own button, not one scrolled out of view.
  tap(Vec2(300, 250));
  EXPECT_EQ(clickedPages, std::vector<int>{1});
}

TEST_F(PageViewTest, ATouchDuringATurnSettlesOnAPage) {
  pages->scrollToPage(1);
  step(1.0f / 60, 5);
  // The buttons span world y 200 to 300, so a tap at y 120 misses them wherever the glide has got
  // to.
  tap(Vec2(150, 120));  // empty corner of the page: stops the glide halfway
  settle();
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_FLOAT_EQ(containerX(), -400);
}

TEST_F(PageViewTest, RemovingPagesKeepsTheIndexInRange) {
  pages->setCurrentPageIndex(2);
  pages->removePageAtIndex(2);
  // The shown page was the last one, so the index falls back to the new last page and the
  // container moves with it.
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_FLOAT_EQ(containerX(), -400);
  pages->removeAllPages();
  // An index of -1 stands for a view without pages.
  EXPECT_EQ(pages->getCurrentPageIndex(), -1);
  pages->scrollToPage(1);  // nothing to turn to
  EXPECT_EQ(pages->getCurrentPageIndex(), -1);
}

}  // namespace
}  // namespace engine::ui
