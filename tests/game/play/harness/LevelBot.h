#pragma once

#include <SDL.h>

#include <map>

#include "engine/base/Geometry.h"
#include "game/play/LevelTypes.h"

class Building;
class GameHarness;

// A player made of code for the levels where buildings fall: it walks to the nearest
// standing building, jumps onto its wall, climbs to the lowest block still whole and bites
// until the building collapses, then moves on. It plays through the game's own input: the
// keyboard (any control scheme) or the classic scheme's touches (the pad held by one finger,
// the jump and bite buttons tapped by another), so what it does a player can do.
//
// The tool for soak tests and balancing: it plays as long as the level lasts.
class LevelBot {
 public:
  enum class Input { KEYBOARD, CLASSIC_TOUCHES };

  explicit LevelBot(GameHarness& harness, Input input = Input::KEYBOARD);

  // Decides this frame's input, then steps the game one frame.
  void playFrame();
  // Plays until the level has ended (or its screen is gone) or `frameLimit` frames have
  // passed; the outcome so far.
  EndGameType playLevel(int frameLimit);

  int getBitesPressed() const { return bitesPressed; }
  int getJumpsPressed() const { return jumpsPressed; }

 private:
  // Where the dinosaur should head, and how.
  struct Want {
    int walk = 0;   // -1 left, 1 right
    int climb = 0;  // -1 down, 1 up
    bool jump = false;
    bool bite = false;
  };
  Want decide();
  Building* chooseTarget();
  void apply(const Want& want);
  void releaseEverything();

  // Keyboard input: only changes are sent.
  void holdKey(SDL_Keycode key, bool down);
  // Classic touches: the pad finger and the button finger.
  void aimPad(int walk, int climb);
  void tapButton(const char* name);

  GameHarness& harness;
  Input input;
  Building* target = nullptr;  // the map's; forgotten when it collapses
  int retreat = 0;             // walking away from a wall that was overshot
  bool biteDown = false;
  std::map<SDL_Keycode, bool> keys;
  bool padHeld = false;
  engine::Vec2 padAim;
  int bitesPressed = 0;
  int jumpsPressed = 0;
};
