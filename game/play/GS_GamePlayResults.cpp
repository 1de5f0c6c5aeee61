// The end of a level: the results sheet with the reward, then the way on — restart, the
// next level, the upgrades or the level selection.

#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/Helpers.h"
#include "game/core/LayoutLookup.h"
#include "game/core/LayoutResize.h"
#include "game/core/ScreenNavigator.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/play/LevelReward.h"
#include "game/play/Tutorial.h"
#include "game/world/MyCamera.h"

namespace {

constexpr const char* kEndGameFile = "EndGameScene.csb";
constexpr int kEndGameDepth = 30;
// The next button comes up from below the screen.
constexpr float kNextButtonDrop = 800;
constexpr float kNextButtonRise = 0.3f;
// The headline: gold for a win, red for a loss.
const engine::Color4B kWonColour(255, 216, 74, 255);
const engine::Color4B kLostColour(255, 96, 72, 255);

using engine::ui::Widget;

// Button listeners are also called for BEGAN, MOVED and CANCELED; testing for ENDED makes a
// handler act once per completed press.
bool ended(Widget::TouchEventType type) { return type == Widget::TouchEventType::ENDED; }

void playClick(const Services& services) { services.sounds->playEffect("click"); }

// "3 × 2 =": the count times the gold each unit pays.
std::string countTimes(int count, int each) {
  char text[48];
  std::snprintf(text, sizeof text, "%d \u00d7 %d =", count, each);
  return text;
}

// A text that the lookup does not find is skipped, so the rest of the sheet is still filled in.
void setText(engine::Node* root, const char* name, const std::string& value) {
  if (auto* text = findInLayout<engine::ui::Text>(root, name, kEndGameFile)) text->setString(value);
}

int recordCount(const Services& services) {
  return static_cast<int>(services.profile->getLevelStorages().size());
}

// The list of levels closes with a placeholder city that cannot be played, so a win
// moves on only to a level before it.
bool hasPlayableLevelAfter(const Services& services, int index) {
  return index + 1 < recordCount(services) - 1;
}

}  // namespace

void GS_GamePlay::loadEndGameLayer() {
  GameData* data = services.catalogue.get();
  PlayerInfo* player = services.profile.get();
  const Dino* dino = level->getDino();
  LevelOutcome outcome;
  outcome.outcome = level->getEndGameType();
  outcome.endless = data->getIsEndlessGame();
  outcome.citiesCleared = data->getNEndlessCity();
  const engine::Vector<LevelInfo*> levels = data->getLevelInfos();
  const int played = data->getLevelIndex();
  if (played >= 0 && played < static_cast<int>(levels.size()))
    outcome.catalogueReward = levels[static_cast<std::size_t>(played)]->getReward();
  outcome.humans = dino->getNumberHumanKilled();
  outcome.vehicles = dino->getNumberVehicleKilled();
  outcome.buildings = dino->getNumberBuildingKilled();
  const LevelReward reward = computeLevelReward(outcome);
  // The reward is paid even if the sheet cannot be shown.
  player->setGold(player->getGold() + static_cast<float>(reward.total()));

  // Without its next button the sheet would hold the player for ever.
  endGameLayer = engine::ui::LayoutReader::createNode(kEndGameFile);
  if (!engine::ui::Helper::seekNodeByName(endGameLayer, "Button_Next")) endGameLayer = nullptr;
  if (endGameLayer) {
    interfaceLayer->addChild(endGameLayer, kEndGameDepth, "endGameLayer");
    // The sheet has its own gold and diamond counters where the display keeps its own,
    // and the lessons are over.
    if (hud) hud->setVisible(false);
    if (tutorial && tutorial->getLayer()) tutorial->getLayer()->setVisible(false);
    showReward(reward);
    showScreenShot();
    resize(endGameLayer);
  } else {
    engine::logError("CONTENT", "%s: the results cannot be built; back to the menu", kEndGameFile);
  }

  restartLevelIndex = played;
  if (!outcome.endless && outcome.outcome == END_WIN && hasPlayableLevelAfter(services, played))
    selectLevel(services, played + 1);
  player->saveGame();
  if (!endGameLayer) leaveLevel();
}

