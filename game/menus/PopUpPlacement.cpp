/*
 * Keeps a pop-up's layout centred on the visible area through a small child node hung on the
 * pop-up. Attaching places the layout once and schedules a check for every frame, which places it
 * again only when the visible size or the pop-up's own corner on the screen differs from what the
 * last placing recorded. Releasing stops that check and leaves the node where it is.
 */
#include "game/menus/PopUpPlacement.h"

#include "engine/app/Director.h"
#include "game/core/ScreenSize.h"

namespace {
constexpr const char* kPlacementName = "PopUpPlacement";

// Where the pop-up itself sits on the screen: what moves when its owner moves a layer.
engine::Vec2 screenCornerOf(const engine::Node* popUp) { return popUp->convertToWorldSpace(engine::Vec2::ZERO); }
}  // namespace

PopUpPlacement* PopUpPlacement::attach(engine::Node* popUp, engine::Node* layout, engine::Node* shade) {
  if (!popUp || !layout) return nullptr;
  auto* placement = new PopUpPlacement(layout, shade);
  if (!placement->init()) {
    delete placement;
    return nullptr;
  }
  placement->autorelease();
  placement->setName(kPlacementName);
  popUp->addChild(placement);
  placement->place();
  placement->scheduleUpdate();
  return placement;
}

PopUpPlacement* PopUpPlacement::of(engine::Node* popUp) {
  return popUp ? dynamic_cast<PopUpPlacement*>(popUp->getChildByName(kPlacementName)) : nullptr;
}

void PopUpPlacement::release(engine::Node* popUp) {
  if (PopUpPlacement* placement = of(popUp)) placement->unscheduleUpdate();
}

void PopUpPlacement::place() {
  engine::Node* popUp = getParent();
  if (!popUp) return;
  engine::Director* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const engine::Vec2 middle = popUp->convertToNodeSpace(origin + engine::Vec2(visible.width / 2, visible.height / 2));
  const engine::Size design = designSize();
  // With a 1280 × 960 visible area at the origin and the pop-up at the origin too, the middle is
  // (640, 480) and the layout goes to (0, 120).
  layout->setPosition(middle - engine::Vec2(design.width / 2, design.height / 2));
  if (shade) {
    shade->setAnchorPoint(engine::Vec2::ZERO);
    // Must follow the move of the layout: the conversion uses the layout's new position.
    shade->setPosition(layout->convertToNodeSpace(origin));
    shade->setContentSize(visible);
  }
  placedFor = visible;
  placedFrom = screenCornerOf(popUp);
}

void PopUpPlacement::onEnter() {
  Node::onEnter();
  // Added to its owner now: the owner's layer may stand anywhere.
  place();
}

void PopUpPlacement::update(float) {
  const engine::Node* popUp = getParent();
  if (!popUp) return;
  if (engine::Director::getInstance()->getVisibleSize() != placedFor || screenCornerOf(popUp) != placedFrom)
    place();
}
