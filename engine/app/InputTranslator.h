#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/base/Geometry.h"
#include "engine/events/EventKeyboard.h"

union SDL_Event;

namespace engine {

class EventDispatcher;

// Turns SDL's input events into the engine's touches and keys.
//
// - The mouse is the touch screen: the left button down, motion while held and up give a
//   touch with id 0 that begins, moves and ends.
// - Touch-screen fingers become touches with ids of their own, 1 and up, for as long as
//   each finger is down (SDL's mouse events synthesised from fingers are ignored, so a
//   finger is not seen twice; a touchpad's fingers move the pointer and are no touches).
// - Keys map to the engine's key codes; Escape and the device's back key are both the back
//   key (KEY_ESCAPE, code 6). Auto-repeated presses are dropped: a held key is one press.
// - The mouse wheel scrolls where the pointer is (SDL's flipped wheels turned back, so up is
//   always away from the player).
// - A game controller's D-pad (and left stick) gives the arrow keys, A jump (Z),
//   B and X bite (X), Y the skill (Space), Start and Back the back key; its keys say that
//   a controller made them (the menus take B for the back key).
//
// Each touch, click and key press tells the dispatcher what the player last pressed with.
//
// Window points are converted to design points by the function it is given (the
// Director's convertToGL), with the window's size in points for the fingers, whose SDL
// coordinates are fractions of the window.
class InputTranslator {
 public:
  using ToDesign = std::function<Vec2(Vec2 windowPoint)>;

  // Events go to `dispatcher` (not owned; it must outlive the translator or be replaced).
  InputTranslator(EventDispatcher* dispatcher, ToDesign toDesign);
  void setDispatcher(EventDispatcher* value) { dispatcher = value; }

  // The window's size in points (fingers arrive as fractions of it).
  void setWindowSize(float width, float height) { windowSize = Size(width, height); }

  // Handles an input event; false when the event is not input (the caller handles it).
  bool handle(const SDL_Event& event);

  // The engine's key for an SDL key code (SDL_Keycode), KEY_NONE when the game has no use for it.
  static EventKeyboard::KeyCode keyFor(std::int32_t sdlKey);
  // The key for a controller button (SDL_GameControllerButton), KEY_NONE when unmapped.
  static EventKeyboard::KeyCode keyForControllerButton(int button);

 private:
  void key(EventKeyboard::KeyCode code, bool pressed, bool fromController = false);
  void stickAxis(int axis, int value);

  EventDispatcher* dispatcher;
  ToDesign toDesign;
  Size windowSize{1, 1};
  bool mouseDown = false;
  Vec2 pointer;                           // the mouse pointer, in design points
  std::map<std::int64_t, int> fingerIds;  // SDL finger id → touch id
  // The arrow each stick axis holds now (KEY_NONE when centred), so moving it back releases.
  EventKeyboard::KeyCode stickX = EventKeyboard::KeyCode::KEY_NONE;
  EventKeyboard::KeyCode stickY = EventKeyboard::KeyCode::KEY_NONE;
};

}  // namespace engine
