/*
 * Turns each SDL event into calls on the dispatcher: touches and scrolls go straight to it, while
 * keyboard keys, controller buttons and stick directions are first mapped to a key code and then
 * all pass through key(). The state kept between events pairs beginnings with endings: mouseDown
 * for the mouse, fingerIds for fingers, stickX and stickY for the stick. The last pointer position
 * is kept too, because wheel events are sent with it. handle() answers true for input it
 * recognises even when it ignores it, so the caller does not process it again.
 */
#include "engine/app/InputTranslator.h"

#include <SDL.h>

#include <utility>

#include "engine/events/EventDispatcher.h"

namespace engine {

namespace {

using KeyCode = EventKeyboard::KeyCode;

// A stick counts as pushed past half its travel and as released below a third, so a
// stick resting near the threshold does not flutter between press and release.
constexpr int STICK_PRESS = 16384;
// Between the two limits nothing changes: a value of 13000 keeps an arrow that is held and does
// not press one that is not.
constexpr int STICK_RELEASE = 10922;

// Relies on the letters, digits and function keys each being consecutive in KeyCode, as they are
// in SDL: SDLK_c is 2 past SDLK_a, so it gives the code 2 past KEY_A.
KeyCode offset(KeyCode first, int steps) { return static_cast<KeyCode>(static_cast<int>(first) + steps); }

}  // namespace

InputTranslator::InputTranslator(EventDispatcher* dispatcher, ToDesign toDesign)
    : dispatcher(dispatcher), toDesign(std::move(toDesign)) {}

KeyCode InputTranslator::keyFor(std::int32_t sdlKey) {
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return offset(KeyCode::KEY_A, sdlKey - SDLK_a);
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return offset(KeyCode::KEY_0, sdlKey - SDLK_0);
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return offset(KeyCode::KEY_F1, sdlKey - SDLK_F1);
  switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::KEY_BACK;
    case SDLK_LEFT: return KeyCode::KEY_LEFT_ARROW;
    case SDLK_RIGHT: return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_UP: return KeyCode::KEY_UP_ARROW;
    case SDLK_DOWN: return KeyCode::KEY_DOWN_ARROW;
    case SDLK_SPACE: return KeyCode::KEY_SPACE;
    case SDLK_RETURN: return KeyCode::KEY_ENTER;
    case SDLK_KP_ENTER: return KeyCode::KEY_ENTER;
    case SDLK_BACKSPACE: return KeyCode::KEY_BACKSPACE;
    case SDLK_TAB: return KeyCode::KEY_TAB;
    case SDLK_CAPSLOCK: return KeyCode::KEY_CAPS_LOCK;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyCode::KEY_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return KeyCode::KEY_CTRL;
    case SDLK_LALT:
    case SDLK_RALT: return KeyCode::KEY_ALT;
    case SDLK_MENU: return KeyCode::KEY_MENU;
    case SDLK_INSERT: return KeyCode::KEY_INSERT;
    case SDLK_HOME: return KeyCode::KEY_HOME;
    case SDLK_PAGEUP: return KeyCode::KEY_PG_UP;
    case SDLK_DELETE: return KeyCode::KEY_DELETE;
    case SDLK_END: return KeyCode::KEY_END;
    case SDLK_PAGEDOWN: return KeyCode::KEY_PG_DOWN;
    case SDLK_PAUSE: return KeyCode::KEY_PAUSE;
    case SDLK_SCROLLLOCK: return KeyCode::KEY_SCROLL_LOCK;
    case SDLK_PRINTSCREEN: return KeyCode::KEY_PRINT;
    case SDLK_SYSREQ: return KeyCode::KEY_SYSREQ;
    default: return KeyCode::KEY_NONE;
  }
}

KeyCode InputTranslator::keyForControllerButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::KEY_LEFT_ARROW;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::KEY_RIGHT_ARROW;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::KEY_UP_ARROW;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::KEY_DOWN_ARROW;
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::KEY_Z;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::KEY_X;
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::KEY_SPACE;
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::KEY_BACK;
    default: return KeyCode::KEY_NONE;
  }
}

// Drops KEY_NONE, so callers can pass an unmapped key or a centred stick without checking. Only a
// press changes the last input source; letting go of a key after touching the screen leaves it at
// touch.
void InputTranslator::key(KeyCode code, bool pressed, bool fromController) {
  if (code == KeyCode::KEY_NONE) return;
  if (pressed) dispatcher->setLastInputSource(EventDispatcher::InputSource::KEYS);
  dispatcher->handleKey(code, pressed, fromController);
}

