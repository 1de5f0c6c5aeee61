#include "game/world/MyCamera.h"

#include <algorithm>
#include <limits>

#include "engine/base/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"
#include "game/core/ScreenSize.h"
#include "game/world/GameUnit.h"

namespace {

// The chase closes this fraction of the distance per frame (a gain, not scaled by dt).
constexpr float kChaseGain = 0.9f;
constexpr float kMaxSpeed = 2500;
// Friction, points per second squared.
constexpr float kFriction = 4000;
constexpr float kMaxShake = 100;
// Shake strength lost per second.
constexpr float kShakeDecay = 50;
// The lowest view keeps this far above the bottom of the allowed area.
constexpr float kFloorMargin = 20;
constexpr float kNearPlane = 1;
constexpr float kFarPlane = 1000;

}  // namespace

MyCamera* MyCamera::getInstance() { return SessionSlot<MyCamera>::current().get(); }

void MyCamera::destroyInstance() { SessionSlot<MyCamera>::current().reset(); }

MyCamera::MyCamera()
    : minX(-std::numeric_limits<float>::max()),
      minY(-std::numeric_limits<float>::max()),
      maxX(std::numeric_limits<float>::max()),
      maxY(std::numeric_limits<float>::max()) {
  const engine::Size visible = visibleDesignSize();
  camera = engine::Camera::createOrthographic(visible.width, visible.height, kNearPlane, kFarPlane);
}

engine::Size MyCamera::getViewSize() const {
  // The camera that draws the world decides what is on screen: the gameplay screen gives it
  // the visible area of the window's shape.
  return camera ? camera->getViewSize() : visibleDesignSize();
}

engine::Size MyCamera::viewSizeFor(engine::Size visible) {
  const float design = static_cast<float>(DESIGN_SIZE_HEIGHT);
  if (visible.height <= 0 || visible.height >= design) return visible;
  return engine::Size(visible.width * design / visible.height, design);
}

engine::Vec2 MyCamera::halfWindow() const {
  const engine::Size view = getViewSize();
  return engine::Vec2(view.width / 2, view.height / 2);
}

MyCamera::~MyCamera() = default;

void MyCamera::setCamera(engine::Camera* value) { camera = value; }

void MyCamera::setParallaxNode(engine::ParallaxNode* value) { parallaxNode = value; }

void MyCamera::setPosition(engine::Vec2 value) {
  position = value;
  if (camera) camera->setPosition(value);
  if (parallaxNode) parallaxNode->setPosition(-value);
}

engine::Vec2 MyCamera::trackedTarget() const {
  engine::Vec2 target = (trackedUnit ? trackedUnit->getUnitPosition() : position + halfWindow()) + offset;
  // Aimed high enough that the unit's top shows under the display's top bar.
  target.y = std::max(target.y, headroomFloor() + halfWindow().y);
  return target;
}

float MyCamera::headroomFloor() const {
  if (topMargin <= 0 || !trackedUnit || !trackedUnit->getSprite()) return -std::numeric_limits<float>::max();
  const float top = trackedUnit->getSprite()->getBoundingBox().getMaxY();
  return top + topMargin - getViewSize().height;
}

void MyCamera::trackingUnit(GameUnit* unit) {
  trackedUnit = unit;
  velocity = engine::Vec2::ZERO;
  // The limits apply from the next update on.
  setPosition(trackedTarget() - halfWindow());
}

void MyCamera::update(float dt) {
  if (!enable) return;
  const engine::Vec2 centre = position + halfWindow();
  velocity += (trackedTarget() - centre) * kChaseGain;
  if (velocity.length() > kMaxSpeed) velocity = velocity.getNormalized() * kMaxSpeed;
  const float friction = kFriction * dt;
  const float speed = velocity.length();
  velocity = speed > friction ? velocity.getNormalized() * (speed - friction) : engine::Vec2::ZERO;

  engine::Vec2 next = clamp(position + velocity * dt);
  if (shakeStrength > 0) {
    if (shakeStrength > kMaxShake) shakeStrength = kMaxShake;
    const float s = shakeStrength;
    // Added after clamping: a shaking view may leave the limits by up to s.
    next.x += 2 * s * engine::rand_0_1() - s;
    next.y += 2 * s * engine::rand_0_1() - s;
    shakeStrength -= kShakeDecay * dt;
  }
  setPosition(next);
}

void MyCamera::updateFix(float /*dt*/) {
  if (!enable) return;
  setPosition(clamp(trackedTarget() - halfWindow()));
}

void MyCamera::shake(float strength) {
  if (shakeStrength < strength) shakeStrength = strength;
}

void MyCamera::setLimit(float a, float b, float c, float d) {
  area = engine::Rect(a, b, c - a, d - b);
  limitsSet = true;
  limitsFor = engine::Size();
  updateLimits();
}

void MyCamera::updateLimits() const {
  // The limits follow the view's size, which changes with the window's shape.
  const engine::Size view = getViewSize();
  if (!limitsSet || view == limitsFor) return;
  limitsFor = view;
  float a = area.getMinX();
  float b = area.getMinY();
  float c = area.getMaxX();
  float d = area.getMaxY();
  const float w = view.width;
  const float h = view.height;
  const float ex = (w - (c - a)) * 0.5f;
  if (ex > 0) {
    a -= ex;
    c += ex;
  }
  // A view taller than the design height (a screen taller than 16:9) shows more sky above
  // the area, never more ground below it: the street stays at the screen's bottom, under the
  // controls, and the view moves over the same heights as a design-high one.
  const float extraSky = std::max(0.0f, h - static_cast<float>(DESIGN_SIZE_HEIGHT));
  const float ey = (h - extraSky - (d - b)) * 0.5f;
  if (ey > 0) {
    b -= ey;
    d += ey;
  }
  d += extraSky;
  minX = a;
  minY = b + kFloorMargin;
  maxX = c - w;
  maxY = d - h;
}

engine::Vec2 MyCamera::clamp(engine::Vec2 point) const {
  updateLimits();
  // Lower bounds first, so a maximum below its minimum wins.
  if (point.x < minX) point.x = minX;
  if (point.y < minY) point.y = minY;
  if (point.x > maxX) point.x = maxX;
  // The upper limit never hides the top of the tracked unit (a roof above the level's area).
  if (point.y > maxY) point.y = std::max(maxY, std::min(point.y, headroomFloor()));
  return point;
}

bool MyCamera::isViewable(engine::Vec2 point, float marginX, float marginY) const {
  const engine::Size size = getViewSize();
  const engine::Rect view(position.x - marginX, position.y - marginY, size.width + 2 * marginX,
                          size.height + 2 * marginY);
  return view.containsPoint(point);
}
