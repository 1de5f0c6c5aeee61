#pragma once

#include "engine/base/RefPtr.h"
#include "game/core/GameState.h"
#include "game/data/GameTypes.h"
#include "game/world/SessionMapServices.h"

namespace engine {
class Node;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
class Dino;

// The options, from "OptionScene.csb": sound and music switches (struck through while off),
// the eight languages (the chosen one highlighted) and the three jump-control schemes (the
// one in force disabled, its name and explanation beside it). Every choice is saved at once;
// the texts of the new language are loaded for the screens built afterwards. The selected
// dinosaur stands for a second, then walks back and forth along the street.
//
// Every button plays "click"; the back button and the back key return to the main menu.
class GS_Option : public GameState {
 public:
  static constexpr const char* kLayoutFile = "OptionScene.csb";

  [[nodiscard]] static GS_Option* create(const Services& services);
  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

  // --- the buttons' actions ---
  void onBack();
  void onSound();
  void onMusic();
  // `tag` is a `LanguageTypez`.
  void onLanguage(int tag);
  void onControl(ControlType type);

  // --- state, for tests ---
  engine::ui::Button* getLanguageButton(int tag) const;
  engine::ui::Button* getControlButton(ControlType type) const;
  Dino* getMenuDino() const { return menuDino.get(); }
  bool getIsStarted() const { return started; }

 protected:
  explicit GS_Option(const Services& services);

 private:
  // Highlights and texts of the scheme; with `save` it also becomes the profile's.
  void showControl(ControlType type, bool save);
  void updateSoundMarks();
  void updateLanguageHighlight();

  engine::Node* root = nullptr;  // the layout, a child of the scene
  engine::ui::Button* languageButtons[LANGUAGE_COUNT] = {};
  engine::ui::Button* controlButtons[3] = {};
  engine::ui::Text* controlText = nullptr;
  engine::ui::Text* controlTipText = nullptr;
  engine::Node* soundMark = nullptr;
  engine::Node* musicMark = nullptr;
  // What the shown dinosaur plays and reads; declared before it, so that it outlives it.
  SessionMapServices dinoServices{services};
  engine::RefPtr<Dino> menuDino;
  float timer = 0;
  bool started = false;
};
