#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "game/core/Services.h"
#include "game/data/GameTypes.h"

namespace engine {
class Node;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The pause menu of the screens that are played, from "PauseScene.csb": resume, quit, the
// sound and music switches (stored at once) and the choice of control scheme, where the
// scheme in force cannot be chosen again. Every button plays "click". The menu is a layout
// named "pauseLayer" in the parent it is shown in, and goes with this object.
class PauseMenu {
 public:
  struct Handlers {
    std::function<void()> resume;
    std::function<void()> quit;
    // After the profile has stored the new scheme; none leaves the scheme buttons idle.
    std::function<void(ControlType)> chooseScheme;
  };

  static constexpr const char* kLayoutFile = "PauseScene.csb";

  PauseMenu(const Services& services, engine::Node* parent, int depth, ControlType scheme, Handlers handlers);
  ~PauseMenu();
  PauseMenu(const PauseMenu&) = delete;
  PauseMenu& operator=(const PauseMenu&) = delete;

  engine::Node* getLayer() const { return layer.get(); }
  // Shows `scheme` as the one in force: its button disabled, its name and hint.
  void showScheme(ControlType scheme);

 private:
  void showSoundState();

  const Services& services;  // the game session's, which outlive the menu
  engine::RefPtr<engine::Node> layer;
  engine::ui::Button* schemeButtons[3] = {};  // these belong to `layer`
  engine::ui::Text* schemeName = nullptr;
  engine::ui::Text* schemeHint = nullptr;
};
