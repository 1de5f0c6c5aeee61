/*
 * Keeps an ordered list of widgets and lays them out as a column or a row inside the scroll view's
 * inner container. Every insert or removal, and each change of margin, gravity, direction or view
 * size, ends in refreshView, which resizes the container and places the items again from scratch.
 * Jumping and scrolling turn an item index into a container position using the places refreshView
 * gave the items. A press records the item it began on in pressedIndex, and the release reads that
 * index to decide whether the selection is completed.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"

namespace engine::ui {

ListView* ListView::create() {
  auto* view = new ListView();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool ListView::init() {
  if (!ScrollView::init()) return false;
  setDirection(Direction::VERTICAL);
  return true;
}

// Gravity is reset for the new direction, because a value for the other axis has no meaning here;
// a caller wanting another gravity must set it after the direction.
void ListView::setDirection(Direction value) {
  ScrollView::setDirection(value);
  gravity = value == Direction::HORIZONTAL ? Gravity::CENTER_VERTICAL : Gravity::CENTER_HORIZONTAL;
  refreshView();
}

void ListView::setItemModel(Widget* model) { itemModel = model; }

void ListView::pushBackDefaultItem() { insertDefaultItem(static_cast<int>(items.size())); }

void ListView::insertDefaultItem(int index) {
  if (!itemModel) return;
  Widget* item = itemModel->clone();
  item->setVisible(true);
  insertCustomItem(item, index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<int>(items.size())); }

// Ignores null and widgets already listed, so each item appears once and getIndex has a single
// answer. The index is clamped: with 3 items, -5 inserts at the front and 99 appends.
void ListView::insertCustomItem(Widget* item, int index) {
  if (!item || items.contains(item)) return;
  index = std::clamp(index, 0, static_cast<int>(items.size()));
  items.insert(static_cast<std::size_t>(index), item);
  ScrollView::addChild(item);
  refreshView();
}

// An index out of range changes nothing, which is also how removeLastItem copes with an empty
// list: it passes -1.
void ListView::removeItem(int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  Widget* item = items[static_cast<std::size_t>(index)];
  ScrollView::removeChild(item, true);
  items.erase(static_cast<std::size_t>(index));
  // The selection follows its item: with index 4 selected, removing item 2 makes it 3, and
  // removing item 4 clears it to -1. After clearing, the next test cannot match, as index is at
  // least 0 here.
  if (curSelectedIndex == index) curSelectedIndex = -1;
  if (curSelectedIndex > index) --curSelectedIndex;
  refreshView();
}

void ListView::removeLastItem() { removeItem(static_cast<int>(items.size()) - 1); }

void ListView::removeAllItems() {
  for (Widget* item : items) ScrollView::removeChild(item, true);
  items.clear();
  curSelectedIndex = -1;
  refreshView();
}

Widget* ListView::getItem(int index) const {
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  return items[static_cast<std::size_t>(index)];
}

int ListView::getIndex(Widget* item) const {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == item) return static_cast<int>(i);
  }
  return -1;
}

void ListView::setItemsMargin(float margin) {
  itemsMargin = margin;
  refreshView();
}

void ListView::setGravity(Gravity value) {
  gravity = value;
  refreshView();
}

namespace {
// The size an item takes up once scaled. The absolute value keeps a mirrored item (negative scale)
// from counting as a negative length.
Size extentOf(const Widget* item) {
  const Size& size = item->getContentSize();
  return Size(size.width * std::fabs(item->getScaleX()), size.height * std::fabs(item->getScaleY()));
}
}  // namespace

// Measures all items first, because the container needs its full length before a column can be
// placed down from its top. Three items 40 high with a margin of 10 give 3 * 40 + 2 * 10 = 140.
void ListView::refreshView() {
  if (!getInnerContainer()) return;
  const Size& view = getContentSize();
  bool vertical = getDirection() != Direction::HORIZONTAL;
  float total = 0;
  for (Widget* item : items) total += vertical ? extentOf(item).height : extentOf(item).width;
  // The test for an empty list matters: size() is unsigned, so size() - 1 would wrap to a huge
  // margin count.
  if (!items.empty()) total += itemsMargin * static_cast<float>(items.size() - 1);
  setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
  const Size& inner = getInnerContainerSize();

  // Y grows upwards, so a column starts at the container's height and moves down. With height 140,
  // items of 40 and margin 10, the lower edges are 100, 50 and 0. If the container is taller than
  // the items, the spare room stays at the bottom.
  float cursor = vertical ? inner.height : 0;
  for (Widget* item : items) {
    Size size = extentOf(item);
    Vec2 corner;  // the item's lower-left corner in the container
    if (vertical) {
      // A gravity that belongs to the other direction, such as TOP in a column, falls through to
      // centred.
      float x = gravity == Gravity::LEFT    ? 0
                : gravity == Gravity::RIGHT ? inner.width - size.width
                                            : (inner.width - size.width) / 2;
      corner = Vec2(x, cursor - size.height);
      cursor -= size.height + itemsMargin;
    } else {
      float y = gravity == Gravity::BOTTOM ? 0
                : gravity == Gravity::TOP  ? inner.height - size.height
                                           : (inner.height - size.height) / 2;
      corner = Vec2(cursor, y);
      cursor += size.width + itemsMargin;
    }
    const Vec2& anchor = item->getAnchorPoint();
    // A node's position is that of its anchor point, so the anchor's offset is added to the
    // corner. An item of 100 x 40 anchored at its middle with its corner at (0, 100) goes to (50,
    // 120).
    item->setPosition(corner + Vec2(anchor.x * size.width, anchor.y * size.height));
  }
}

// Finds the container position that puts the chosen point of the item on the chosen point of the
// view. In a view 100 high, centring an item 40 high whose lower edge is at 50 gives 50 - 70 = -20
// before clamping. An index out of range gives the current position, so the content stays where it
// is.
Vec2 ListView::containerPositionFor(int index, const Vec2& positionRatioInView,
                                    const Vec2& itemAnchorPoint) const {
  Widget* item = getItem(index);
  if (!item) return getInnerContainerPosition();
  Size size = extentOf(item);
  const Vec2& anchor = item->getAnchorPoint();
  Vec2 corner = item->getPosition() - Vec2(anchor.x * size.width, anchor.y * size.height);
  Vec2 point = corner + Vec2(itemAnchorPoint.x * size.width, itemAnchorPoint.y * size.height);
  const Size& view = getContentSize();
  Vec2 wanted(positionRatioInView.x * view.width, positionRatioInView.y * view.height);
  return clampContainerPosition(wanted - point);
}

void ListView::jumpToItem(int index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
  // A glide still running would otherwise go on moving the container after the jump.
  stopAutoScroll();
  setInnerContainerPosition(containerPositionFor(index, positionRatioInView, itemAnchorPoint));
}

void ListView::scrollToItem(int index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint,
                            float time) {
  startAutoScrollTo(containerPositionFor(index, positionRatioInView, itemAnchorPoint), time, true);
}

// From a sender it climbs to the ancestor directly inside the container, so a button nested in an
// item gives that item's index. A container child that is not an item gives -1, as does a sender
// outside the container. Without a sender, the first visible item under the point wins, so the
// lower index is taken where items overlap.
int ListView::itemIndexFor(Widget* sender, const Vec2& worldPoint) const {
  if (sender) {
    for (Node* node = sender; node; node = node->getParent()) {
      if (node->getParent() == getInnerContainer()) return getIndex(dynamic_cast<Widget*>(node));
    }
    return -1;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i]->isVisible() && items[i]->hitTest(worldPoint)) return static_cast<int>(i);
  }
  return -1;
}

void ListView::handlePressLogic(Touch* touch, Widget* sender) {
  ScrollView::handlePressLogic(touch, sender);
  // Assigned even when it is -1, so that a press beside the items cannot leave an earlier index
  // for the release. The selected index keeps its old value in that case.
  pressedIndex = itemIndexFor(sender, touch->getLocation());
  if (pressedIndex < 0) return;
  curSelectedIndex = pressedIndex;
  notify(EventType::ON_SELECTED_ITEM_START);
}

void ListView::handleReleaseLogic(Touch* touch, Widget* sender) {
  // Read before the base class handles the release, since that may end the drag.
  bool dragged = isDragging();
  ScrollView::handleReleaseLogic(touch, sender);
  int index = pressedIndex;
  // Cleared before the listener runs; getItem then turns a press that hit no item into null, which
  // ends the release below.
  pressedIndex = -1;
  Widget* item = getItem(index);
  // A selection ends on the item it began on, and only if the touch did not scroll the list.
  if (!item || dragged || !item->hitTest(touch->getLocation())) return;
  curSelectedIndex = index;
  notify(EventType::ON_SELECTED_ITEM_END);
}

void ListView::notify(EventType type) {
  if (!eventCallback) return;
  // The call goes through a copy, so a listener may replace itself with addEventListener without
  // destroying the function being run.
  Callback callback = eventCallback;
  callback(this, type);
}

void ListView::onSizeChanged() {
  ScrollView::onSizeChanged();
  refreshView();
}

Widget* ListView::createCloneInstance() const { return ListView::create(); }

// The model widget is shared with the copy, not cloned. Gravity is assigned after the base class's
// copy, so that any setDirection call made there cannot replace it with the centred default. The
// listener and the selection are not carried over.
void ListView::copySpecialProperties(const Widget* model) {
  ScrollView::copySpecialProperties(model);
  auto* view = static_cast<const ListView*>(model);
  itemModel = view->itemModel;
  itemsMargin = view->itemsMargin;
  gravity = view->gravity;
}

void ListView::copyClonedWidgetChildren(const Widget* model) {
  auto* view = static_cast<const ListView*>(model);
  // Goes through pushBackCustomItem so that each clone is both listed as an item and added to the
  // container, in the model's order.
  for (Widget* item : view->items) pushBackCustomItem(item->clone());
}

}  // namespace engine::ui
