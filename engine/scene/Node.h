#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/events/EventTarget.h"
#include "engine/scene/SceneContext.h"

namespace engine {

class Action;
class GLProgramState;
class Renderer;
class Scene;

// The element of the scene graph: a transformable, drawable box with children.
//
// Transform: the node's anchor point (a fraction of its content size) sits at its position
// in the parent; around it the node is scaled, then rotated (degrees, clockwise positive).
// Children are drawn in order of local z-order, ties in order of arrival (addChild or the
// last z-order change): children with z < 0 behind the node, the others in front.
//
// Colour and opacity: the displayed values are the node's own multiplied by its parent's
// displayed values when the parent cascades them (setCascadeOpacityEnabled /
// setCascadeColorEnabled; off by default).
//
// Life cycle: a node is "running" while it is in the running scene (onEnter … onExit); its
// actions, schedules and attached event listeners are paused while it is not. Removing a
// node with cleanup (the default) stops its actions and schedules for good.
//
// Ownership: a parent retains its children. Children are walked by index while visiting;
// children added during a visit are drawn from the next frame on.
class Node : public Ref, public EventTarget {
 public:
  static constexpr int INVALID_TAG = -1;

  [[nodiscard]] static Node* create();
  ~Node() override;

  // Second phase of construction; create() calls it. Subclasses call the base first.
  [[nodiscard]] virtual bool init();

  // --- tree ---
  // Adds a child (retained) at z-order 0 / the given z-order, with a tag or a name.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  // The first child with the tag / name, or none. Direct children only.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  template <typename T>
  T getChildByName(const std::string& name) const {
    return static_cast<T>(getChildByName(name));
  }
  // The children in their current order (sorted by z-order once drawn).
  const Vector<Node*>& getChildren() const { return children; }
  std::size_t getChildrenCount() const { return children.size(); }
  Node* getParent() const { return parent; }
  // The scene this node is in, or none.
  Scene* getScene() const;
  // The services of the node's tree (see SceneContext): the one current when the node was
  // made, replaced by its tree's when it is added under a parent that has one. None for a
  // node made with no context current that is not in a tree yet.
  SceneContext* getSceneContext() const { return context.get(); }
  // Gives the node and its subtree a context (whoever runs a scene gives it its own). A node
  // moving to another context may not have actions or schedules in the old one.
  void setSceneContext(SceneContext* context);

  // With cleanup, the child's actions and schedules stop for good (and its children's).
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  void reorderChild(Node* child, int localZOrder);
  // Sorts the children by z-order and arrival now (drawing does it when needed).
  void sortAllChildren();

