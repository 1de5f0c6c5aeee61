/*
 * Exercises a scrolling list through its public calls and through simulated touches: column and
 * row layout, copies of a model item, selection events, clipping of touches and relayout after a
 * removal. The fixture puts one empty list into a running scene and records each listener call
 * together with the index selected at that moment. The tests fill the list, then compare item
 * corners and the inner container's position. That position is zero or negative here, because
 * content larger than the view is shifted left or down to bring its right or top part into view.
 */
#include "engine/ui/ListView.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/ImageView.h"

namespace engine::ui {
namespace {

using EventType = ListView::EventType;

// A 300 × 200 list view at (100, 100).
class ListViewTest : public UiFixture {
 protected:
  // The base SetUp has to run first, because it creates the scene that the list is added to at the
  // end.
  void SetUp() override {
    UiFixture::SetUp();
    list = ListView::create();
    list->setContentSize(Size(300, 200));
    list->setPosition(Vec2(100, 100));
    list->addEventListener(
        [this](Ref*, EventType type) { events.emplace_back(type, list->getCurSelectedIndex()); });
    scene->addChild(list);
  }

  Layout* item(Size size) {
    Layout* panel = Layout::create();
    panel->setContentSize(size);
    return panel;
  }

  // The lower-left corner of an item in the inner container.
  Vec2 cornerOf(int index) const {
    // The position is that of the anchor point, so anchor times size is taken off: a 100 × 80 item
    // anchored at its centre and placed at (150, 220) has its corner at (100, 180).
    Widget* widget = list->getItem(index);
    return widget->getPosition() - Vec2(widget->getAnchorPoint().x * widget->getContentSize().width,
                                        widget->getAnchorPoint().y * widget->getContentSize().height);
  }

  ListView* list = nullptr;
  std::vector<std::pair<EventType, int>> events;
};

TEST_F(ListViewTest, AColumnStacksItemsFromTheTopWithMargins) {
  list->setItemsMargin(10);
  for (int i = 0; i < 3; ++i) list->pushBackCustomItem(item(Size(100, 80)));
  // 3 × 80 + 2 × 10 = 260: taller than the view.
  EXPECT_EQ(list->getInnerContainerSize(), Size(300, 260));
  // From the top, 260 - 80 = 180; each further item lies 90 lower, its height plus one margin.
  EXPECT_EQ(cornerOf(0), Vec2(100, 180));  // centred across
  EXPECT_EQ(cornerOf(1), Vec2(100, 90));
  EXPECT_EQ(cornerOf(2), Vec2(100, 0));
  // The top is shown first.
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -60));
}

TEST_F(ListViewTest, ARowLinesItemsUpFromTheLeft) {
  list->setDirection(ScrollView::Direction::HORIZONTAL);
  list->setItemsMargin(5);
  list->setGravity(ListView::Gravity::BOTTOM);
  for (int i = 0; i < 4; ++i) list->pushBackCustomItem(item(Size(100, 150)));
  // 4 × 100 + 3 × 5 = 415; the height stays the view's, since 150 fits into 200.
  EXPECT_EQ(list->getInnerContainerSize(), Size(415, 200));
  EXPECT_EQ(cornerOf(0), Vec2(0, 0));
  EXPECT_EQ(cornerOf(3), Vec2(315, 0));
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));

  list->jumpToRight();
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(-115, 0));
  // Item 2's centre (260) to the view's centre (150); item 3's only as far as the content allows.
  list->jumpToItem(2, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(-110, 0));
  // Centring item 3 (365) would need 150 - 365 = -215, beyond the right end at 300 - 415 = -115.
  list->jumpToItem(3, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(-115, 0));
  list->jumpToItem(1, Vec2(0, 0), Vec2(0, 0));
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(-105, 0));
  list->scrollToLeft(0.2f, true);
  // Fifteen frames make 0.25 s, enough to outlast the 0.2 s scroll.
  step(1.0f / 60, 15);
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ListViewTest, DefaultItemsAreShownCopiesOfTheModel) {
  Layout* model = item(Size(280, 60));
  model->setName("Panel_Item");
  model->setVisible(false);
  ImageView* icon = ImageView::create(picture("diamond.png", 20, 20));
  icon->setName("Image_Diamond");
  icon->setPosition(Vec2(30, 30));
  model->addChild(icon);
  list->setItemModel(model);
  list->pushBackDefaultItem();
  list->pushBackDefaultItem();

  ASSERT_EQ(list->getItems().size(), 2u);
  Widget* first = list->getItem(0);
  EXPECT_NE(first, model);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->getName(), "Panel_Item");
  auto* copiedIcon = dynamic_cast<ImageView*>(first->getChildByName("Image_Diamond"));
  ASSERT_NE(copiedIcon, nullptr);
  EXPECT_NE(copiedIcon, icon);
  EXPECT_EQ(copiedIcon->getPictureName(), "diamond.png");
  EXPECT_EQ(copiedIcon->getContentSize(), Size(20, 20));
  // Each copy is its own: changing one leaves the other.
  copiedIcon->setVisible(false);
  EXPECT_TRUE(list->getItem(1)->getChildByName("Image_Diamond")->isVisible());
}

TEST_F(ListViewTest, ATapSelectsAnItemADragScrollsWithoutSelecting) {
  for (int i = 0; i < 4; ++i) list->pushBackCustomItem(item(Size(300, 100)));
  // The view shows items 0 (top half, world y 200..300) and 1 (100..200).
  tap(Vec2(250, 150));
  EXPECT_EQ(events, (std::vector<std::pair<EventType, int>>{{EventType::ON_SELECTED_ITEM_START, 1},
                                                            {EventType::ON_SELECTED_ITEM_END, 1}}));
  events.clear();
  drag(Vec2(250, 250), Vec2(250, 330));
  // A start without an end is how the listener sees a touch that turned into a scroll.
  EXPECT_EQ(events, (std::vector<std::pair<EventType, int>>{{EventType::ON_SELECTED_ITEM_START, 0}}));
  // The container began at 200 - 400 = -200 and follows the finger up by 80.
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -120));
  events.clear();
  // Now item 1 is at the top and item 2 below it.
  tap(Vec2(250, 150));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), std::make_pair(EventType::ON_SELECTED_ITEM_END, 2));
}

TEST_F(ListViewTest, ItemsScrolledOutOfTheViewCannotBeTouched) {
  int clicks = 0;
  for (int i = 0; i < 4; ++i) {
    Layout* row = item(Size(300, 100));
    row->setTouchEnabled(true);
    row->addClickEventListener([&clicks](Ref*) { ++clicks; });
    list->pushBackCustomItem(row);
  }
  // Item 2 lies just below the view (world y 0..100): clipped away.
  tap(Vec2(250, 50));
  EXPECT_EQ(clicks, 0);
  tap(Vec2(250, 150));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ListViewTest, RemovingItemsRelaysTheRest) {
  for (int i = 0; i < 3; ++i) list->pushBackCustomItem(item(Size(100, 50 + 10 * i)));
  Widget* last = list->getItem(2);
  list->removeItem(0);
  EXPECT_EQ(list->getIndex(last), 1);
  // The remaining 60 + 70 = 130 is less than the view, so the container keeps the height 200 and
  // the first item still hangs from its top.
  EXPECT_EQ(cornerOf(0).y, 200 - 60);
  list->removeAllItems();
  EXPECT_TRUE(list->getItems().empty());
  EXPECT_EQ(list->getInnerContainerSize(), Size(300, 200));
  EXPECT_EQ(list->getIndex(last), -1);
}

}  // namespace
}  // namespace engine::ui
