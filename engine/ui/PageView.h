#pragma once

#include <functional>

#include "engine/base/Vector.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

// Horizontal pages the size of the view, one beside the other; a drag turns to the next or
// the previous page, and code turns pages with scrollToPage.
//
// When a drag is released, the view turns by the whole pages it was dragged, plus one more
// if the rest of the drag is longer than the scroll threshold (half a page unless a custom
// threshold is set); otherwise it glides back. A tap settles on the current page. The current page index
// changes as soon as a turn is decided (so scrollToPage(2) makes getCurrentPageIndex() 2 at once); the
// TURNING event follows when the view has arrived, if the page differs from the one last reported.
// setCurrentPageIndex jumps without an event.
class PageView : public ScrollView {
 public:
  enum class EventType { TURNING };
  using Callback = std::function<void(Ref* sender, EventType type)>;
  // How long a turn glides, in seconds.
  static constexpr float PAGE_TURN_TIME = 0.3f;

  [[nodiscard]] static PageView* create();
  [[nodiscard]] bool init() override;

  // Panels given as pages are sized to the view.
  void addPage(Widget* page);
  void insertPage(Widget* page, int index);
  void removePage(Widget* page);
  void removePageAtIndex(int index);
  void removeAllPages();
  const Vector<Widget*>& getPages() const { return pages; }
  const Vector<Widget*>& getItems() const { return pages; }
  // None for an index out of range.
  Widget* getItem(int index) const;
  int getPageCount() const { return static_cast<int>(pages.size()); }

  // -1 while there are no pages.
  int getCurrentPageIndex() const { return currentPageIndex; }
  // Shows the page at once (clamped to the pages there are).
  void setCurrentPageIndex(int index);
  // Glides to the page (clamped).
  void scrollToPage(int index) { scrollToPage(index, PAGE_TURN_TIME); }
  void scrollToPage(int index, float time);
  void scrollToItem(int index) { scrollToPage(index); }

  // The part of a page a drag must cover, beyond its whole pages, to turn one more.
  void setCustomScrollThreshold(float threshold);
  float getCustomScrollThreshold() const { return customScrollThreshold; }
  void setUsingCustomScrollThreshold(bool value) { usingCustomScrollThreshold = value; }
  bool isUsingCustomScrollThreshold() const { return usingCustomScrollThreshold; }

  void addEventListener(Callback callback) { eventCallback = std::move(callback); }

 protected:
  PageView() = default;
  void handleReleaseLogic(Touch* touch, Widget* sender) override;
  void onAutoScrollFinished() override;
  void onSizeChanged() override;
  [[nodiscard]] Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void copyClonedWidgetChildren(const Widget* model) override;

 private:
  void layoutPages();
  float pageWidth() const { return getContentSize().width; }
  // The page a released drag settles on.
  int pageAfterDrag() const;

  Vector<Widget*> pages;
  int currentPageIndex = -1;
  int reportedPageIndex = -1;
  float customScrollThreshold = 0;
  bool usingCustomScrollThreshold = false;
  Callback eventCallback;
};

}  // namespace engine::ui
