#pragma once

#include <vector>

#include "engine/events/EventKeyboard.h"
#include "engine/ui/ListView.h"
#include "game/core/GameState.h"
#include "game/data/DataFiles.h"

namespace engine {
class Node;
class Ref;
class Sprite;
namespace ui {
class Button;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine
class MenuFocus;

// The screen before a level, from "DinoSelectScene.csb": the level about to be played, the
// player's gold and diamonds, and the six sidekicks of "listDino.plist" in a horizontal
// list — locked ones as wobbling crates until the player has gone far enough, owned ones
// to choose (the chosen one glows and is shown large on the stage), the others to buy with
// diamonds. Besides starting the level it opens the upgrade pop-up of the main dinosaur,
// offers the free gift of diamonds for a rewarded video, or (from the fifth level, while
// the player has not rated the game) the rating request.
//
// The choice is handed to the profile only when the level starts. While a pop-up is open
// the cover panel keeps the screen below still. On the desktop the wheel scrolls the list,
// the arrow keys move through it and Enter chooses; the back key returns to the level
// selection.
class GS_DinoSelect : public GameState {
 public:
  static constexpr const char* kLayoutFile = "DinoSelectScene.csb";
  static constexpr const char* kSidekickFile = "listDino.plist";
  static constexpr int kGiftDiamonds = 10;

  static GS_DinoSelect* create(const Services& services);
  ~GS_DinoSelect() override;
  [[nodiscard]] bool init() override;

  void onBackKey() override;
  void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
  void onReward(int amount) override;

  void buttonStartTouch();
  void buttonBackTouch();
  void buttonRatingTouch();
  void buttonGiftTouch();
  void buttonPowerUpTouch();
  // Opens the upgrade pop-up without a click of its own: the results' upgrade button
  // enters this screen so, and has clicked already.
  void openUpgrades();
  // The list's choice: only the end of a selection of an unlocked entry counts.
  void selectedDino(engine::Ref* sender, engine::ui::ListView::EventType type);
  // Chooses entry `index` as a tap on its item would.
  void chooseEntry(int index);
  void updateUIItemAtIndex(int index, bool selected);
  void updateMoney();
  void didBuyDino(int index, int price);
  void reloadViewAfterBuyDino(int index);
  void didClosePopUp();
  void setEnable(bool enabled);

  // --- state, for tests ---
  int getSelectedIndex() const { return selectedIndex; }
  const std::vector<SidekickEntry>& getEntries() const { return entries; }
  engine::ui::ListView* getListView() const { return listView; }
  engine::Node* getCover() const { return cover; }
  engine::ui::Button* getGiftButton() const { return giftButton; }
  engine::ui::Button* getRatingButton() const { return ratingButton; }
  engine::Sprite* getLargeDino() const { return largeDino; }
  bool isLocked(int index) const;
  MenuFocus* getFocus() const { return focus; }

 protected:
  explicit GS_DinoSelect(const Services& services);

 private:
  void placePanels();
  void showLevel();
  void setUpGiftOrRating();
  void buildList();
  void drawItem(int index, bool selected);
  void flyRewardDiamond();
  // The keyboard's place in the list, and the wheel's scrolling of it.
  void stepCursor(int step);
  void scrollList(float notches);

  std::vector<SidekickEntry> entries;
  int selectedIndex = -1;
  int cursorIndex = 0;
  engine::Node* root = nullptr;  // the layout, a child of the scene
  engine::ui::ListView* listView = nullptr;
  engine::Node* cover = nullptr;
  engine::Node* moneyPanel = nullptr;
  engine::ui::Text* goldText = nullptr;
  engine::ui::Text* diamondText = nullptr;
  engine::Node* diamondIcon = nullptr;
  engine::ui::Button* startButton = nullptr;
  engine::ui::Button* giftButton = nullptr;
  engine::ui::Button* ratingButton = nullptr;
  engine::Sprite* largeDino = nullptr;
  MenuFocus* focus = nullptr;
};
