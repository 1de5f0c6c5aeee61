/*
 * Carries out a player's action, such as pressing a node, as input of the one kind chosen at
 * construction. With keys or a controller, a press walks the frame through focusOn, which reads
 * the focus back after its arrows, and then confirms; with mouse or touch it goes straight to the
 * node's centre. The walker keeps no position of its own, so a walk starts wherever the frame
 * stands. It does not attach the virtual controller: that must be done on the game first.
 */
#include "InputWalker.h"

#include <SDL.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "game/menus/MenuFocus.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/harness/GameHarness.h"

namespace {

// The walker's finger (SDL's finger id), apart from the bot's, which may still hold the pad.
constexpr int kFinger = 9;
// More arrows than any screen has buttons in a line.
constexpr int kMostArrows = 24;

// Looks at direct children only and takes the first match; a null screen gives null.
MenuFocus* focusOf(engine::Node* screen) {
  if (!screen) return nullptr;
  for (engine::Node* child : screen->getChildren()) {
    if (auto* focus = dynamic_cast<MenuFocus*>(child)) return focus;
  }
  return nullptr;
}

// A node counts as within itself; a null node is within nothing.
bool isWithin(const engine::Node* node, const engine::Node* root) {
  for (; node; node = node->getParent()) {
    if (node == root) return true;
  }
  return false;
}

engine::Vec2 middleOf(const engine::Rect& box) { return engine::Vec2(box.getMidX(), box.getMidY()); }

}  // namespace

// The touch setting is made on the game and not undone here, so it outlasts the walker.
InputWalker::InputWalker(GameHarness& game, Kind kind) : game(game), kind(kind) {
  if (kind == Kind::TOUCH) game.setTouchesThroughWindow(true);
}

LevelBot::Input InputWalker::botInput() const {
  switch (kind) {
    case Kind::KEYBOARD: return LevelBot::Input::KEYBOARD;
    case Kind::CONTROLLER: return LevelBot::Input::CONTROLLER;
    case Kind::MOUSE: return LevelBot::Input::MOUSE;
    case Kind::TOUCH: return LevelBot::Input::CLASSIC_TOUCHES;
  }
  return LevelBot::Input::KEYBOARD;
}

MenuFocus* InputWalker::focus() const {
  if (GS_GamePlay* play = game.getGamePlay()) return play->getFocus();
  return focusOf(game.getScreen());
}

// The sign of x decides first and y counts only when x is 0; positive y is up.
void InputWalker::arrow(engine::Vec2 direction) {
  if (kind == Kind::KEYBOARD) {
    game.pressKey(direction.x < 0 ? SDLK_LEFT : direction.x > 0 ? SDLK_RIGHT : direction.y > 0 ? SDLK_UP : SDLK_DOWN);
    return;
  }
  const int button = direction.x < 0   ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                     : direction.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                     : direction.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP
                                       : SDL_CONTROLLER_BUTTON_DPAD_DOWN;
  tapControllerButton(button);
}

// The step between down and up gives the game a frame with the button held; the last one lets it
// see the release before another tap.
void InputWalker::tapControllerButton(int button) {
  game.virtualButton(button, true);
  game.step();
  game.virtualButton(button, false);
  game.step();
}

void InputWalker::confirm() {
  if (kind == Kind::KEYBOARD) {
    game.pressKey(SDLK_RETURN);
  } else {
    tapControllerButton(SDL_CONTROLLER_BUTTON_A);
  }
}

void InputWalker::pointAt(engine::Vec2 point) {
  if (kind == Kind::MOUSE) {
    game.mouseMove(point);
    game.click(point);
    return;
  }
  game.touchBegan(kFinger, point);
  game.step();
  game.touchEnded(kFinger, point);
  game.step();
}

bool InputWalker::press(const std::string& name) {
  engine::Node* node = game.findNode(name);
  return node && pressNode(node);
}

// With a pointer, true means only that the click or tap was sent, not that the node reacted.
bool InputWalker::pressNode(engine::Node* node) {
  if (!usesFocus()) {
    pointAt(GameHarness::centreOf(node));
    return true;
  }
  if (!focusOn(node)) return false;
  confirm();
  return true;
}

bool InputWalker::focusOn(engine::Node* node) {
  if (!usesFocus()) return true;
  MenuFocus* frame = focus();
  if (!frame) return false;
  // The first arrow only shows where the frame is.
  if (!frame->isShown()) arrow(engine::Vec2(0, -1));
  const engine::Vec2 target = middleOf(MenuFocus::worldBox(node));
  for (int i = 0; i < kMostArrows; ++i) {
    // A target inside the focused node counts as reached, so a list's item is found once the list
    // has the focus.
    engine::Node* at = frame->getFocused();
    if (!at) return false;
    if (at == node || isWithin(node, at)) return true;
    // Along the longer way first, as a player heads for what they see; the other way when
    // that one leads nowhere.
    const engine::Vec2 offset = target - middleOf(MenuFocus::worldBox(at));
    // Inside a region (a page view, a list: no button) left and right turn its pages, so
    // only up and down leave it.
    const bool region = dynamic_cast<engine::ui::Button*>(at) == nullptr;
    // From a button, an offset of (120, −40) gives right; from a region it gives down. Equal
    // distances go sideways.
    const engine::Vec2 across = !region && std::fabs(offset.x) >= std::fabs(offset.y)
                                    ? engine::Vec2(offset.x < 0 ? -1.0f : 1.0f, 0)
                                    : engine::Vec2(0, offset.y < 0 ? -1.0f : 1.0f);
    arrow(across);
    // A region skips the sideways try below even if the focus stayed put.
    if (frame->getFocused() != at || region) continue;
    const engine::Vec2 other = across.x != 0 ? engine::Vec2(0, offset.y < 0 ? -1.0f : 1.0f)
                                             : engine::Vec2(offset.x < 0 ? -1.0f : 1.0f, 0);
    arrow(other);
    // Neither direction moved the frame, so more arrows would repeat the same two tries.
    if (frame->getFocused() == at) return false;
  }
  return false;
}

bool InputWalker::back(const std::string& pointerButton) {
  switch (kind) {
    case Kind::KEYBOARD: game.pressKey(SDLK_ESCAPE); return true;
    case Kind::CONTROLLER: tapControllerButton(SDL_CONTROLLER_BUTTON_B); return true;
    case Kind::MOUSE:
    case Kind::TOUCH: return press(pointerButton);
  }
  return false;
}

// The result of a pointer's press is dropped, so callers check for themselves that the level
// paused.
void InputWalker::pause() {
  switch (kind) {
    case Kind::KEYBOARD: game.pressKey(SDLK_ESCAPE); return;
    case Kind::CONTROLLER: tapControllerButton(SDL_CONTROLLER_BUTTON_START); return;
    case Kind::MOUSE:
    case Kind::TOUCH: press("Button_Pause"); return;
  }
}

// Only the sign counts: 3 still sends one arrow right. Zero must not be passed, as arrow() would
// take it for down.
void InputWalker::sideStep(int step) {
  if (usesFocus()) arrow(engine::Vec2(static_cast<float>(step), 0));
}
