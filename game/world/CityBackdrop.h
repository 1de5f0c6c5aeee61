#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class ParallaxNode;
class Sprite;
}  // namespace engine

// What stands behind a city: the sky picture ("background.png", depth 0, fixed on screen)
// and the skyline ("background_city.png", depth 1, scrolling at its own ratio of the view's
// motion) in a parallax node, both scaled to cover the screen whatever its shape. Where the
// sky stands is the screen's own choice; the skyline stays centred on the view's width,
// raised above the street.
struct CityBackdrop {
  engine::Sprite* sky = nullptr;      // none when its picture is missing
  engine::Sprite* skyline = nullptr;  // none when its picture is missing

  // Adds both pictures to `parallax`, the skyline moving by `skylineRatio` of the view.
  static CityBackdrop addTo(engine::ParallaxNode* parallax, engine::Vec2 skylineRatio);
  // Scales both to cover the screen as it is now and places the skyline.
  void cover(engine::ParallaxNode* parallax) const;
  // The same for a world camera that shows `view` (in map points) over the screen.
  void cover(engine::ParallaxNode* parallax, engine::Size view) const;
};
