#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Camera.h"
#include "game/core/CameraMasks.h"
#include "game/core/SessionSlot.h"

namespace engine {
class ParallaxNode;
}  // namespace engine
class GameUnit;

// The world camera: which part of the city is on screen. It chases the tracked unit with
// a damped, speed-limited motion, keeps the view inside the level's limits, adds a
// decaying random shake when something heavy happens and keeps the parallax node at minus
// its position, which scrolls the backgrounds at their ratios. Its position is the view's
// lower-left corner in map coordinates; the view is one design screen.
//
// One per level: the gameplay screen destroys the instance and gets a new one at every
// level start.
class MyCamera : public engine::Ref {
 public:
  // The current game session's instance, made on first use; destroyInstance deletes it.
  static MyCamera* getInstance();
  static void destroyInstance();

  ~MyCamera() override;

  virtual engine::Vec2 getOffset() const { return offset; }
  virtual void setOffset(engine::Vec2 value) { offset = value; }
  virtual engine::Camera* getCamera() const { return camera.get(); }
  virtual void setCamera(engine::Camera* value);
  virtual engine::ParallaxNode* getParallaxNode() const { return parallaxNode.get(); }
  virtual void setParallaxNode(engine::ParallaxNode* value);
  virtual bool getEnable() const { return enable; }
  virtual void setEnable(bool value) { enable = value; }

  // Follows the unit (not retained: the level owns it and outlives the camera's use of
  // it), centring it at once.
  void trackingUnit(GameUnit* unit);
  // The chase, once per frame before anything else moves.
  void update(float dt);
  // Snaps onto the tracked unit within the limits, without chase or shake.
  void updateFix(float dt);
  // Raises the shake to `strength` (a weaker shake during a stronger one changes nothing).
  void shake(float strength);
  // The allowed area from the map's extent; an area smaller than the screen is widened
  // around its centre.
  void setLimit(float minX, float minY, float maxX, float maxY);
  // Keeps the tracked unit's picture at least `margin` points below the top of the view (the
  // display's top bar covers the top of the screen): the chase aims that much higher when the
  // unit is tall in the view, and the level's upper limit gives way when the unit climbs
  // above it. 0 (the start) leaves the chase as it is.
  void setTopMargin(float margin) { topMargin = margin; }
  float getTopMargin() const { return topMargin; }
  // The point lies in the view enlarged by the margins (edges included).
  bool isViewable(engine::Vec2 point, float marginX, float marginY) const;
  engine::Vec2 getPosition() const { return position; }

  // Moves the view (lower-left corner) and the backgrounds with it.
  void setPosition(engine::Vec2 value);
  engine::Vec2 getVelocity() const { return velocity; }
  float getShakeStrength() const { return shakeStrength; }
  engine::Rect getLimits() const {
    updateLimits();
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
  }
  // The size of the view in map points: the world camera's, which the gameplay screen sets
  // by `viewSizeFor` (1440 × 720 in a 2:1 window).
  engine::Size getViewSize() const;
  // The part of the city a level shows on a screen whose visible area is `visible` (design
  // points): the screen's shape, and never lower than the design height, so that a screen
  // wider than 16:9 shows more of the street rather than zooming in on it (which put the
  // buildings' tops under the display's top bar); a taller one shows more sky.
  static engine::Size viewSizeFor(engine::Size visible);

 private:
  friend class SessionSlot<MyCamera>;
  MyCamera();
  engine::Vec2 clamp(engine::Vec2 point) const;
  // The lowest view position that shows the tracked unit's picture `topMargin` under the
  // view's top; minus the largest float when there is no such rule.
  float headroomFloor() const;
  engine::Vec2 trackedTarget() const;
  engine::Vec2 halfWindow() const;
  // Derives the position limits from the allowed area for the view's current size.
  void updateLimits() const;

  engine::Vec2 offset;
  engine::RefPtr<engine::Camera> camera;
  engine::RefPtr<engine::ParallaxNode> parallaxNode;
  GameUnit* trackedUnit = nullptr;
  bool enable = true;
  // The allowed area as the level gave it, and the position limits derived from it for the
  // view size `limitsFor` (recomputed when the view changes size).
  engine::Rect area;
  bool limitsSet = false;
  mutable engine::Size limitsFor;
  mutable float minX;
  mutable float minY;
  mutable float maxX;
  mutable float maxY;
  engine::Vec2 velocity;
  float shakeStrength = 0;
  float topMargin = 0;
  engine::Vec2 position;
};
