#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "game/core/GameState.h"

namespace engine {
class Node;
namespace ui {
class Button;
class PageView;
class Text;
}  // namespace ui
}  // namespace engine
class Dino;
class MenuFocus;

// The city map, from "ChooseLevelScene.csb": one page per level (its own city card, its
// name and the icon of its objective; grey under a lock while locked, and starting one says
// why; the catalogue's closing placeholder says "COMING SOON"), with the buttons to page, start the level shown, open the upgrade pop-up,
// play the jump mini game (from the fifth level), enter the endless city (from the
// eleventh) and take the free gift of diamonds for a rewarded video. The player's gold and
// diamonds are shown, and the selected main dinosaur stands in front.
//
// Every button but the mini game's plays "click"; the back button and the back key return
// to the main menu. The first level starts straight away (without a sidekick), every other
// level and the endless city through the dinosaur selection. On the desktop the wheel and
// the arrow keys page the map and Enter starts.
//
// A catalogue that gained levels since the profile was made gets locked records for them
// here; their pages appear from the next time the screen is built.
class GS_ChooseLevel : public GameState {
 public:
  static constexpr const char* kLayoutFile = "ChooseLevelScene.csb";
  static constexpr int kGiftDiamonds = 10;

  static GS_ChooseLevel* create(const Services& services);
  ~GS_ChooseLevel() override;
  [[nodiscard]] bool init() override;
  void update(float dt) override;

  void onBackKey() override;
  void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
  void onReward(int amount) override;

  // --- the buttons' actions ---
  void onNextPage();
  void onPreviousPage();
  void onStart();
  void onEndless();
  void onBack();
  void onPowerUp();
  void onGift();
  void onMiniGame();
  // Pages the map by `step` pages, as far as it goes.
  void turnPage(int step);

  // --- state, for tests ---
  engine::ui::PageView* getPageView() const { return pageView; }
  engine::Node* getCover() const { return cover; }
  Dino* getMenuDino() const { return menuDino.get(); }
  engine::ui::Button* getButton(const char* name) const;
  engine::ui::Text* getDiamondText() const { return diamondText; }
  MenuFocus* getFocus() const { return focus; }

 protected:
  explicit GS_ChooseLevel(const Services& services);

 private:
  void buildPages();
  void addMenuDino();
  void removeMenuDino();
  void showCover(bool shown);
  // A message, in the player's language, of why the city shown cannot be started.
  void showWhyLocked(const char* key);
  void refreshMoney();
  void flyRewardDiamond();

  engine::Node* root = nullptr;  // the layout, a child of the scene
  engine::Node* cover = nullptr;
  engine::Node* moneyPanel = nullptr;
  engine::ui::Text* goldText = nullptr;
  engine::ui::Text* diamondText = nullptr;
  engine::Node* diamondIcon = nullptr;
  engine::ui::PageView* pageView = nullptr;
  engine::ui::Button* startButton = nullptr;
  engine::ui::Button* miniGameButton = nullptr;
  engine::ui::Button* endlessButton = nullptr;
  engine::ui::Button* giftButton = nullptr;
  MenuFocus* focus = nullptr;
  engine::RefPtr<Dino> menuDino;
  bool scrollPending = false;
};
