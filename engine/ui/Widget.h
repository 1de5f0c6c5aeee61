#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/PictureRenderer.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace engine::ui {

// The base of every widget: a node that can take touches.
//
// A touch-enabled widget claims a touch that begins inside it (hit testing in its own space,
// so rotation and scale count) while it is enabled, it and all its ancestors are visible, and
// every clipping ancestor contains the point. It then hears the moves and the end of that
// touch; by default it swallows it, so nodes behind it never see it. A touch that ends inside
// the widget is a click: the touch callback receives ENDED and then the click callback runs;
// one that ends outside (or that a scrolling parent took over) gives CANCELED and no click.
//
// The touch events also travel up to the ancestor widgets (interceptTouchEvent), so a page
// or list view can start scrolling from a drag that began on one of its buttons.
//
// Bright is the look: a widget that is not bright shows its disabled picture (or is dimmed).
// Enabled is the behaviour: a disabled widget takes no touches. The two are independent.
//
// Widgets keep their pictures and labels as internal children ("renderers") below every
// other child; removeAllChildren leaves them, and the name lookups never see them.
class Widget : public Node {
 public:
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
  using ClickCallback = std::function<void(Ref* sender)>;

  [[nodiscard]] static Widget* create();
  [[nodiscard]] bool init() override;

  void setEnabled(bool value);
  bool isEnabled() const { return enabled; }
  void setBright(bool value);
  bool isBright() const { return bright; }
  // Registers (or drops) the widget's touch listener.
  void setTouchEnabled(bool value);
  bool isTouchEnabled() const { return touchEnabled; }
  void setSwallowTouches(bool value);
  bool isSwallowTouches() const { return swallowTouches; }
  // Whether touch events travel on to the ancestor widgets (on by default).
  void setPropagateTouchEvents(bool value) { propagateTouchEvents = value; }
  bool isPropagateTouchEvents() const { return propagateTouchEvents; }
  // Pressed: a touch that began on the widget is inside it now.
  bool isHighlighted() const { return highlighted; }
  void setHighlighted(bool value);

  // Replaces the callback (an empty function removes it).
  void addTouchEventListener(TouchCallback callback) { touchCallback = std::move(callback); }
  void addClickEventListener(ClickCallback callback) { clickCallback = std::move(callback); }

  // Whether the world point lies inside the widget's content rectangle.
  virtual bool hitTest(const Vec2& worldPoint) const;
  // Whether every clipping ancestor contains the point (content scrolled out of a list
  // view cannot be touched).
  bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
  // The widget and all its ancestors are visible.
  bool isVisibleInTree() const;

  Vec2 getTouchBeganPosition() const { return touchBeganPosition; }
  Vec2 getTouchMovePosition() const { return touchMovePosition; }
  Vec2 getTouchEndPosition() const { return touchEndPosition; }

  // A touch event of a descendant `sender`; the base passes it on to the next ancestor widget.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
  // Called by a scrolling ancestor that takes over a touch: the widget is no longer pressed
  // and the touch will end as CANCELED.
  void cancelTouchForParent();

  // --- size ---
  // Widgets showing a picture (images, buttons, bars, check boxes) take its size while
  // `ignore` is true (the default); with false they stretch it to their own content size.
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return ignoreContentAdapt; }
  // The size asked for; the content size may differ while the widget adapts to its picture.
  void setContentSize(const Size& size) override;
  Size getCustomSize() const { return customSize; }
  // The natural size of what the widget shows (its picture or text).
  virtual Size getVirtualRendererSize() const { return customSize; }
  // The node that shows the widget's main picture or text, if any.
  virtual Node* getVirtualRenderer() { return nullptr; }

  // --- copies ---
  // A copy of the widget with its properties and its subtree (widgets, sprites and plain
  // nodes; other node kinds are left out). Callbacks are not copied. Autoreleased.
  Widget* clone() const;

  // --- internal children ---
  void removeAllChildren() override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  bool isInternalRenderer(const Node* node) const;

  void onEnter() override;

 protected:
  Widget() = default;
  ~Widget() override;

  // The look for the current state (normal, pressed or not bright); widgets override it.
  enum class VisualState { NORMAL, PRESSED, DISABLED };
  VisualState getVisualState() const;
  virtual void onVisualStateChanged() {}
  // The content size changed: lay the renderers out again.
  virtual void onSizeChanged() {}
  // Whether the widget takes its renderer's size while adapting (picture widgets).
  virtual bool adaptsToRenderer() const { return false; }
  // Recomputes the content size after the renderer's natural size changed.
  void updateContentSizeFromRenderer();
  // Whether the widget clips its children (layouts with clipping on).
  virtual bool clipsChildren() const { return false; }

  // Adds a renderer below every ordinary child; `order` sorts the renderers among themselves.
  void addInternalRenderer(Node* renderer, int order);
  // Adds an internal child at z-order 0, in front of the widget itself: a scroll view's
  // content, whose touchable widgets must hear touches before the scroll view does.
  void addInternalContent(Node* content);
  void removeInternalRenderer(Node* renderer);

  // Cloning: a new empty widget of the same kind, then its own properties.
  [[nodiscard]] virtual Widget* createCloneInstance() const;
  virtual void copySpecialProperties(const Widget* model) { (void)model; }
  virtual void copyClonedWidgetChildren(const Widget* model);

  // The touch handlers of the widget's own listener.
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // What a click (a touch ended inside) does besides the callbacks: check boxes toggle.
  virtual void releaseUpEvent();
  void notifyTouch(TouchEventType type);
  // Hands the event to the nearest ancestor widget, if propagation is on.
  void propagateTouchEvent(TouchEventType type, Touch* touch);
  Widget* getParentWidget() const;

 private:
  void copyProperties(const Widget* model);
  void registerTouchListener();
  void unregisterTouchListener();

  bool enabled = true;
  bool bright = true;
  bool touchEnabled = false;
  bool swallowTouches = true;
  bool propagateTouchEvents = true;
  bool highlighted = false;
  bool touchTakenByParent = false;
  bool ignoreContentAdapt = true;
  Size customSize;
  Vec2 touchBeganPosition;
  Vec2 touchMovePosition;
  Vec2 touchEndPosition;
  TouchCallback touchCallback;
  ClickCallback clickCallback;
  RefPtr<EventListenerTouchOneByOne> touchListener;
  std::vector<Node*> internalRenderers;  // children of this node, owned through the tree
};

}  // namespace engine::ui
