#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Node.h"

namespace engine {
class DrawNode;
class Event;
namespace ui {
class Widget;
}
}  // namespace engine

// The keyboard's and the game controller's way through a menu screen: a visible frame
// round one element that the arrow keys (the D-pad) move to the nearest element in their
// direction, and that Enter (the controller's first face button, which arrives as Z)
// presses. A button is pressed as a finger would press it — a touch that begins and ends
// on its centre — so it does exactly what a click does.
//
// The elements are the usable buttons (visible, enabled, taking touches, not scrolled out
// of their view) of the front-most child of the screen that has any: while a pop-up is
// open, only the pop-up's. A screen whose own display keeps the keys (the gameplay screen)
// names its dialogs instead; while none of them has anything to press, every key goes on
// to the screen. The focus starts on the first element in reading order (top to bottom,
// then left to right) unless the screen names one. The controller's B (which arrives as X)
// is the back key wherever the focus has something to press. A screen adds regions too (a page view, a list): inside one,
// left and right step through it and Enter does what the region says; up and down leave it.
//
// The frame appears with the first arrow or Enter and goes when the mouse or a finger
// touches the screen. Enter with no frame shown presses the first element at once.
// It is a node: added to the screen, it lives and listens as long as the screen does.
class MenuFocus : public engine::Node {
 public:
  // Where screens put it: over everything, their pop-ups included.
  static constexpr int kDepth = 1000;

  struct Region {
    engine::ui::Widget* area = nullptr;    // a child of the screen's tree (not owned)
    std::function<void(int step)> onStep;  // −1 left, +1 right
    std::function<void()> onPress;
    // Where the frame goes while the region has the focus; the area's box when empty.
    std::function<engine::Rect()> frame;
  };

  [[nodiscard]] static MenuFocus* create();
  [[nodiscard]] bool init() override;

  void addRegion(Region region);
  // The element the focus starts on (a button or a region's area); the first in reading
  // order if unset.
  void setFirst(engine::Node* element) { first = element; }
  // The nodes whose buttons take the focus, the front-most last, in place of the screen's
  // children (each one's lifetime is its screen's; the list is asked for anew each time).
  using Dialogs = std::function<std::vector<engine::Node*>()>;
  void setDialogs(Dialogs value) { dialogs = std::move(value); }

  // What has the focus now (a button or a region's area), or none while hidden.
  engine::Node* getFocused() const { return shown ? focused : nullptr; }
  bool isShown() const { return shown; }

  // The keys, as the screen's keyboard hears them (also for tests).
  void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);

  void update(float dt) override;

  // The box of a node in world points.
  static engine::Rect worldBox(const engine::Node* node);

  // The back key (Escape, the controller's B) on a pop-up: `back` runs when the key is let
  // go and says whether it took it; a key it took goes no further, to the screen below.
  // The listener lives as long as `owner` does.
  static void listenForBack(engine::Node* owner, std::function<bool()> back);

 protected:
  MenuFocus() = default;

 private:
  // The usable buttons and regions, in tree order.
  std::vector<engine::Node*> collectElements() const;
  std::vector<engine::Node*> collectIn(engine::Node* root) const;
  engine::Node* firstInReadingOrder(const std::vector<engine::Node*>& elements) const;
  const Region* regionOf(const engine::Node* element) const;
  engine::Rect frameOf(engine::Node* element) const;
  // Moves to the nearest element in the direction (dx, dy); stays when there is none.
  void move(engine::Vec2 direction, const std::vector<engine::Node*>& elements);
  void press(engine::Node* element);
  // The focused element, or the first usable one when it is gone.
  engine::Node* ensureFocused(const std::vector<engine::Node*>& elements);
  void drawFrame();

  std::vector<Region> regions;
  Dialogs dialogs;
  engine::Node* first = nullptr;    // in the screen's tree
  engine::Node* focused = nullptr;  // in the screen's tree while shown
  bool shown = false;
  bool pressing = false;  // the focus's own touch is not the player's
  engine::Rect drawnFrame;
  engine::DrawNode* outline = nullptr;
};
