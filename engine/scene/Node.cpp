/*
 * Keeps the tree of nodes and passes entering, leaving, cleanup and drawing down it. Setters of
 * position, size, scale and rotation mark the cached transform dirty and it is recomputed on the
 * next read, whereas opacity and colour are pushed down to the children at once. Actions and
 * timers live in the scene context's ActionManager and Scheduler under the node as their target:
 * entering resumes them, leaving pauses them, and cleanup or destruction removes them. The child
 * list keeps the children alive, while parent is a plain back pointer that is reset when the link
 * ends.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/Angles.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgramState.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

// The two lookups that may return null serve calls that can come without a context or after its
// services are gone, such as pausing and destruction. The asserting pair below serves calls that
// need the service to do their work.
Scheduler* schedulerOf(const SceneContext* context) { return context ? context->getScheduler() : nullptr; }

ActionManager* actionManagerOf(const SceneContext* context) {
  return context ? context->getActionManager() : nullptr;
}

Scheduler& scheduler(const SceneContext* context) {
  Scheduler* scheduler = schedulerOf(context);
  ENGINE_ASSERT(scheduler, "scheduling needs a scene context (add the node to a tree, or make one current)");
  return *scheduler;
}

ActionManager& actionManager(const SceneContext* context) {
  ActionManager* manager = actionManagerOf(context);
  ENGINE_ASSERT(manager, "actions need a scene context (add the node to a tree, or make one current)");
  return *manager;
}

}  // namespace

Node* Node::create() {
  auto* node = new Node();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

// A new node takes the context current at its construction; insertChild later replaces it if the
// parent's differs.
Node::Node() : context(SceneContext::getCurrent()) {}

Node::~Node() {
  // The services may be gone already when the context was shut down before the last node.
  if (ActionManager* manager = actionManagerOf(context.get())) manager->removeAllActionsFromTarget(this);
  // The scheduled update holds a plain pointer to this node, so it must not outlast it.
  if (Scheduler* s = schedulerOf(context.get())) s->unscheduleAllForTarget(this);
  // A child that is also held elsewhere outlives this node and must not keep a dangling parent.
  for (Node* child : children) child->parent = nullptr;
}

void Node::setSceneContext(SceneContext* newContext) {
  if (context.get() != newContext) {
    // Running actions are registered with the old context's manager and would be left behind
    // there. The check has to come before the context is replaced, since it asks the old manager.
    ENGINE_ASSERT(getNumberOfRunningActions() == 0,
                  "a node with actions cannot move to another scene context");
    Scheduler* old = schedulerOf(context.get());
    ENGINE_ASSERT(!old || !old->isUpdateScheduled(this),
                  "a scheduled node cannot move to another scene context");
    context = newContext;
  }
  // Goes on even if this node's context already matches, because nodes further down may still have
  // another.
  for (Node* child : children) child->setSceneContext(newContext);
}

bool Node::init() { return true; }

// --- tree ---

void Node::addChild(Node* child) { insertChild(child, child->localZOrder, 0, "", false, false); }

void Node::addChild(Node* child, int z) { insertChild(child, z, 0, "", false, false); }

void Node::addChild(Node* child, int z, int newTag) { insertChild(child, z, newTag, "", true, false); }

void Node::addChild(Node* child, int z, const std::string& newName) {
  insertChild(child, z, 0, newName, false, true);
}

// The link, context, order, tag, name and displayed colours are all settled before onEnter runs,
// so the child's own code finds a complete tree around it. The two flags tell a value that was
// given from one that was not: adding with a z-order alone keeps the child's earlier tag and name.
void Node::insertChild(Node* child, int z, int newTag, const std::string& newName, bool setTag,
                       bool setName) {
  ENGINE_ASSERT(child, "adding no child");
  ENGINE_ASSERT(child->parent == nullptr, "the child has a parent already");
  ENGINE_ASSERT(child != this, "a node cannot be its own child");
  children.pushBack(child);
  child->parent = this;
  // A parent without a context leaves the child with the one it has.
  if (context && child->context != context) child->setSceneContext(context.get());
  child->localZOrder = z;
  // Breaks ties between equal z-orders: later arrivals are drawn on top.
  child->orderOfArrival = nextChildArrival++;
  if (setTag) child->tag = newTag;
  if (setName) child->name = newName;
  childrenNeedSorting = true;
  child->markTransformDirty();
  // What the child shows depends on its new parent; 255 and white are the neutral values when the
  // parent does not cascade.
  child->updateDisplayedOpacity(cascadeOpacity ? displayedOpacity : 255);
  child->updateDisplayedColor(cascadeColor ? displayedColor : Color3B::WHITE);
  // Under a parent that is not running, the child enters later with the parent's onEnter.
  if (running) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

Node* Node::getChildByTag(int wanted) const {
  ENGINE_ASSERT(wanted != INVALID_TAG, "looking for the invalid tag");
  for (Node* child : children) {
    // Looks at direct children only. Among duplicates the first in the list wins, and
    // sortAllChildren can change which one that is.
    if (child->tag == wanted) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& wanted) const {
  for (Node* child : children) {
    if (child->name == wanted) return child;
  }
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* node = this;
  while (node->parent) node = node->parent;
  // The root may be an ordinary node in a tree that is not part of a scene; the cast then gives
  // null.
  return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
  // Kept alive through its own onExit and cleanup.
  RefPtr<Node> keep(child);
  // The child leaves and is cleaned up while its parent is still set, so its onExit can still
  // reach the tree.
  if (running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  child->parent = nullptr;
  // onExit may have changed the list; find the child again.
  if (index >= children.size() || children[index] != child) {
    auto found = std::find(children.begin(), children.end(), child);
    // A nested removal during onExit may have taken the child out already.
    if (found == children.end()) return;
    index = static_cast<std::size_t>(found - children.begin());
  }
  children.erase(index);
}

void Node::removeChild(Node* child, bool cleanup) {
  // Null and nodes with another parent are ignored, not asserted on.
  if (!child || child->parent != this) return;
  auto found = std::find(children.begin(), children.end(), child);
  if (found == children.end()) return;
  detachChild(child, static_cast<std::size_t>(found - children.begin()), cleanup);
}

void Node::removeChildByTag(int wanted, bool cleanup) {
  if (Node* child = getChildByTag(wanted)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& wanted, bool cleanup) {
  if (Node* child = getChildByName(wanted)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  Vector<Node*> leaving;
  // The list is emptied before any callback runs, so callbacks that change the children do not
  // disturb this loop. A child added meanwhile stays, and the leaving ones are held until the end.
  leaving.swap(children);
  for (Node* child : leaving) {
    if (running) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent = nullptr;
  }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent) parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
  ENGINE_ASSERT(child && child->parent == this, "reordering a node that is not a child");
  child->localZOrder = z;
  // The fresh arrival number puts the child after its siblings of the same z-order. Of three
  // children at z 0 with arrivals 0, 1 and 2, reordering the first to z 0 gives it 3, and it is
  // drawn last.
  child->orderOfArrival = nextChildArrival++;
  childrenNeedSorting = true;
}

void Node::sortAllChildren() {
  if (!childrenNeedSorting) return;
  std::vector<Node*> sorted(children.begin(), children.end());
  // Sorts by z-order, then by arrival. The sort moves plain pointers while the old list still
  // holds the children; the new list holds them before the old one goes.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
    return a->localZOrder != b->localZOrder ? a->localZOrder < b->localZOrder
                                            : a->orderOfArrival < b->orderOfArrival;
  });
  Vector<Node*> reordered;
  reordered.reserve(sorted.size());
  for (Node* child : sorted) reordered.pushBack(child);
  children.swap(reordered);
  childrenNeedSorting = false;
}

// --- properties ---

void Node::setLocalZOrder(int z) {
  // Setting the same z-order again does not move the node in front of its equals, whereas
  // reorderChild called directly does.
  if (z == localZOrder && parent) return;
  if (parent) {
    parent->reorderChild(this, z);
  } else {
    localZOrder = z;
  }
}

void Node::markTransformDirty() {
  // Descendants need no mark: their cached transforms are relative to their parents, and world
  // transforms are composed anew on request.
  transformDirty = true;
  onTransformChanged();
}

void Node::setPosition(const Vec2& value) {
  if (position == value) return;
  position = value;
  markTransformDirty();
}

void Node::getPosition(float* x, float* y) const {
  if (x) *x = position.x;
  if (y) *y = position.y;
}

void Node::setPosition3D(const Vec3& value) {
  setPosition(Vec2(value.x, value.y));
  // The depth is just stored. The transform is two-dimensional, so a change of z alone does not
  // make it dirty.
  positionZ = value.z;
}

void Node::setAnchorPoint(const Vec2& anchor) {
  if (anchorPoint == anchor) return;
  anchorPoint = anchor;
  markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
  // An anchor of (0.5, 0.5) on a 100 × 40 node is the point (50, 20).
  return Vec2(anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height);
}

void Node::setContentSize(const Size& size) {
  if (contentSize == size) return;
  contentSize = size;
  // The anchor is a fraction of the size, so a new size shifts its place in points and with it the
  // transform.
  markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  if (ignoreAnchorPointForPosition == ignore) return;
  ignoreAnchorPointForPosition = ignore;
  markTransformDirty();
}

void Node::setScale(float scale) {
  scaleX = scaleY = scale;
  markTransformDirty();
}

void Node::setScale(float newScaleX, float newScaleY) {
  scaleX = newScaleX;
  scaleY = newScaleY;
  markTransformDirty();
}

void Node::setScaleX(float value) {
  scaleX = value;
  markTransformDirty();
}

void Node::setScaleY(float value) {
  scaleY = value;
  markTransformDirty();
}

float Node::getScale() const {
  // With unequal scales there is no single value to return.
  ENGINE_ASSERT(scaleX == scaleY, "getScale of a node scaled unevenly");
  return scaleX;
}

void Node::setRotation(float degrees) {
  rotation = degrees;
  markTransformDirty();
}

void Node::setVisible(bool value) { visible = value; }

void Node::setOpacity(std::uint8_t value) {
  realOpacity = value;
  updateDisplayedOpacity(parent && parent->cascadeOpacity ? parent->displayedOpacity : 255);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
  // Opacity 128 under a parent showing 128 gives 64. The node's own value is kept apart, so it
  // comes back in full when the parent's opacity rises again.
  displayedOpacity = static_cast<std::uint8_t>(realOpacity * parentOpacity / 255);
  if (cascadeOpacity) {
    for (Node* child : children) child->updateDisplayedOpacity(displayedOpacity);
  }
}

void Node::setColor(const Color3B& value) {
  realColor = value;
  updateDisplayedColor(parent && parent->cascadeColor ? parent->displayedColor : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  displayedColor = Color3B(static_cast<std::uint8_t>(realColor.r * parentColor.r / 255),
                           static_cast<std::uint8_t>(realColor.g * parentColor.g / 255),
                           static_cast<std::uint8_t>(realColor.b * parentColor.b / 255));
  if (cascadeColor) {
    for (Node* child : children) child->updateDisplayedColor(displayedColor);
  }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (cascadeOpacity == enabled) return;
  cascadeOpacity = enabled;
  // Switching the cascade off hands down the neutral 255, which returns the children to their own
  // opacity.
  std::uint8_t handedDown = enabled ? displayedOpacity : 255;
  for (Node* child : children) child->updateDisplayedOpacity(handedDown);
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (cascadeColor == enabled) return;
  cascadeColor = enabled;
  Color3B handedDown = enabled ? displayedColor : Color3B::WHITE;
  for (Node* child : children) child->updateDisplayedColor(handedDown);
}

void Node::setCameraMask(unsigned short mask, bool applyChildren) {
  cameraMask = mask;
  // Reaches the present descendants; a child added later keeps its own mask.
  if (applyChildren) {
    for (Node* child : children) child->setCameraMask(mask, true);
  }
}

void Node::setGLProgramState(GLProgramState* state) { programState = state; }

// --- actions ---

Action* Node::runAction(Action* action) {
  ENGINE_ASSERT(action, "running no action");
  // On a node that is not running the action starts paused, and resume in onEnter sets it going.
  actionManager(context.get()).addAction(action, this, !running);
  return action;
}

void Node::stopAllActions() {
  if (ActionManager* manager = actionManagerOf(context.get())) manager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) { actionManager(context.get()).removeAction(action); }

void Node::stopActionByTag(int wanted) { actionManager(context.get()).removeActionByTag(wanted, this); }

void Node::stopAllActionsByTag(int wanted) {
  actionManager(context.get()).removeAllActionsByTag(wanted, this);
}

Action* Node::getActionByTag(int wanted) const {
  return actionManager(context.get()).getActionByTag(wanted, this);
}

std::size_t Node::getNumberOfRunningActions() const {
  ActionManager* manager = actionManagerOf(context.get());
  // Without a manager the count is zero, so setSceneContext accepts a node that had no context.
  return manager ? manager->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- scheduling ---

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  // The callback captures this node by pointer, so the destructor has to unschedule it. As with
  // actions, it starts paused if the node is not running.
  scheduler(context.get()).scheduleUpdate(this, priority, !running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
  if (Scheduler* s = schedulerOf(context.get())) s->unscheduleUpdate(this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
  // The shorter forms, scheduleOnce included, end in the overload that takes a repeat count and a
  // delay.
  schedule(callback, 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
  schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  scheduler(context.get()).schedule(callback, this, interval, repeat, delay, !running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
  schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
  if (Scheduler* s = schedulerOf(context.get())) s->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  Scheduler* s = schedulerOf(context.get());
  return s && s->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
  if (Scheduler* s = schedulerOf(context.get())) s->unscheduleAllForTarget(this);
}

void Node::update(float) {}

void Node::pause() {
  if (Scheduler* s = schedulerOf(context.get())) s->pauseTarget(this);
  if (ActionManager* manager = actionManagerOf(context.get())) manager->pauseTarget(this);
}

void Node::resume() {
  if (Scheduler* s = schedulerOf(context.get())) s->resumeTarget(this);
  if (ActionManager* manager = actionManagerOf(context.get())) manager->resumeTarget(this);
}

// --- life cycle ---

void Node::onEnter() {
  // Set before the loop, so a child added during it finds a running parent and is entered by
  // insertChild. The running test in the loop then keeps it from entering twice.
  running = true;
  resume();
  // By index: a child's onEnter may add siblings (they enter through addChild themselves).
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!children[i]->running) children[i]->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->onExitTransitionDidStart();
}

void Node::onExit() {
  pause();
  // Cleared before the children leave, so a node added during their onExit is not entered.
  running = false;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i]->running) children[i]->onExit();
  }
}

void Node::cleanup() {
  // This is what separates removal with cleanup from removal without: a child removed without it
  // keeps its actions and timers paused, and they continue when it enters again.
  stopAllActions();
  unscheduleAllCallbacks();
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->cleanup();
}

// --- coordinates ---

const AffineTransform& Node::getNodeToParentTransform() const {
  if (!transformDirty) return transform;
  float x = position.x;
  float y = position.y;
  Vec2 anchor = getAnchorPointInPoints();
  // The position then names the lower-left corner of the unscaled, unrotated node. Moving it by
  // the anchor keeps scaling and rotation centred on the anchor.
  if (ignoreAnchorPointForPosition) {
    x += anchor.x;
    y += anchor.y;
  }
  // Clockwise degrees → the mathematical (counter-clockwise) angle.
  float radians = degreesToRadians(-rotation);
  // An unrotated node gets exact values and skips the trigonometry.
  float cosine = rotation == 0 ? 1.0f : std::cos(radians);
  float sine = rotation == 0 ? 0.0f : std::sin(radians);
  // a and b are where the x axis goes, c and d the y axis; scaling comes before rotation.
  float a = cosine * scaleX;
  float b = sine * scaleX;
  float c = -sine * scaleY;
  float d = cosine * scaleY;
  // The translation makes the anchor land on (x, y). For position (100, 100), anchor (50, 20) and
  // scale 2 without rotation it is (0, 60), and the anchor maps to (2 · 50 + 0, 2 · 20 + 60) =
  // (100, 100).
  transform =
      AffineTransform(a, b, c, d, x - (a * anchor.x + c * anchor.y), y - (b * anchor.x + d * anchor.y));
  transformDirty = false;
  return transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform result = getNodeToParentTransform();
  for (const Node* ancestor = parent; ancestor; ancestor = ancestor->parent) {
    // The ancestor goes on the left because the node's own transform applies first, then its
    // parent's, up to the root.
    result = ancestor->getNodeToParentTransform().concat(result);
  }
  return result;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // Measured from the anchor: a world point lying on it gives (0, 0).
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
  // In the parent's coordinates, and from this node's content size alone; children that stick out
  // are not counted.
  return getNodeToParentTransform().apply(Rect(0, 0, contentSize.width, contentSize.height));
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, unsigned short cameraFlag) {
  // Hides the whole subtree, as the children are not visited either.
  if (!visible) return;
  AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
  // The loops below rely on this order: the first stops at the first child whose z-order is not
  // negative.
  sortAllChildren();
  // The mask decides about this node alone; children are visited regardless and tested against
  // their own masks.
  const bool drawSelf = (cameraMask & cameraFlag) != 0;
  // Children added while drawing wait for the next frame; removing children while drawing
  // is not allowed.
  const std::size_t count = children.size();
  std::size_t i = 0;
  // Children with a negative z-order are drawn beneath the node, the others above it. With
  // z-orders -1, 0 and 2, the first comes before the node's own draw and the other two after it.
  for (; i < count && children[i]->localZOrder < 0; ++i)
    children[i]->visit(renderer, nodeToWorld, cameraFlag);
  if (drawSelf) draw(renderer, nodeToWorld);
  for (; i < count; ++i) children[i]->visit(renderer, nodeToWorld, cameraFlag);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
