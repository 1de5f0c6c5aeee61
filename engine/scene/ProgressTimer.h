#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite's picture by a percentage: a clock hand sweeping round the
// midpoint (RADIAL: from 12 o'clock, clockwise unless reversed), or a bar that grows from
// the midpoint along the axes whose change rate is 1 (BAR). The cool-down over a skill
// button is a radial one. The hand turns through the picture's fractions, not its points:
// it passes each corner at an eighth, whatever the picture's shape.
//
// The sprite lends its picture, colour and opacity (multiplied by the timer's own); it is
// retained and not drawn itself. The timer's content size is the sprite's and its anchor
// the middle. The shown part is cut on the CPU, so timers batch with the sprites of the
// same texture.
class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  [[nodiscard]] static ProgressTimer* create(Sprite* sprite);

  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite.get(); }
  void setType(Type value);
  Type getType() const { return type; }
  // 0…100 (clamped).
  void setPercentage(float percent);
  float getPercentage() const { return percentage; }
  // Radial timers sweep counter-clockwise when reversed.
  void setReverseDirection(bool reverse);
  bool isReverseDirection() const { return reverse; }
  // As fractions of the picture: the centre of the sweep, or the point a bar grows from.
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint; }
  // Bars: (1, 0) grows horizontally, (0, 1) vertically, (1, 1) both.
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return barChangeRate; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ProgressTimer() = default;

 private:
  [[nodiscard]] bool initWithSprite(Sprite* sprite);
  // The shown part as a fan or strip of points in picture fractions (0…1, y up).
  void buildShape();
  void addPoint(Vec2 fraction);

  RefPtr<Sprite> sprite;
  Type type = Type::RADIAL;
  float percentage = 0;
  bool reverse = false;
  Vec2 midpoint{0.5f, 0.5f};
  Vec2 barChangeRate{1, 1};

  bool shapeStale = true;
  std::vector<Vec2> points;  // fractions; a fan round points[0] (radial) or a quad (bar)
  std::vector<std::uint16_t> indices;
  std::vector<Vertex> vertices;  // reused every frame
};

}  // namespace engine
