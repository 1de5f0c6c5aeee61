#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"
#include "game/core/Services.h"
#include "game/data/GameTypes.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class DinoInfo;

// One main dinosaur as "listMainDino.plist" describes it for the upgrade pop-up.
struct MainDinoEntry {
  std::string name;
  int price = 0;  // in diamonds
  // The highest level of each track, in `UpgradeType` order.
  int maxLevels[UPGRADE_TYPE_COUNT] = {};
  std::string animation;
  engine::Vec2 anchor{0.5f, 0.5f};
  std::string skillName;
  std::string skillSprite;
};

// Reads the "listDino" array of "listMainDino.plist"; a missing key is a content problem,
// logged, and read as zero or empty.
[[nodiscard]] std::vector<MainDinoEntry> loadMainDinoEntries(const std::string& file = "listMainDino.plist");

// The upgrade pop-up of the menus, from "UpgradePopup.csb". It pages through the six main
// dinosaurs: the player chooses the one to play (only an owned one), buys one with diamonds
// (through a DinoInfoPopUp, or a "not enough" message), and buys levels of its five tracks
// with gold. Diamonds are stored at once; the chosen dinosaur and its levels are copied to
// the profile's current levels and saved when the pop-up closes, and the chosen dinosaur's
// animation pack is loaded then if the choice changed. "update_money" is posted after every
// purchase.
//
// The owner sets `closeCallback`, raises the pop-up by (visible height − design height) ÷ 2
// and adds it; it slides down and removes itself when closed.
class UpgradePopUp : public engine::Node {
 public:
  static constexpr int kSelectedPictureTag = 9991;
  static constexpr int kOfferTag = 9992;

  [[nodiscard]] static UpgradePopUp* create(const Services& services);

  void buttonCloseTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void buttonUpgradeTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onClickBtnListDino(engine::Ref* sender);
  void onClickBuyDino(engine::Ref* sender);
  void onPageView(engine::Ref* sender, engine::ui::PageView::EventType type);

  void onSelect(int index);
  // Shows the current page's dinosaur: name, skill, the five tracks' marks and prices.
  void updateUI();
  // The purchase pop-up's answer: index −1 is a cancel.
  void didBuyDino(int index, int price);
  // Drops unused textures and loads the selected dinosaur's animation pack.
  void reloadTexture();
  // Slides the layout down out of the screen in 0.3 s, then removes the pop-up.
  void removeSelf();

  engine::Node* getNodePopUp() const { return nodePopUp; }
  void setNodePopUp(engine::Node* value) { nodePopUp = value; }
  int getSelectedMain() const { return selectedMain; }
  int getOpeningMain() const { return openingMain; }
  engine::ui::PageView* getPageView() const { return pageView; }
  engine::Node* getCoverPanel() const { return coverPanel; }
  const std::vector<MainDinoEntry>& getEntries() const { return entries; }

  std::function<void()> closeCallback;

 protected:
  explicit UpgradePopUp(const Services& services) : services(services) {}

  // The game session's, which outlive the pop-up.
  const Services& services;
  [[nodiscard]] bool init() override;

 private:
  struct Track {
    engine::Node* row = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::Text* price = nullptr;
    engine::Node* coin = nullptr;
    engine::Node* marks[6] = {};
  };

  void buildPages();
  int currentPage() const;
  DinoInfo* infoOfPage(int page) const;
  // The level of track `type` in `info`, and the same with one more.
  static int levelOf(const DinoInfo* info, int type);
  static void raiseLevel(DinoInfo* info, int type);
  void showTrack(int type, const DinoInfo* info, const MainDinoEntry& entry);

  engine::Node* nodePopUp = nullptr;  // a child
  std::vector<MainDinoEntry> entries;
  engine::ui::PageView* pageView = nullptr;
  engine::Node* coverPanel = nullptr;
  engine::ui::Button* buttonNext = nullptr;
  engine::ui::Button* buttonPrevious = nullptr;
  engine::ui::Text* textName = nullptr;
  engine::ui::Text* textSkill = nullptr;
  engine::Node* spriteSkill = nullptr;
  Track tracks[UPGRADE_TYPE_COUNT];
  int selectedMain = 0;
  int openingMain = 0;
  bool closing = false;
};
