#pragma once

#include "engine/ui/Layout.h"

namespace engine::ui {

// A clipping panel whose content (the inner container, at least as large as the view) can
// be dragged along its direction and scrolled to from code. Children added to the scroll
// view go into the inner container. Touch and clipping are on from the start.
//
// A drag may begin on a touchable child (a button on a page): once the finger has moved
// more than a few points along the scroll direction, the scroll view takes the touch over
// and the child's touch ends as CANCELED, with no click.
//
// Positions of the inner container: x from (view width − inner width) to 0, y from
// (view height − inner height) to 0; x = 0 shows the left edge, y = view height − inner
// height the top. Drags stop at the edges.
class ScrollView : public Layout {
 public:
  enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
  // Distance a finger must move before a touch counts as a drag.
  static constexpr float DRAG_THRESHOLD = 10;

  [[nodiscard]] static ScrollView* create();
  [[nodiscard]] bool init() override;

  virtual void setDirection(Direction value);
  Direction getDirection() const { return direction; }

  Layout* getInnerContainer() const { return innerContainer; }
  // Grows to the view's size when smaller; the top-left corner stays in view.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  // Clamped to the range above.
  void setInnerContainerPosition(const Vec2& position);
  Vec2 getInnerContainerPosition() const;

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // Glides there in `time` seconds, slowing down at the end when `attenuated`.
  void scrollToTop(float time, bool attenuated);
  void scrollToBottom(float time, bool attenuated);
  void scrollToLeft(float time, bool attenuated);
  void scrollToRight(float time, bool attenuated);
  // 0 % is the top (left) end, 100 % the bottom (right) end.
  void scrollToPercentVertical(float percent, float time, bool attenuated);
  void scrollToPercentHorizontal(float percent, float time, bool attenuated);
  void stopAutoScroll();
  bool isAutoScrolling() const { return autoScrolling; }
  bool isDragging() const { return dragging; }

  // There are no scroll bars; the setting is kept for code that switches them off.
  void setScrollBarEnabled(bool value) { scrollBarEnabled = value; }
  bool isScrollBarEnabled() const { return scrollBarEnabled; }

  // Children go into the inner container.
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren() override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

  void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

 protected:
  ScrollView() = default;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void onSizeChanged() override;
  [[nodiscard]] Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void copyClonedWidgetChildren(const Widget* model) override;

  // A touch on the view or on one of its children began, moved, ended. `sender` is the child
  // whose touch it is (none for the view's own touches).
  virtual void handlePressLogic(Touch* touch, Widget* sender);
  virtual void handleMoveLogic(Touch* touch, Widget* sender);
  virtual void handleReleaseLogic(Touch* touch, Widget* sender);
  // The inner container arrived where an auto scroll was taking it.
  virtual void onAutoScrollFinished() {}

  void startAutoScrollTo(const Vec2& destination, float time, bool attenuated);
  // The lowest and highest positions the inner container may take.
  Vec2 getMinContainerPosition() const;
  Vec2 clampContainerPosition(const Vec2& position) const;
  // Where the inner container was when the current (or last) touch began.
  Vec2 getContainerPositionAtPress() const { return containerAtPress; }
  // The movement along the scroll direction only.
  Vec2 alongDirection(const Vec2& delta) const;

 private:
  void stepAutoScroll(float dt);

  Direction direction = Direction::VERTICAL;
  Layout* innerContainer = nullptr;  // an internal renderer holding the content
  bool scrollBarEnabled = true;

  bool touchDown = false;
  bool dragging = false;
  Vec2 pressLocation;  // in the view's own space
  Vec2 containerAtPress;

  bool autoScrolling = false;
  Vec2 autoScrollStart;
  Vec2 autoScrollDestination;
  float autoScrollTime = 0;
  float autoScrollElapsed = 0;
  bool autoScrollAttenuated = false;
};

}  // namespace engine::ui
