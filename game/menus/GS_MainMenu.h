#pragma once

#include "game/core/GameState.h"

// The main menu, from "MainMenuScene.csb": the title and its buttons, play, options and,
// where the host lets the player quit (the desktop, not the browser), quit. Every button
// plays "click" and acts when a touch that began on it ends on it. Play opens the level
// selection, options the options screen; quit and the back key ask whether to quit, and a
// yes ends the game. Where the player cannot quit, the back key does nothing here.
class GS_MainMenu : public GameState {
 public:
  [[nodiscard]] static GS_MainMenu* create(const Services& services);
  [[nodiscard]] bool init() override;

  // The buttons' actions (also reachable by tests).
  void onPlay();
  void onOption();
  // Asks whether to quit; a yes ends the game.
  void onQuit();
  void onBackKey() override;

  int getButtonCount() const { return buttonCount; }

 protected:
  explicit GS_MainMenu(const Services& services);

 private:
  // Gives the layout's button its title and its action; a missing button is reported.
  void wireButton(engine::Node* root, const char* name, const char* textKey, void (GS_MainMenu::*action)());

  int buttonCount = 0;
};
