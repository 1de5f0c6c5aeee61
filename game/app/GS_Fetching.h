#pragma once

#include <string>
#include <vector>

#include "game/core/GameState.h"
#include "game/core/ScreenNavigator.h"

namespace engine {
class Sprite;
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

// The screen shown while the content another screen needs is fetched: the splash picture
// with the HUD's bar filling as the bytes arrive. It opens the screen the player asked for
// (fading in) once every group is there. A fetch that failed (the network went away) is
// said on the screen and tried again every few seconds; back returns to the main menu.
class GS_Fetching : public GameState {
 public:
  [[nodiscard]] static GS_Fetching* create(const Services& services, std::vector<std::string> groups, ScreenId screen,
                             int argument);
  void update(float dt) override;
  void onBackKey() override;

  // The bar's fill, 0 to 100 (tests).
  float getPercent() const;

 protected:
  GS_Fetching(const Services& services, std::vector<std::string> groups, ScreenId screen, int argument);
  [[nodiscard]] bool init() override;
  void onFrameSizeChanged() override;

 private:
  std::vector<std::string> groups;
  ScreenId screen;
  int argument;
  engine::Sprite* splash = nullptr;           // a child
  engine::Node* barFrame = nullptr;           // a child
  engine::ui::LoadingBar* bar = nullptr;      // a child of the frame
  engine::ui::Text* caption = nullptr;        // a child
  float sinceFailure = 0;
  bool waitingForNetwork = false;
  bool leaving = false;
};
