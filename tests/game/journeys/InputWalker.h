#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "game/play/harness/LevelBot.h"

class GameHarness;
class MenuFocus;
namespace engine {
class Node;
}

// One kind of input alone, used as a player would on whatever screen is up: pressing a
// button means walking the focus frame to it with the arrows (the D-pad) and pressing Enter
// (A), or clicking it with the mouse, or tapping it with a finger. Everything goes through
// the application's handling of SDL's events, the controller's through a virtual joystick.
class InputWalker {
 public:
  enum class Kind { KEYBOARD, CONTROLLER, MOUSE, TOUCH };

  InputWalker(GameHarness& game, Kind kind);

  Kind getKind() const { return kind; }
  bool usesFocus() const { return kind == Kind::KEYBOARD || kind == Kind::CONTROLLER; }
  // The bot that plays a level with this input (touch and mouse: the classic scheme's).
  LevelBot::Input botInput() const;

  // Presses the node (a button, or a region of the focus such as the map's pages); false
  // when it cannot be reached. `name` is looked up on the newest screen.
  bool press(const std::string& name);
  bool pressNode(engine::Node* node);
  // Walks the focus frame to the node without pressing it (a pointer does nothing).
  bool focusOn(engine::Node* node);
  // The back key: Escape, or the controller's B; with a pointer, the button named.
  bool back(const std::string& pointerButton);
  // Pauses a level: Escape, the controller's Start, or the pause button.
  void pause();
  // A step of the focus: left (−1) or right (+1); with a pointer nothing.
  void sideStep(int step);

  // The focus of the screen up (its dialogs' on the gameplay screen), or none.
  MenuFocus* focus() const;

 private:
  void arrow(engine::Vec2 direction);
  void tapControllerButton(int button);
  void confirm();
  void pointAt(engine::Vec2 point);

  GameHarness& game;
  Kind kind;
};
