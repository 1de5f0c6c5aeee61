/*
 * Builds the two background layers and fits them to the screen. addTo only loads and attaches the
 * pictures, so cover has to follow it, and again whenever the view's size changes; a picture that
 * failed to load is skipped in both.
 */
#include "game/world/CityBackdrop.h"

#include <algorithm>

#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TrimmedSprite.h"
#include "game/core/ScreenSize.h"

namespace {

constexpr int kSkyDepth = 0;
constexpr int kSkylineDepth = 1;
constexpr float kSkylineRaise = 50;

}  // namespace

CityBackdrop CityBackdrop::addTo(engine::ParallaxNode* parallax, engine::Vec2 skylineRatio) {
  CityBackdrop backdrop;
  backdrop.sky = engine::Sprite::create("background.png");
  // Half of the skyline's picture is the sky between its towers: only the rest is drawn.
  backdrop.skyline = engine::TrimmedSprite::create("background_city.png");
  if (backdrop.sky) parallax->addChild(backdrop.sky, kSkyDepth, engine::Vec2::ZERO, engine::Vec2::ZERO);
  if (backdrop.skyline) {
    backdrop.skyline->setAnchorPoint(engine::Vec2::ZERO);
    parallax->addChild(backdrop.skyline, kSkylineDepth, skylineRatio, engine::Vec2::ZERO);
  }
  return backdrop;
}

void CityBackdrop::cover(engine::ParallaxNode* parallax) const { cover(parallax, visibleDesignSize()); }

void CityBackdrop::cover(engine::ParallaxNode* parallax, engine::Size view) const {
  const engine::Size design = designSize();
  // The larger ratio leaves no gap: a view 1.5 times the design's width and 1.2 times its height
  // scales by 1.5.
  const float scale = std::max(view.width / design.width, view.height / design.height);
  if (sky) sky->setScale(scale);
  if (skyline) {
    skyline->setScale(scale);
    const float width = skyline->getContentSize().width * scale;
    // The offset places the lower-left corner, so a skyline 1200 wide in a view of 1000 starts at
    // -100.
    parallax->setChildOffset(skyline, engine::Vec2((view.width - width) * 0.5f, kSkylineRaise));
  }
}