// Treats any axis but LEFTX as the vertical one, so handle() must filter the axes first. SDL's
// vertical axis grows downwards, hence up is the negative direction. Example for LEFTX: 20000
// presses right, 12000 keeps it, 9000 releases it.
void InputTranslator::stickAxis(int axis, int value) {
  KeyCode& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX : stickY;
  KeyCode negative = axis == SDL_CONTROLLER_AXIS_LEFTX ? KeyCode::KEY_LEFT_ARROW : KeyCode::KEY_UP_ARROW;
  KeyCode positive = axis == SDL_CONTROLLER_AXIS_LEFTX ? KeyCode::KEY_RIGHT_ARROW : KeyCode::KEY_DOWN_ARROW;
  KeyCode wanted = held;
  if (value <= -STICK_PRESS) {
    wanted = negative;
  } else if (value >= STICK_PRESS) {
    wanted = positive;
  } else if (value > -STICK_RELEASE && value < STICK_RELEASE) {
    wanted = KeyCode::KEY_NONE;
  }
  // A moving stick sends a stream of values; only a change of direction becomes key events.
  if (wanted == held) return;
  // The old arrow is released before the new one is pressed, so a flick from right to left never
  // has this axis holding both. When either side is KEY_NONE, key() skips that half.
  key(held, false, true);
  key(wanted, true, true);
  held = wanted;
}

bool InputTranslator::handle(const SDL_Event& event) {
  // Without a dispatcher nothing is consumed and no state changes.
  if (!dispatcher) return false;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      mouseDown = true;
      pointer = toDesign(Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      dispatcher->setLastInputSource(EventDispatcher::InputSource::MOUSE);
      dispatcher->handleTouchBegan(0, pointer);
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      // Tracked even with no button held, since the wheel scrolls at this position; the dispatcher
      // hears of the motion only during a press.
      pointer = toDesign(Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      if (mouseDown) dispatcher->handleTouchMoved(0, pointer);
      return true;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      dispatcher->handleMouseScroll(pointer, flip * event.wheel.preciseX, flip * event.wheel.preciseY);
      return true;
    }
    case SDL_MOUSEBUTTONUP:
      // A release whose press was not seen here is swallowed, so a touch with id 0 ends only after
      // it began.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown)
        return true;
      mouseDown = false;
      dispatcher->handleTouchEnded(
          0, toDesign(Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
      return true;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A laptop's touchpad reports fingers too, but it moves the pointer: only a screen's
      // fingers are touches.
      if (SDL_GetNumTouchDevices() > 0) {
        // Asked only when SDL knows of a touch device; with none, the finger counts as a screen
        // touch.
        SDL_TouchDeviceType device = SDL_GetTouchDeviceType(event.tfinger.touchId);
        if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
          return true;
      }
      // Needs setWindowSize first: in a window 1280 wide, x = 0.5 becomes 640, but with the
      // initial 1 × 1 size it stays 0.5.
      Vec2 point = toDesign(Vec2(event.tfinger.x * windowSize.width, event.tfinger.y * windowSize.height));
      auto known = fingerIds.find(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        if (known != fingerIds.end()) return true;  // a second down without an up: keep the first
        // The lowest free id, so ids stay small however many touches come and go.
        auto inUse = [this](int candidate) {
          for (const auto& [finger, used] : fingerIds) {
            if (used == candidate) return true;
          }
          return false;
        };
        // Starts at 1 because 0 is the mouse. With fingers 1 and 2 down, lifting the first frees
        // its id, and the next finger gets 1 again while the other keeps 2.
        int id = 1;
        while (inUse(id)) ++id;
        fingerIds[event.tfinger.fingerId] = id;
        dispatcher->setLastInputSource(EventDispatcher::InputSource::TOUCH);
        dispatcher->handleTouchBegan(id, point);
      } else if (known != fingerIds.end()) {
        // Reached only for a finger whose down was recorded; motion or an up from an unknown
        // finger is ignored.
        if (event.type == SDL_FINGERMOTION) {
          dispatcher->handleTouchMoved(known->second, point);
        } else {
          dispatcher->handleTouchEnded(known->second, point);
          // Erased after the dispatch, which still reads the id through this iterator.
          fingerIds.erase(known);
        }
      }
      return true;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat) return true;
      key(keyFor(event.key.keysym.sym), event.type == SDL_KEYDOWN);
      return true;

    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      key(keyForControllerButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN, true);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // The right stick and the triggers are consumed without producing keys.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stickAxis(event.caxis.axis, event.caxis.value);
      }
      return true;

    default: return false;
  }
}

}  // namespace engine
