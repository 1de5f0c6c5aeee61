/*
 * Scrolls content by moving one inner container behind a clipping panel. The view's own touches
 * and those forwarded from child widgets end in the same press, move and release handlers: a press
 * records where finger and container are, and later moves place the container relative to that
 * record. Scrolls started from code run as a scheduled step that moves the same container, so a
 * press or a jump stops a running one first. Targets are clamped so that the container keeps
 * covering the view.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "engine/scene/SceneContext.h"
#include "engine/ui/NodeCopy.h"

namespace engine::ui {

namespace {
const char* const kAutoScrollKey = "ui.autoScroll";
}

ScrollView* ScrollView::create() {
  auto* view = new ScrollView();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool ScrollView::init() {
  if (!Layout::init()) return false;
  innerContainer = Layout::create();
  // This class's addChild forwards to the inner container, so the container itself has to be
  // attached by another route.
  addInternalContent(innerContainer);
  setClippingEnabled(true);
  setTouchEnabled(true);
  return true;
}

void ScrollView::setDirection(Direction value) { direction = value; }

const Size& ScrollView::getInnerContainerSize() const { return innerContainer->getContentSize(); }

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  Size old = innerContainer->getContentSize();
  Vec2 position = innerContainer->getPosition();
  // How far the container sits above its top-aligned position; 0 means the top edge is showing.
  // With a view 100 high and a container 300 high at y = -150 this is 50, and growing the
  // container to 500 puts it at 100 - 500 + 50 = -350, with the same content in view.
  float fromTop = position.y - (view.height - old.height);
  // Worked out before the container changes, because `size` may refer to the container's own
  // content size, as it does when onSizeChanged calls.
  Size grown(std::max(size.width, view.width), std::max(size.height, view.height));
  innerContainer->setContentSize(grown);
  innerContainer->setPosition(clampContainerPosition(Vec2(position.x, view.height - grown.height + fromTop)));
}

Vec2 ScrollView::getInnerContainerPosition() const { return innerContainer->getPosition(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
  innerContainer->setPosition(clampContainerPosition(position));
}

Vec2 ScrollView::getMinContainerPosition() const {
  const Size& view = getContentSize();
  const Size& inner = innerContainer->getContentSize();
  // Capping at 0 keeps the lower bound from passing the upper one, which std::clamp requires;
  // content no larger than the view is pinned at 0.
  return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampContainerPosition(const Vec2& position) const {
  Vec2 lowest = getMinContainerPosition();
  return Vec2(std::clamp(position.x, lowest.x, 0.0f), std::clamp(position.y, lowest.y, 0.0f));
}

Vec2 ScrollView::alongDirection(const Vec2& delta) const {
  switch (direction) {
    case Direction::VERTICAL: return Vec2(0, delta.y);
    case Direction::HORIZONTAL: return Vec2(delta.x, 0);
    case Direction::BOTH: return delta;
    // No direction means no movement, so the drag threshold is not reached and the view stays
    // still.
    case Direction::NONE: break;
  }
  return Vec2::ZERO;
}

// --- jumps and scrolls ---

void ScrollView::jumpToTop() {
  // A glide left running would overwrite the jump on its next step.
  stopAutoScroll();
  setInnerContainerPosition(Vec2(innerContainer->getPositionX(), getMinContainerPosition().y));
}

void ScrollView::jumpToBottom() {
  stopAutoScroll();
  setInnerContainerPosition(Vec2(innerContainer->getPositionX(), 0));
}

void ScrollView::jumpToLeft() {
  stopAutoScroll();
  setInnerContainerPosition(Vec2(0, innerContainer->getPositionY()));
}

void ScrollView::jumpToRight() {
  stopAutoScroll();
  setInnerContainerPosition(Vec2(getMinContainerPosition().x, innerContainer->getPositionY()));
}

void ScrollView::scrollToTop(float time, bool attenuated) {
  startAutoScrollTo(Vec2(innerContainer->getPositionX(), getMinContainerPosition().y), time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
  startAutoScrollTo(Vec2(innerContainer->getPositionX(), 0), time, attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated) {
  startAutoScrollTo(Vec2(0, innerContainer->getPositionY()), time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated) {
  startAutoScrollTo(Vec2(getMinContainerPosition().x, innerContainer->getPositionY()), time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
  float fraction = std::clamp(percent, 0.0f, 100.0f) / 100;
  // Vertical percentages count down from the top, which is the lowest y. With a view 100 high and
  // a container 500 high the minimum is -400, so 25 % gives -300; horizontally the same numbers
  // give -100, since x = 0 is already the left end.
  float y = getMinContainerPosition().y * (1 - fraction);
  startAutoScrollTo(Vec2(innerContainer->getPositionX(), y), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
  float fraction = std::clamp(percent, 0.0f, 100.0f) / 100;
  startAutoScrollTo(Vec2(getMinContainerPosition().x * fraction, innerContainer->getPositionY()), time,
                    attenuated);
}

void ScrollView::startAutoScrollTo(const Vec2& destination, float time, bool attenuated) {
  stopAutoScroll();
  Vec2 target = clampContainerPosition(destination);
  // Without a running frame loop there is no time to glide in: the view jumps.
  if (time <= 0 || !getSceneContext() || !getSceneContext()->getScheduler()) {
    innerContainer->setPosition(target);
    // Here the finish hook runs before the call returns, so an override must not count on a later
    // frame.
    onAutoScrollFinished();
    return;
  }
  autoScrolling = true;
  // Starting from the present position lets a new scroll take over from an interrupted one without
  // a jump.
  autoScrollStart = innerContainer->getPosition();
  autoScrollDestination = target;
  autoScrollTime = time;
  autoScrollElapsed = 0;
  autoScrollAttenuated = attenuated;
  schedule([this](float dt) { stepAutoScroll(dt); }, kAutoScrollKey);
}

void ScrollView::stepAutoScroll(float dt) {
  autoScrollElapsed += dt;
  // The cap stops a long frame from overshooting. Halfway through, an attenuated scroll has
  // already covered 1 - 0.5³ = 0.875 of the way.
  float progress = std::min(autoScrollElapsed / autoScrollTime, 1.0f);
  // Attenuated scrolls leave fast and arrive slowly (a cubic ease-out).
  float eased = autoScrollAttenuated ? 1 - std::pow(1 - progress, 3.0f) : progress;
  innerContainer->setPosition(autoScrollStart + (autoScrollDestination - autoScrollStart) * eased);
  if (progress >= 1) {
    // Stopped before the hook runs, so that a scroll started inside the hook is not cancelled
    // straight afterwards.
    stopAutoScroll();
    onAutoScrollFinished();
  }
}

// An interrupted scroll does not call onAutoScrollFinished; that hook is kept for arrivals.
void ScrollView::stopAutoScroll() {
  if (!autoScrolling) return;
  autoScrolling = false;
  unschedule(kAutoScrollKey);
}

// --- children go into the container ---

void ScrollView::addChild(Node* child) { innerContainer->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { innerContainer->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
  innerContainer->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  innerContainer->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
  // Content lives in the container, while anything else, including null, is left to Layout.
  if (child && child->getParent() == innerContainer) {
    innerContainer->removeChild(child, cleanup);
  } else {
    Layout::removeChild(child, cleanup);
  }
}

void ScrollView::removeAllChildren() { removeAllChildrenWithCleanup(true); }
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
  // Only the content goes. The container has to stay, since the other methods use it without
  // checking.
  innerContainer->removeAllChildrenWithCleanup(cleanup);
}

// --- touches ---

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  // A touch that Layout turns down leaves a running scroll and the press record untouched.
  if (!Layout::onTouchBegan(touch, event)) return false;
  handlePressLogic(touch, nullptr);
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  Layout::onTouchMoved(touch, event);
  handleMoveLogic(touch, nullptr);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
  Layout::onTouchEnded(touch, event);
  handleReleaseLogic(touch, nullptr);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
  Layout::onTouchCancelled(touch, event);
  handleReleaseLogic(touch, nullptr);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  // A view that cannot scroll does not claim its children's touches and leaves them to Layout's
  // handling.
  if (!isEnabled() || !isTouchEnabled() || direction == Direction::NONE) {
    Layout::interceptTouchEvent(type, sender, touch);
    return;
  }
  switch (type) {
    case TouchEventType::BEGAN: handlePressLogic(touch, sender); break;
    case TouchEventType::MOVED: handleMoveLogic(touch, sender); break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED: handleReleaseLogic(touch, sender); break;
  }
}

void ScrollView::handlePressLogic(Touch* touch, Widget* sender) {
  (void)sender;
  stopAutoScroll();
  touchDown = true;
  dragging = false;
  // In the view's own space: a turned or scaled view scrolls along its own direction, and
  // its content stays under the finger.
  pressLocation = convertToNodeSpace(touch->getLocation());
  containerAtPress = innerContainer->getPosition();
}

void ScrollView::handleMoveLogic(Touch* touch, Widget* sender) {
  // Ignores moves that have no press before them or that come after the release.
  if (!touchDown) return;
  const Vec2 moved = alongDirection(convertToNodeSpace(touch->getLocation()) - pressLocation);
  // The threshold counts only until the drag starts; moving back to within 10 points of the press
  // does not end it. The child's touch is therefore cancelled once per drag.
  if (!dragging && moved.length() > DRAG_THRESHOLD) {
    dragging = true;
    if (sender) sender->cancelTouchForParent();
  }
  // The content follows the finger from where it was pressed, the first few points included.
  if (dragging) setInnerContainerPosition(containerAtPress + moved);
}

void ScrollView::handleReleaseLogic(Touch* touch, Widget* sender) {
  (void)touch;
  (void)sender;
  // The content stays where the finger left it. A subclass that wants it to settle somewhere, as
  // PageView does, overrides this handler.
  touchDown = false;
  dragging = false;
}

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  // The container is null until init has created it. Setting its size again makes it at least as
  // large as the resized view and clamps its position anew.
  if (innerContainer) setInnerContainerSize(innerContainer->getContentSize());
}

// --- cloning ---

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget* model) {
  Layout::copySpecialProperties(model);
  // The cast relies on the model being a ScrollView, which holds when the clone comes from
  // createCloneInstance.
  auto* view = static_cast<const ScrollView*>(model);
  direction = view->direction;
  scrollBarEnabled = view->scrollBarEnabled;
  // The size has to come before the position, because the position is clamped to a range that
  // depends on it.
  setInnerContainerSize(view->getInnerContainerSize());
  setInnerContainerPosition(view->getInnerContainerPosition());
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
  auto* view = static_cast<const ScrollView*>(model);
  // The clone already has a container of its own from init, so only the content is copied;
  // children that cloneNodeTree cannot copy are skipped.
  for (Node* child : view->innerContainer->getChildren()) {
    if (Node* copy = cloneNodeTree(child)) addChild(copy, child->getLocalZOrder());
  }
}

}  // namespace engine::ui