void GS_GamePlay::showReward(const LevelReward& reward) {
  engine::Node* sheet = findInLayout(endGameLayer, "Panel_Record", kEndGameFile);
  LanguageManager* texts = services.texts.get();
  const bool won = level && level->getEndGameType() == END_WIN;
  const struct {
    const char* title;
    const char* key;
    const char* count;
    const char* total;
    int units;
    int each;
    int sum;
  } rows[] = {
      {"Text_Human_Title", "human", "Text_Human_Number", "Text_Human_Total", reward.humans,
       LevelReward::kPerHuman, reward.humanTotal()},
      {"Text_Vehicle_Title", "vehicle", "Text_Vehicle_Number", "Text_Vehicle_Total", reward.vehicles,
       LevelReward::kPerVehicle, reward.vehicleTotal()},
      {"Text_Building_Title", "building", "Text_Building_Number", "Text_Building_Total", reward.buildings,
       LevelReward::kPerBuilding, reward.buildingTotal()},
  };
  for (const auto& row : rows) {
    setText(sheet, row.title, texts->getText(row.key));
    setText(sheet, row.count, countTimes(row.units, row.each));
    setText(sheet, row.total, texts->formatNumber(row.sum));
  }
  setText(sheet, "Text_Reward_Title", texts->getText("reward"));
  setText(sheet, "Text_Reward_Total", texts->formatNumber(reward.reward));
  setText(sheet, "Text_Total_Title", texts->getText("total"));
  setText(sheet, "Text_Total_Total", texts->formatNumber(reward.total()));
  // The sheet and the menu after it look alike whatever happened: the headline says it.
  if (auto* headline = findInLayout<engine::ui::Text>(endGameLayer, "Text_Result", kEndGameFile)) {
    headline->setString(texts->getText(won ? "result_won" : "result_lost"));
    headline->setTextColor(won ? kWonColour : kLostColour);
  }

  PlayerInfo* player = services.profile.get();
  setText(endGameLayer, "Text_Coin", texts->formatNumber(static_cast<long>(player->getGold())));
  setText(endGameLayer, "Text_Diamond", texts->formatNumber(static_cast<long>(player->getDiamond())));

  if (auto* next = findInLayout<engine::ui::Button>(sheet, "Button_Next", kEndGameFile)) {
    next->setTitleText(texts->getText("next"));
    next->addTouchEventListener(
        [this](engine::Ref* sender, Widget::TouchEventType type) { buttonNextTouch(sender, type); });
    const engine::Vec2 place = next->getPosition();
    next->setPosition(place - engine::Vec2(0, kNextButtonDrop));
    next->runAction(engine::MoveTo::create(kNextButtonRise, place));
  }
}

void GS_GamePlay::buttonNextTouch(engine::Ref*, Widget::TouchEventType type) {
  if (!ended(type) || !endGameLayer) return;
  if (services.catalogue->getIsEndlessGame()) {
    discardLevel();
    services.navigator.open(SCREEN_CHOOSE_LEVEL);
    return;
  }
  playClick(services);
  showResultsMenu();
  discardLevel();
}

void GS_GamePlay::showResultsMenu() {
  LanguageManager* texts = services.texts.get();
  engine::Node* menu = findInLayout(endGameLayer, "Panel_Menu", kEndGameFile);
  const struct {
    const char* name;
    const char* title;
    void (GS_GamePlay::*handler)(engine::Ref*, Widget::TouchEventType);
  } buttons[] = {{"Button_Restart", "restart", &GS_GamePlay::buttonRestartTouch},
                 {"Button_Upgrade", "upgrade", &GS_GamePlay::buttonUpgradeTouch},
                 {"Button_Menu", "menu", &GS_GamePlay::buttonMenuTouch},
                 {"Button_NextLevel", "next_level", &GS_GamePlay::buttonNextLevelTouch}};
  for (const auto& entry : buttons) {
    auto* button = findInLayout<engine::ui::Button>(menu, entry.name, kEndGameFile);
    if (!button) continue;
    button->setTitleText(texts->getText(entry.title));
    auto handler = entry.handler;
    button->addTouchEventListener([this, handler](engine::Ref* sender, Widget::TouchEventType type) {
      (this->*handler)(sender, type);
    });
  }
  if (engine::Node* sheet = findInLayout(endGameLayer, "Panel_Record", kEndGameFile))
    sheet->setVisible(false);
  if (menu) menu->setVisible(true);
  buttonNextLevel = findInLayout<engine::ui::Button>(menu, "Button_NextLevel", kEndGameFile);
  // A lost level has no next one to go on to.
  if (buttonNextLevel && level && level->getEndGameType() == END_LOSE) buttonNextLevel->setVisible(false);
}

void GS_GamePlay::buttonRestartTouch(engine::Ref*, Widget::TouchEventType type) {
  if (!ended(type)) return;
  playClick(services);
  selectLevel(services, restartLevelIndex);
  if (endGameLayer) endGameLayer->setVisible(false);
  resetGame();
  // The display comes back in the next frame.
  startTimer = 0.5f;
}

// Each button goes where its label says: "Upgrade" to the upgrades (over the dinosaur
// selection), "Menu" to the city map.
void GS_GamePlay::buttonUpgradeTouch(engine::Ref* sender, Widget::TouchEventType type) {
  if (!ended(type)) return;
  if (auto* button = dynamic_cast<Widget*>(sender)) button->setEnabled(false);
  playClick(services);
  services.navigator.open(SCREEN_DINO_SELECT, DINO_SELECT_WITH_UPGRADES);
}

void GS_GamePlay::buttonMenuTouch(engine::Ref* sender, Widget::TouchEventType type) {
  if (!ended(type)) return;
  if (auto* button = dynamic_cast<Widget*>(sender)) button->setEnabled(false);
  playClick(services);
  services.navigator.open(SCREEN_CHOOSE_LEVEL);
}

void GS_GamePlay::buttonNextLevelTouch(engine::Ref* sender, Widget::TouchEventType type) {
  if (!ended(type)) return;
  if (auto* button = dynamic_cast<Widget*>(sender)) button->setEnabled(false);
  playClick(services);
  // A win has moved the index on to the next level already; where there is none to play
  // (the last city, or a loss) the map is the way on.
  if (services.catalogue->getLevelIndex() != restartLevelIndex) {
    services.navigator.open(SCREEN_DINO_SELECT);
  } else {
    services.navigator.open(SCREEN_CHOOSE_LEVEL);
  }
}
