#pragma once

#include "app/GameState.h"

// The main menu: the title and two buttons, play and options. Every button plays "click"
// and acts when a touch that began on it ends on it. The back key does nothing here.
//
// This is the menu's first form, built by code. Until the level selection is part of the
// game, play opens the furthest level the player has reached; the options screen is not
// part of the game yet, so that button only says so in the log.
class GS_MainMenu : public GameState {
 public:
  static GS_MainMenu* create();
  bool init() override;

  // The buttons' actions (also reachable by tests).
  void onPlay();
  void onOption();

  int getButtonCount() const { return buttonCount; }

 protected:
  GS_MainMenu() = default;

 private:
  void addButton(const char* textKey, float y, void (GS_MainMenu::*action)());

  int buttonCount = 0;
};
