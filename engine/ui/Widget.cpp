/*
 * Turns raw touches into presses, clicks and cancels for a node, and manages its size, internal
 * children and copies. The listener made by setTouchEnabled calls the four onTouch handlers;
 * onTouchBegan decides whether the touch is claimed, and the others follow that touch. Each
 * handler shows the event to the ancestor widgets before the widget's own callback, so an ancestor
 * can call cancelTouchForParent in time to change the outcome. Sizes go through setContentSize,
 * which remembers the size asked for and gives Node the size in use.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <climits>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/SceneContext.h"
#include "engine/ui/NodeCopy.h"

namespace engine::ui {

namespace {
// Internal renderers sit below any z-order a layout or the game gives an ordinary child.
constexpr int INTERNAL_RENDERER_Z = INT_MIN / 2;
}  // namespace

Widget* Widget::create() {
  auto* widget = new Widget();
  if (!widget->init()) {
    // The widget joins the autorelease pool only after init succeeds, so a failed one is deleted
    // directly.
    delete widget;
    return nullptr;
  }
  widget->autorelease();
  return widget;
}

Widget::~Widget() = default;

bool Widget::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  // A widget's pictures and labels are children: fading or tinting the widget must reach them.
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

void Widget::setEnabled(bool value) {
  // A touch in progress keeps its listener. If the widget is still disabled when that touch ends,
  // onTouchEnded reports CANCELED.
  enabled = value;
  if (!enabled && highlighted) setHighlighted(false);
}

void Widget::setBright(bool value) {
  if (bright == value) return;
  bright = value;
  onVisualStateChanged();
}

void Widget::setHighlighted(bool value) {
  if (highlighted == value) return;
  highlighted = value;
  onVisualStateChanged();
}

Widget::VisualState Widget::getVisualState() const {
  if (!bright) return VisualState::DISABLED;
  return highlighted ? VisualState::PRESSED : VisualState::NORMAL;
}

// --- touch listener ---

void Widget::setTouchEnabled(bool value) {
  // Without this check a second call with true would replace touchListener while the first
  // listener was still registered.
  if (touchEnabled == value) return;
  touchEnabled = value;
  if (touchEnabled) {
    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(swallowTouches);
    touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    registerTouchListener();
  } else {
    unregisterTouchListener();
  }
}

void Widget::setSwallowTouches(bool value) {
  swallowTouches = value;
  if (touchListener) touchListener->setSwallowTouches(value);
}

void Widget::registerTouchListener() {
  EventDispatcher* dispatcher = getSceneContext() ? getSceneContext()->getEventDispatcher() : nullptr;
  // Without a dispatcher the listener stays unregistered until onEnter tries again. The
  // isRegistered test keeps that second try from adding it twice.
  if (!dispatcher || !touchListener || touchListener->isRegistered()) return;
  dispatcher->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
}

void Widget::unregisterTouchListener() {
  if (!touchListener) return;
  EventDispatcher* dispatcher = getSceneContext() ? getSceneContext()->getEventDispatcher() : nullptr;
  if (dispatcher && touchListener->isRegistered()) dispatcher->removeEventListener(touchListener.get());
  touchListener = nullptr;
  // With the listener gone no end event will arrive to clear the press.
  if (highlighted) setHighlighted(false);
}

void Widget::onEnter() {
  // A widget made before the Director existed registers its listener once it is shown.
  registerTouchListener();
  Node::onEnter();
}

// --- hit testing ---

bool Widget::hitTest(const Vec2& worldPoint) const {
  AffineTransform toWorld = getNodeToWorldTransform();
  // A zero determinant has no inverse. With x scaled to 0, for example, a and b are both 0.
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;  // scaled to nothing
  // For a 100 by 50 widget whose lower left corner is at the world origin, unrotated and scaled by
  // 2, world (150, 40) becomes (75, 20), a hit, while (150, 110) becomes (75, 55), a miss.
  Vec2 local = toWorld.inverse().apply(worldPoint);
  const Size& size = getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
  for (Node* node = getParent(); node; node = node->getParent()) {
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget && widget->clipsChildren() && !widget->hitTest(worldPoint)) return false;
  }
  return true;
}

bool Widget::isVisibleInTree() const {
  for (const Node* node = this; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

Widget* Widget::getParentWidget() const {
  for (Node* node = getParent(); node; node = node->getParent()) {
    if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
  }
  return nullptr;
}

// --- touch handling ---

bool Widget::onTouchBegan(Touch* touch, Event* event) {
  (void)event;
  // Clears a mark left by a cancelTouchForParent call made outside a touch, which would otherwise
  // turn this one into CANCELED.
  touchTakenByParent = false;
  if (!enabled || !touchEnabled || !isRunning() || !isVisibleInTree()) return false;
  Vec2 point = touch->getLocation();
  if (!hitTest(point) || !isClippingParentContainsPoint(point)) return false;
  RefPtr<Widget> keepAlive(this);  // a callback may remove the widget
  touchBeganPosition = point;
  // The press is set before the ancestors hear of the touch, so one that takes it over at once can
  // still undo the press.
  setHighlighted(true);
  propagateTouchEvent(TouchEventType::BEGAN, touch);
  notifyTouch(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event* event) {
  (void)event;
  RefPtr<Widget> keepAlive(this);
  touchMovePosition = touch->getLocation();
  propagateTouchEvent(TouchEventType::MOVED, touch);
  // Tested after propagation, because an ancestor may have taken the touch during this very move.
  // Otherwise the press follows the finger, going off outside the widget and on again when it
  // returns.
  if (!touchTakenByParent) setHighlighted(enabled && hitTest(touchMovePosition));
  notifyTouch(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event* event) {
  (void)event;
  RefPtr<Widget> keepAlive(this);
  touchEndPosition = touch->getLocation();
  propagateTouchEvent(TouchEventType::ENDED, touch);
  // Must be worked out after propagation, which may set touchTakenByParent, and before the next
  // line clears it.
  bool inside = !touchTakenByParent && enabled && hitTest(touchEndPosition);
  touchTakenByParent = false;
  setHighlighted(false);
  if (inside) {
    releaseUpEvent();
  } else {
    notifyTouch(TouchEventType::CANCELED);
  }
}

void Widget::onTouchCancelled(Touch* touch, Event* event) {
  (void)event;
  RefPtr<Widget> keepAlive(this);
  touchEndPosition = touch->getLocation();
  propagateTouchEvent(TouchEventType::CANCELED, touch);
  touchTakenByParent = false;
  setHighlighted(false);
  notifyTouch(TouchEventType::CANCELED);
}

void Widget::releaseUpEvent() {
  notifyTouch(TouchEventType::ENDED);
  // Looked up after ENDED is delivered, so a touch callback that sets or removes the click
  // callback affects this same click.
  if (clickCallback) {
    ClickCallback callback = clickCallback;  // the callback may replace itself
    callback(this);
  }
}

void Widget::notifyTouch(TouchEventType type) {
  if (!touchCallback) return;
  TouchCallback callback = touchCallback;
  callback(this, type);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
  if (!propagateTouchEvents) return;
  if (Widget* parentWidget = getParentWidget()) parentWidget->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  // A widget with propagation off ends the chain here. The sender stays the widget first touched,
  // so an ancestor further up can call cancelTouchForParent on it.
  if (!propagateTouchEvents) return;
  if (Widget* parentWidget = getParentWidget()) parentWidget->interceptTouchEvent(type, sender, touch);
}

void Widget::cancelTouchForParent() {
  // Stays set until the touch ends or is cancelled, so later moves cannot press the widget again.
  touchTakenByParent = true;
  setHighlighted(false);
}

// --- size ---

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  ignoreContentAdapt = ignore;
  // Applies the remembered size again under the new rule.
  setContentSize(customSize);
}

void Widget::setContentSize(const Size& size) {
  customSize = size;
  // With a 64 by 64 picture, asking for 200 by 50 while adapting gives a content size of 64 by 64.
  // customSize keeps 200 by 50, which returns once adapting is switched off.
  Size actual = (ignoreContentAdapt && adaptsToRenderer()) ? getVirtualRendererSize() : size;
  Node::setContentSize(actual);
  onSizeChanged();
}

void Widget::updateContentSizeFromRenderer() {
  if (ignoreContentAdapt && adaptsToRenderer()) {
    // Calls Node directly so that customSize keeps the size asked for.
    Node::setContentSize(getVirtualRendererSize());
  }
  // Runs even if the content size stayed the same, since the changed renderer may still need
  // laying out.
  onSizeChanged();
}

// --- internal renderers ---

void Widget::addInternalRenderer(Node* renderer, int order) {
  internalRenderers.push_back(renderer);
  // Starting from half of INT_MIN leaves room for a negative order: with a 32-bit int, order -1
  // gives -1073741825 without overflow.
  Node::addChild(renderer, INTERNAL_RENDERER_Z + order);
}

void Widget::addInternalContent(Node* content) {
  internalRenderers.push_back(content);
  Node::addChild(content, 0);
}

void Widget::removeInternalRenderer(Node* renderer) {
  auto found = std::find(internalRenderers.begin(), internalRenderers.end(), renderer);
  if (found == internalRenderers.end()) return;
  // Erased before removeChild, which may release the node and leave a dangling pointer in the
  // list. A node that is not in the list is left alone.
  internalRenderers.erase(found);
  Node::removeChild(renderer, true);
}

bool Widget::isInternalRenderer(const Node* node) const {
  return std::find(internalRenderers.begin(), internalRenderers.end(), node) != internalRenderers.end();
}

void Widget::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Widget::removeAllChildrenWithCleanup(bool cleanup) {
  // Collected first, because removeChild changes the child list that the loop would be walking.
  std::vector<Node*> ordinary;
  for (Node* child : getChildren()) {
    if (!isInternalRenderer(child)) ordinary.push_back(child);
  }
  for (Node* child : ordinary) removeChild(child, cleanup);
}

// --- cloning ---

Widget* Widget::createCloneInstance() const { return Widget::create(); }

// The virtual createCloneInstance picks the kind of widget. Shared properties are copied before
// the kind's own, so copySpecialProperties can rely on them or override them.
Widget* Widget::clone() const {
  Widget* copy = createCloneInstance();
  copy->copyProperties(this);
  copy->copySpecialProperties(this);
  copy->copyClonedWidgetChildren(this);
  return copy;
}

void Widget::copyProperties(const Widget* model) {
  copyNodeProperties(this, model);
  // Set before setContentSize, which reads it. The size asked for is passed on, not the model's
  // adapted size, so the copy works out its own.
  ignoreContentAdapt = model->ignoreContentAdapt;
  setContentSize(model->customSize);
  setEnabled(model->enabled);
  setBright(model->bright);
  setSwallowTouches(model->swallowTouches);
  setPropagateTouchEvents(model->propagateTouchEvents);
  setTouchEnabled(model->touchEnabled);
}

void Widget::copyClonedWidgetChildren(const Widget* model) {
  for (Node* child : model->getChildren()) {
    // Internal renderers belong to the copy's own setup; cloning them here would add them as
    // ordinary children.
    if (model->isInternalRenderer(child)) continue;
    if (Node* copy = cloneNodeTree(child)) addChild(copy, child->getLocalZOrder());
  }
}

}  // namespace engine::ui
