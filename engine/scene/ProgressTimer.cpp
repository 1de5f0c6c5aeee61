#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Angles.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

constexpr float TWO_PI = 2 * kPi;

// The clockwise angle from straight up of the direction from `from` to `to`, in [0, 2π).
float clockwiseFromUp(Vec2 from, Vec2 to) {
  float angle = std::atan2(to.x - from.x, to.y - from.y);
  return angle < 0 ? angle + TWO_PI : angle;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  auto* timer = new ProgressTimer();
  if (!timer->initWithSprite(sprite)) {
    delete timer;
    return nullptr;
  }
  timer->autorelease();
  return timer;
}

bool ProgressTimer::initWithSprite(Sprite* newSprite) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setSprite(newSprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* newSprite) {
  sprite = newSprite;
  setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
  shapeStale = true;
}

void ProgressTimer::setType(Type value) {
  if (type == value) return;
  type = value;
  shapeStale = true;
}

void ProgressTimer::setPercentage(float percent) {
  percent = std::clamp(percent, 0.0f, 100.0f);
  if (percentage == percent) return;
  percentage = percent;
  shapeStale = true;
}

void ProgressTimer::setReverseDirection(bool value) {
  if (reverse == value) return;
  reverse = value;
  shapeStale = true;
}

void ProgressTimer::setMidpoint(const Vec2& value) {
  midpoint = Vec2(std::clamp(value.x, 0.0f, 1.0f), std::clamp(value.y, 0.0f, 1.0f));
  shapeStale = true;
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  barChangeRate = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
  shapeStale = true;
}

void ProgressTimer::addPoint(Vec2 fraction) {
  // A reversed sweep is the clockwise one seen in a mirror.
  points.push_back(type == Type::RADIAL && reverse ? Vec2(1 - fraction.x, fraction.y) : fraction);
}

void ProgressTimer::buildShape() {
  shapeStale = false;
  points.clear();
  indices.clear();
  const float fraction = percentage / 100.0f;
  if (fraction <= 0) return;

  if (type == Type::BAR) {
    // The shown box keeps the midpoint at the same place within it as in the picture.
    Vec2 size(1 - barChangeRate.x * (1 - fraction), 1 - barChangeRate.y * (1 - fraction));
    Vec2 low(midpoint.x * (1 - size.x), midpoint.y * (1 - size.y));
    addPoint(Vec2(low.x, low.y + size.y));           // top left
    addPoint(low);                                   // bottom left
    addPoint(Vec2(low.x + size.x, low.y + size.y));  // top right
    addPoint(Vec2(low.x + size.x, low.y));           // bottom right
    indices = {0, 1, 2, 2, 1, 3};
    return;
  }

  // Radial: a fan round the midpoint from 12 o'clock through the corners the hand has
  // passed to where the hand meets the edge. Mirrored for a reversed sweep, so in here
  // the sweep is always clockwise.
  const Vec2 centre = reverse ? Vec2(1 - midpoint.x, midpoint.y) : midpoint;
  const float sweep = fraction * TWO_PI;
  addPoint(centre);
  addPoint(Vec2(centre.x, 1));
  const Vec2 corners[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
  for (const Vec2& corner : corners) {
    if (clockwiseFromUp(centre, corner) < sweep) addPoint(corner);
  }
  if (fraction >= 1) {
    addPoint(Vec2(centre.x, 1));
  } else {
    Vec2 direction(std::sin(sweep), std::cos(sweep));
    auto reach = [](float from, float step) {
      if (step > 0) return (1 - from) / step;
      if (step < 0) return -from / step;
      return std::numeric_limits<float>::infinity();
    };
    float distance = std::min(reach(centre.x, direction.x), reach(centre.y, direction.y));
    addPoint(Vec2(centre.x + direction.x * distance, centre.y + direction.y * distance));
  }
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    indices.push_back(0);
    indices.push_back(static_cast<std::uint16_t>(i));
    indices.push_back(static_cast<std::uint16_t>(i + 1));
  }
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!sprite || !sprite->getTexture()) return;
  if (shapeStale) buildShape();
  if (indices.empty()) return;

  // The picture's corners in the sprite (trimmed frames, mirroring and frames stored
  // turned are all in the sprite's own quad): a point at fractions (s, t) of the picture
  // lies at bottomLeft + s·(bottomRight − bottomLeft) + t·(topLeft − bottomLeft), and so
  // does its texture coordinate.
  const Quad& quad = sprite->getLocalQuad();
  const Vertex& origin = quad.bottomLeft;
  const Vertex& across = quad.bottomRight;
  const Vertex& up = quad.topLeft;
  // The timer's box is the sprite's: the same local coordinates.
  const float minX = std::min(origin.position.x, across.position.x);
  const float maxX = std::max(origin.position.x, across.position.x);
  const float minY = std::min(origin.position.y, up.position.y);
  const float maxY = std::max(origin.position.y, up.position.y);
  const float spanX = across.position.x - origin.position.x;
  const float spanY = up.position.y - origin.position.y;

  const Color3B tint = getDisplayedColor();
  const Color3B own = sprite->getDisplayedColor();
  const unsigned opacity = getDisplayedOpacity() * static_cast<unsigned>(sprite->getDisplayedOpacity()) / 255;
  auto channel = [opacity](unsigned a, unsigned b) {
    return static_cast<std::uint8_t>(a * b / 255 * opacity / 255);
  };
  const Color4B color(channel(tint.r, own.r), channel(tint.g, own.g), channel(tint.b, own.b),
                      static_cast<std::uint8_t>(opacity));

  vertices.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Fractions of the box as drawn (left to right on screen).
    float x = minX + points[i].x * (maxX - minX);
    float y = minY + points[i].y * (maxY - minY);
    // The same point as fractions of the picture (mirrored pictures run the other way).
    float s = spanX != 0 ? (x - origin.position.x) / spanX : 0;
    float t = spanY != 0 ? (y - origin.position.y) / spanY : 0;
    Vec2 world = nodeToWorld.apply(Vec2(x, y));
    vertices[i].position = Vec3(world.x, world.y, 0);
    vertices[i].color = color;
    vertices[i].u = origin.u + s * (across.u - origin.u) + t * (up.u - origin.u);
    vertices[i].v = origin.v + s * (across.v - origin.v) + t * (up.v - origin.v);
  }
  renderer.addTriangles(vertices.data(), vertices.size(), indices.data(), indices.size(),
                        sprite->getTexture(), getGLProgramState(), sprite->getBlendFunc());
}

}  // namespace engine