  // --- properties ---
  virtual void setLocalZOrder(int localZOrder);
  int getLocalZOrder() const { return localZOrder; }
  void setTag(int value) { tag = value; }
  int getTag() const { return tag; }
  void setName(const std::string& value) { name = value; }
  const std::string& getName() const { return name; }

  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position; }
  void getPosition(float* x, float* y) const;
  void setPositionX(float x) { setPosition(Vec2(x, position.y)); }
  void setPositionY(float y) { setPosition(Vec2(position.x, y)); }
  float getPositionX() const { return position.x; }
  float getPositionY() const { return position.y; }
  // The third coordinate only matters to cameras (it is kept; 2D drawing ignores it).
  void setPositionZ(float z) { positionZ = z; }
  float getPositionZ() const { return positionZ; }
  void setPosition3D(const Vec3& value);
  Vec3 getPosition3D() const { return Vec3(position.x, position.y, positionZ); }

  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize; }
  // When set, the position is that of the lower-left corner whatever the anchor (scenes, layers).
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition; }

  virtual void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  // The uniform scale (asserts x and y are equal).
  float getScale() const;
  float getScaleX() const { return scaleX; }
  float getScaleY() const { return scaleY; }
  // Degrees, clockwise positive.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation; }

  virtual void setVisible(bool visible);
  bool isVisible() const { return visible; }

  virtual void setOpacity(std::uint8_t opacity);
  std::uint8_t getOpacity() const { return realOpacity; }
  std::uint8_t getDisplayedOpacity() const { return displayedOpacity; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return realColor; }
  const Color3B& getDisplayedColor() const { return displayedColor; }
  virtual void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity; }
  virtual void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return cascadeColor; }
  // Used by the cascade: recompute the displayed value from the parent's.
  virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // The cameras that draw this node: a node is drawn by a camera when (mask & flag) != 0.
  // 1 (CameraFlag::DEFAULT) by default.
  virtual void setCameraMask(unsigned short mask, bool applyChildren = true);
  unsigned short getCameraMask() const { return cameraMask; }

  // The shader program state used to draw this node (none: the built-in sprite program).
  void setGLProgramState(GLProgramState* state);
  GLProgramState* getGLProgramState() const { return programState.get(); }

  // --- actions (run by the Director's ActionManager) ---
  // Starts the action on this node; returns it. Paused until the node is running.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // --- scheduling (the Director's Scheduler) ---
  // Calls update(dt) every frame (priority 0; lower priorities run first).
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  // A callback every `interval` seconds (0: every frame), identified by key.
  void schedule(const std::function<void(float)>& callback, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  // Once, after delay seconds.
  void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Called every frame after scheduleUpdate.
  virtual void update(float dt);

  // Pauses / resumes this node's actions and schedules (not its children's).
  virtual void pause();
  virtual void resume();

  // --- life cycle ---
  // The node (and its subtree) became part of the running scene.
  virtual void onEnter();
  // A transition into the scene finished (right after onEnter when there is none).
  virtual void onEnterTransitionDidFinish();
  // A transition out of the scene starts.
  virtual void onExitTransitionDidStart();
  // The node (and its subtree) left the running scene.
  virtual void onExit();
  // Stops actions and schedules of the node and its subtree for good.
  virtual void cleanup();
  bool isRunning() const { return running; }

  // --- coordinates ---
  const AffineTransform& getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same relative to the anchor point instead of the lower-left corner.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  // The content rectangle in the parent's coordinates.
  Rect getBoundingBox() const;

  // --- drawing ---
  // Draws the node and its subtree for the camera with `cameraFlag`; `parentToWorld` is
  // the parent's node-to-world transform. Invisible nodes are skipped with their subtree;
  // a node whose mask lacks the flag is not drawn but its children are visited.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, unsigned short cameraFlag);
  // Draws this node only (sprites, draw nodes…); nodeToWorld is its full transform.
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

  // --- EventTarget ---
  bool isEventTargetRunning() const override { return running; }
  EventTarget* getEventTargetParent() const override { return parent; }
  int getEventTargetZOrder() const override { return localZOrder; }
  std::uint32_t getEventTargetArrival() const override { return orderOfArrival; }
  std::uint32_t getOrderOfArrival() const { return orderOfArrival; }

 protected:
  Node();
  // Hook for subclasses whose drawing depends on the transform (marks cached geometry stale).
  virtual void onTransformChanged() {}
  void markTransformDirty();
  void insertChild(Node* child, int localZOrder, int tag, const std::string& name, bool setTag, bool setName);
  void detachChild(Node* child, std::size_t index, bool cleanup);

  Vector<Node*> children;
  Node* parent = nullptr;  // not retained: the parent owns the child

 private:
  int localZOrder = 0;
  std::uint32_t orderOfArrival = 0;
  std::uint32_t nextChildArrival = 1;
  bool childrenNeedSorting = false;
  int tag = INVALID_TAG;
  std::string name;

  Vec2 position;
  float positionZ = 0;
  Vec2 anchorPoint;
  Size contentSize;
  float scaleX = 1;
  float scaleY = 1;
  float rotation = 0;
  bool ignoreAnchorPointForPosition = false;
  bool visible = true;

  std::uint8_t realOpacity = 255;
  std::uint8_t displayedOpacity = 255;
  Color3B realColor = Color3B::WHITE;
  Color3B displayedColor = Color3B::WHITE;
  bool cascadeOpacity = false;
  bool cascadeColor = false;

  unsigned short cameraMask = 1;
  RefPtr<GLProgramState> programState;

  bool running = false;
  RefPtr<SceneContext> context;
  mutable AffineTransform transform;
  mutable bool transformDirty = true;
};

}  // namespace engine
