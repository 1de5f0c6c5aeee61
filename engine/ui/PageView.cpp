/*
 * Places pages side by side, one view width apart, and moves the inner container to a multiple of
 * that width to show one. currentPageIndex is the page shown or being turned to, and
 * reportedPageIndex is the last one settled or announced; they differ only while a turn is under
 * way. scrollToPage changes just the first, and onAutoScrollFinished compares the two to decide
 * whether to send TURNING. Releasing a touch ends in scrollToPage, with pageAfterDrag choosing the
 * page after a drag.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/NodeCopy.h"

namespace engine::ui {

PageView* PageView::create() {
  auto* view = new PageView();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool PageView::init() {
  if (!ScrollView::init()) return false;
  setDirection(Direction::HORIZONTAL);
  return true;
}

Widget* PageView::getItem(int index) const {
  if (index < 0 || index >= getPageCount()) return nullptr;
  return pages[static_cast<std::size_t>(index)];
}

void PageView::addPage(Widget* page) { insertPage(page, getPageCount()); }

void PageView::insertPage(Widget* page, int index) {
  if (!page || pages.contains(page)) return;
  index = std::clamp(index, 0, getPageCount());
  pages.insert(static_cast<std::size_t>(index), page);
  ScrollView::addChild(page);
  // The first page becomes current without a TURNING event, as both indices are set together.
  if (currentPageIndex < 0) {
    currentPageIndex = 0;
    reportedPageIndex = 0;
  } else if (index <= currentPageIndex) {
    // The page shown stays on screen.
    ++currentPageIndex;
    // Moved along with the current index, so a turn under way is still reported and an insertion
    // alone is not.
    ++reportedPageIndex;
  }
  layoutPages();
}

void PageView::removePage(Widget* page) {
  for (int i = 0; i < getPageCount(); ++i) {
    if (pages[static_cast<std::size_t>(i)] == page) {
      removePageAtIndex(i);
      return;
    }
  }
}

// Removing a page before the current one shifts the index down. Removing the current page keeps
// the index, so the following page takes its place; if it was the last of 3, index 2 becomes 1.
// Removing the only page leaves -1. No TURNING event is sent for this.
void PageView::removePageAtIndex(int index) {
  if (index < 0 || index >= getPageCount()) return;
  Widget* page = pages[static_cast<std::size_t>(index)];
  ScrollView::removeChild(page, true);
  pages.erase(static_cast<std::size_t>(index));
  if (index < currentPageIndex) --currentPageIndex;
  currentPageIndex = std::min(currentPageIndex, getPageCount() - 1);
  reportedPageIndex = currentPageIndex;
  layoutPages();
}

void PageView::removeAllPages() {
  // Must come first, because layoutPages does not reset the container position during a glide.
  stopAutoScroll();
  for (Widget* page : pages) ScrollView::removeChild(page, true);
  pages.clear();
  currentPageIndex = -1;
  reportedPageIndex = -1;
  layoutPages();
}

void PageView::layoutPages() {
  if (!getInnerContainer()) return;
  const Size& view = getContentSize();
  for (int i = 0; i < getPageCount(); ++i) {
    Widget* page = pages[static_cast<std::size_t>(i)];
    // Other widgets keep their own size and sit at the lower-left corner of their page's slot.
    if (dynamic_cast<Layout*>(page)) page->setContentSize(view);
    const Size& size = page->getContentSize();
    const Vec2& anchor = page->getAnchorPoint();
    page->setPosition(Vec2(view.width * static_cast<float>(i) + anchor.x * size.width * page->getScaleX(),
                           anchor.y * size.height * page->getScaleY()));
  }
  setInnerContainerSize(Size(view.width * static_cast<float>(getPageCount()), view.height));
  // A glide or drag in progress keeps its position instead of being snapped to a page. With no
  // pages the index is -1, and max turns that into position 0.
  if (!isAutoScrolling() && !isDragging()) {
    setInnerContainerPosition(Vec2(-pageWidth() * static_cast<float>(std::max(currentPageIndex, 0)), 0));
  }
}

void PageView::setCurrentPageIndex(int index) {
  if (pages.empty()) return;
  stopAutoScroll();
  currentPageIndex = std::clamp(index, 0, getPageCount() - 1);
  reportedPageIndex = currentPageIndex;
  setInnerContainerPosition(Vec2(-pageWidth() * static_cast<float>(currentPageIndex), 0));
}

// Leaves reportedPageIndex alone, so that the end of the glide can tell a new page from the old
// one.
void PageView::scrollToPage(int index, float time) {
  if (pages.empty()) return;
  currentPageIndex = std::clamp(index, 0, getPageCount() - 1);
  Vec2 destination(-pageWidth() * static_cast<float>(currentPageIndex), 0);
  // Already there (a tap, or a drag that ended where it began): nothing to glide.
  startAutoScrollTo(destination, getInnerContainerPosition() == destination ? 0 : time, true);
}

void PageView::setCustomScrollThreshold(float threshold) {
  customScrollThreshold = threshold;
  usingCustomScrollThreshold = true;
}

// With pages 640 wide and the default threshold of half a page, dragging from page 1 (x = -640) to
// x = -1000 gives position 1.5625, and floor(1.0625) + 1 turns to page 2. Stopping at x = -900
// gives floor(0.90625) + 1, which stays on page 1. The clamp keeps a drag past either end on a
// real page.
int PageView::pageAfterDrag() const {
  float width = pageWidth();
  // Without a width there is nothing to divide by, so the page stays.
  if (width <= 0) return currentPageIndex;
  float threshold = (usingCustomScrollThreshold ? customScrollThreshold : width / 2) / width;
  // Positions in pages: 0 shows the first page, 1.5 half of the second and half of the third.
  float position = -getInnerContainerPosition().x / width;
  // Positive when the content moved left, towards later pages. If it is zero, the target remains
  // the current page.
  float moved = -(getInnerContainerPosition().x - getContainerPositionAtPress().x);
  int target = currentPageIndex;
  // Forward past a page boundary by more than the threshold turns onto the next page;
  // backward likewise. A drag that began mid-turn counts from where the content was.
  if (moved > 0) target = static_cast<int>(std::floor(position - threshold)) + 1;
  if (moved < 0) target = static_cast<int>(std::ceil(position + threshold)) - 1;
  return std::clamp(target, 0, getPageCount() - 1);
}

void PageView::handleReleaseLogic(Touch* touch, Widget* sender) {
  // Read before the base class handles the release, which may end the drag.
  bool dragged = isDragging();
  ScrollView::handleReleaseLogic(touch, sender);
  if (pages.empty()) return;
  // A tap (which may have stopped a turn halfway) settles on the page being turned to.
  scrollToPage(dragged ? pageAfterDrag() : currentPageIndex);
}

void PageView::onAutoScrollFinished() {
  if (currentPageIndex == reportedPageIndex) return;
  // Updated before the listener is called, so a listener that turns to another page starts from a
  // settled state.
  reportedPageIndex = currentPageIndex;
  if (eventCallback) {
    Callback callback = eventCallback;
    callback(this, EventType::TURNING);
  }
}

void PageView::onSizeChanged() {
  ScrollView::onSizeChanged();
  // Page positions and the container offset are multiples of the view's width, so both must be
  // worked out again.
  layoutPages();
}

Widget* PageView::createCloneInstance() const { return PageView::create(); }

void PageView::copySpecialProperties(const Widget* model) {
  ScrollView::copySpecialProperties(model);
  auto* view = static_cast<const PageView*>(model);
  customScrollThreshold = view->customScrollThreshold;
  usingCustomScrollThreshold = view->usingCustomScrollThreshold;
}

void PageView::copyClonedWidgetChildren(const Widget* model) {
  auto* view = static_cast<const PageView*>(model);
  for (Widget* page : view->pages) addPage(page->clone());
  // Adding pages leaves the first one current, so the model's page is restored once all are there.
  // For a model without pages this does nothing.
  setCurrentPageIndex(view->currentPageIndex);
}

}  // namespace engine::ui
