#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

// Where every pop-up of the menus stands. A pop-up's layout is made for the design size
// (1280 × 720); the screen's visible area may be taller (4:3) or lower (21:9). The layout
// is centred on the visible area, and its shade (the dark panel behind the board) is
// stretched over the whole of it, in the layout's own space, so it holds wherever the
// owner added the pop-up and however its parent is moved. The owner adds the pop-up and
// moves nothing. The placement follows the window while the pop-up is open (it checks
// every frame: a resize, or an owner that moved its layer), and stops once the pop-up
// starts to leave, so the slide out is not pulled back.
class PopUpPlacement : public engine::Node {
 public:
  // Places `layout` (a child of `popUp`) and its `shade` (a direct child of `layout`; none
  // for a pop-up without one) now and for as long as the pop-up is open.
  static PopUpPlacement* attach(engine::Node* popUp, engine::Node* layout, engine::Node* shade);
  // The placement of `popUp`, if it has one.
  static PopUpPlacement* of(engine::Node* popUp);
  // The pop-up is leaving: it stays where it is now.
  static void release(engine::Node* popUp);

  void place();
  void onEnter() override;
  void update(float dt) override;

 private:
  PopUpPlacement(engine::Node* layout, engine::Node* shade) : layout(layout), shade(shade) {}

  // Both are children of the pop-up, which holds this node: they live as long as it does.
  engine::Node* layout;
  engine::Node* shade;
  engine::Size placedFor;
  engine::Vec2 placedFrom;
};
