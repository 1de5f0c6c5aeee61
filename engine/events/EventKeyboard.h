#pragma once

#include "engine/events/Event.h"

namespace engine {

// A key pressed or released.
class EventKeyboard : public Event {
 public:
  // The keys the game and its desktop build use. KEY_ESCAPE (the desktop's Escape and the
  // device's back key, one and the same) is 6: the game compares key codes with that number.
  enum class KeyCode {
    KEY_NONE = 0,
    KEY_PAUSE = 1,
    KEY_SCROLL_LOCK = 2,
    KEY_PRINT = 3,
    KEY_SYSREQ = 4,
    KEY_BREAK = 5,
    KEY_ESCAPE = 6,
    KEY_BACK = KEY_ESCAPE,
    KEY_BACKSPACE = 7,
    KEY_TAB = 8,
    KEY_BACK_TAB = 9,
    KEY_RETURN = 10,
    KEY_CAPS_LOCK = 11,
    KEY_SHIFT = 12,
    KEY_CTRL = 14,
    KEY_ALT = 16,
    KEY_MENU = 18,
    KEY_INSERT = 20,
    KEY_HOME = 21,
    KEY_PG_UP = 22,
    KEY_DELETE = 23,
    KEY_END = 24,
    KEY_PG_DOWN = 25,
    KEY_LEFT_ARROW = 26,
    KEY_RIGHT_ARROW = 27,
    KEY_UP_ARROW = 28,
    KEY_DOWN_ARROW = 29,
    KEY_F1 = 47,
    KEY_F2,
    KEY_F3,
    KEY_F4,
    KEY_F5,
    KEY_F6,
    KEY_F7,
    KEY_F8,
    KEY_F9,
    KEY_F10,
    KEY_F11,
    KEY_F12,
    KEY_SPACE = 59,
    KEY_0 = 76,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9,
    KEY_A = 124,
    KEY_B,
    KEY_C,
    KEY_D,
    KEY_E,
    KEY_F,
    KEY_G,
    KEY_H,
    KEY_I,
    KEY_J,
    KEY_K,
    KEY_L,
    KEY_M,
    KEY_N,
    KEY_O,
    KEY_P,
    KEY_Q,
    KEY_R,
    KEY_S,
    KEY_T,
    KEY_U,
    KEY_V,
    KEY_W,
    KEY_X,
    KEY_Y,
    KEY_Z,
    KEY_ENTER = 164,
  };

  EventKeyboard(KeyCode keyCode, bool isPressed, bool fromController = false)
      : Event(Type::KEYBOARD), keyCode(keyCode), pressed(isPressed), controller(fromController) {}

  KeyCode getKeyCode() const { return keyCode; }
  bool isPressed() const { return pressed; }
  // A game controller's button made this key (its buttons arrive as the keys they stand for).
  bool isFromController() const { return controller; }

 private:
  KeyCode keyCode;
  bool pressed;
  bool controller;
};

// Lets the game write `keyCode == 6` as it does.
constexpr bool operator==(EventKeyboard::KeyCode keyCode, int value) {
  return static_cast<int>(keyCode) == value;
}

}  // namespace engine
