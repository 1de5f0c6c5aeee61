// The money loop played through the real game: a level's end and its reward, the pause
// menu, the upgrades and the purchase of a second dinosaur.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/ui/Button.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Helper.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/LayoutLookup.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/menus/DinoInfoPopUp.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_MainMenu.h"
#include "game/menus/PopUpMessage.h"
#include "game/menus/UpgradePopUp.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/play/harness/GameHarness.h"
#include "game/play/harness/LevelBot.h"
#include "game/play/harness/ScriptedPlay.h"
#include "game/world/MapGame.h"
#include "game/world/MapObject.h"
#include "support/SavedProfile.h"

namespace {

// With STOMPOLIS_GAME_SCREENS_DOCS set (the game_screens target), the screens as the game
// draws them are kept for the documentation.
void keepScreen(GameHarness& game, const char* name) {
  const char* docs = std::getenv("STOMPOLIS_GAME_SCREENS_DOCS");
  if (!docs) return;
  game.setDrawing(true);
  game.step(2);
  EXPECT_TRUE(game.saveScreenshot(std::string(docs) + "/" + name + ".png")) << name;
}

// The menu's play button; the first level's choice of scheme is the classic one.
void playFromMenuClassic(GameHarness& game) {
  playFromMenu(game);
  if (game.getGamePlay()->getSelectController()) {
    ASSERT_TRUE(game.clickNode("Button_4"));
  }
}

std::string textOf(GameHarness& game, const char* name) {
  auto* widget = dynamic_cast<engine::ui::Text*>(game.findNode(name));
  return widget ? widget->getString() : "<none>";
}

// Plays the level to its end with the bot, watching the gold of the last frame of play.
// Drawn only for the documentation (the snapshot of the city needs drawing).
EndGameType playToTheResults(GameHarness& game, float& goldBeforeResults) {
  LevelBot bot(game);
  game.setDrawing(std::getenv("STOMPOLIS_GAME_SCREENS_DOCS") != nullptr);
  for (int frame = 0; frame < 60 * 60 * 5; ++frame) {
    GS_GamePlay* screen = game.getGamePlay();
    if (!screen) break;
    if (screen->getIsResultsShown()) break;
    goldBeforeResults = game.services().profile->getGold();
    bot.playFrame();
  }
  GS_GamePlay* screen = game.getGamePlay();
  EXPECT_TRUE(screen && screen->getIsResultsShown());
  return screen && screen->getLevel() ? screen->getLevel()->getEndGameType() : END_NONE;
}

// From a first start, the first level played and won by the bot, to its results.
float winTheFirstLevel(GameHarness& game) {
  reachMenu(game);
  playFromMenuClassic(game);
  float goldBefore = 0;
  EXPECT_EQ(playToTheResults(game, goldBefore), END_WIN);
  return goldBefore;
}

// From a first start, the first level lost at once, to its results with their buttons risen.
bool loseTheFirstLevel(GameHarness& game) {
  reachMenu(game);
  playFromMenuClassic(game);
  game.getLevel()->setEndGameType(END_LOSE);
  if (game.stepUntil([&] { return game.getGamePlay()->getIsResultsShown(); }, 10) < 0) return false;
  game.step(30);
  return true;
}

TEST(ScriptedMoneyLoopTest, AWonFirstLevelPaysItsRewardSavesItAndLeadsToTheSecond) {
  GameHarness game;
  const float goldBefore = winTheFirstLevel(game);
  ASSERT_TRUE(game.getGamePlay()->getIsResultsShown());
  Dino* dino = game.getDino();
  const int earned = 150 + 2 * dino->getNumberHumanKilled() + 5 * dino->getNumberVehicleKilled() +
                     7 * dino->getNumberBuildingKilled();
  EXPECT_EQ(textOf(game, "Text_Reward_Total"), "150");
  EXPECT_EQ(textOf(game, "Text_Result"), game.services().texts->getText("result_won"));
  EXPECT_EQ(textOf(game, "Text_Total_Total"), std::to_string(earned));
  const float gold = game.services().profile->getGold();
  EXPECT_EQ(gold, goldBefore + static_cast<float>(earned));
  EXPECT_EQ(savedProfileValue("gold", -1).asInt(), static_cast<int>(gold))
      << "saved at once";
  EXPECT_FALSE(game.services().profile->getLevelStorages()[1]->getLock());
  game.step(30);  // the next button rises
  keepScreen(game, "EndGameScene_Won");

  ASSERT_TRUE(game.clickNode("Button_Next"));
  EXPECT_TRUE(game.findNode("Panel_Menu")->isVisible());
  ASSERT_TRUE(game.clickNode("Button_NextLevel"));
  // The dinosaur selection, then play: the second level.
  playFromDinoSelect(game);
  EXPECT_EQ(game.getGamePlay()->getLevelIndex(), 1);
  EXPECT_EQ(game.getLevel()->getLevelFile(), "level/level2.plist");
}

TEST(ScriptedMoneyLoopTest, PausedTheCityStandsStillAndTheSwitchesStick) {
  GameHarness game;
  reachMenu(game);
  playFromMenuClassic(game);
  LevelBot bot(game);
  for (int frame = 0; frame < 60 * 8; ++frame) bot.playFrame();

  game.pressKey(SDLK_ESCAPE);
  GS_GamePlay* screen = game.getGamePlay();
  ASSERT_TRUE(screen->getIsPaused());
  Dino* dino = game.getDino();
  const engine::Vec2 dinoAt = dino->getPosition();
  std::vector<std::pair<MapObject*, engine::Vec2>> units;
  for (MapObject* unit : game.getMap()->getMapObjects()) units.emplace_back(unit, unit->getPosition());
  ASSERT_FALSE(units.empty());
  game.step(120);
  EXPECT_EQ(dino->getPosition(), dinoAt);
  for (const auto& [unit, at] : units) EXPECT_EQ(unit->getPosition(), at);
  keepScreen(game, "PauseScene_Play");

  // Sound off, and the modern scheme: the display's buttons change at once.
  ASSERT_TRUE(game.clickNode("Button_Sound"));
  ASSERT_TRUE(game.clickNode("Button_Control_Modern"));
  EXPECT_FALSE(game.findNode("Button_Jump")->isVisible());
  EXPECT_FALSE(game.findNode("Button_Bite")->isVisible());
  game.pressKey(SDLK_ESCAPE);
  EXPECT_FALSE(screen->getIsPaused());
  for (int frame = 0; frame < 60; ++frame) bot.playFrame();
  EXPECT_NE(dino->getPosition(), dinoAt) << "play goes on";

  // A city that cannot be won can be left: quit leads back to the level selection.
  game.pressKey(SDLK_ESCAPE);
  ASSERT_TRUE(game.clickNode("Button_Quit"));
  ASSERT_GT(game.stepUntil([&] { return game.getScreenAs<GS_ChooseLevel>() != nullptr; }, 10), 0);

  // What the next start of the game reads back.
  engine::Director::getInstance()->resetUserDefault();
  EXPECT_FALSE(savedProfileValue("player_sound", true).asBool());
  EXPECT_EQ(savedProfileValue("control_type", -1).asInt(), CONTROL_MODERN);
}

TEST(ScriptedMoneyLoopTest, UpgradesAndASecondDinosaurBoughtAndPlayed) {
  GameHarness game;
  winTheFirstLevel(game);
  ASSERT_TRUE(game.getGamePlay()->getIsResultsShown());
  game.step(30);
  ASSERT_TRUE(game.clickNode("Button_Next"));
  ASSERT_TRUE(game.clickNode("Button_Upgrade"));
  ASSERT_GT(game.stepUntil([&] { return game.getPopUpAs<UpgradePopUp>() != nullptr; }, 10), 0);
  game.step(2);
  UpgradePopUp* popUp = game.getPopUpAs<UpgradePopUp>();

  // A speed level for the table's price in gold; its first mark fills.
  PlayerInfo* player = game.services().profile.get();
  const float gold = player->getGold();
  const int price = game.services().catalogue->getValueUpgradeInfo(UPGRADE_SPEED, "Prices", 1).asInt();
  ASSERT_GE(gold, static_cast<float>(price));
  engine::Node* speedRow = engine::ui::Helper::seekNodeByName(popUp, "Panel_Speed");
  engine::Node* buySpeed = engine::ui::Helper::seekNodeByName(speedRow, "Button_Upgrade");
  game.click(GameHarness::centreOf(buySpeed));
  EXPECT_EQ(player->getGold(), gold - static_cast<float>(price));
  EXPECT_EQ(player->getDinoInfo(MAIN_TREX)->getSpeed(), 1);
  auto* mark =
      dynamic_cast<engine::Sprite*>(engine::ui::Helper::seekNodeByName(speedRow, "gui_upgrade_fill_1"));
  EXPECT_EQ(mark->getSpriteFrame()->getTexture(),
            engine::Director::getInstance()
                ->getSpriteFrameCache()
                ->getSpriteFrameByName("gui/UpgradePopup/gui_upgrade_fill.png")
                ->getTexture());
  keepScreen(game, "UpgradePopup_Play");

  // The Giganotosaurus: with the first start's 10 diamonds it is not enough.
  engine::Node* next = engine::ui::Helper::seekNodeByName(popUp, "Button_Next");
  game.click(GameHarness::centreOf(next));
  game.step(30);
  ASSERT_EQ(popUp->getPageView()->getCurrentPageIndex(), MAIN_GIGANOTO);
  engine::Node* offer = popUp->getPageView()->getItem(MAIN_GIGANOTO)->getChildByTag(UpgradePopUp::kOfferTag);
  ASSERT_NE(offer, nullptr);
  engine::Node* buy = nullptr;
  for (engine::Node* child : offer->getChildren()) {
    if (dynamic_cast<engine::ui::Widget*>(child) && !dynamic_cast<engine::ui::Text*>(child)) buy = child;
  }
  ASSERT_NE(buy, nullptr);
  game.click(GameHarness::centreOf(buy));
  PopUpMessage* message = game.getPopUpAs<PopUpMessage>();
  ASSERT_NE(message, nullptr);
  keepScreen(game, "LayerMessage_Play");
  ASSERT_TRUE(game.clickNode("Button_ok"));
  EXPECT_FALSE(popUp->getCoverPanel()->isVisible());

  // With 100 diamonds: the confirmation, then the purchase.
  player->setDiamond(100);
  player->saveMoney();
  game.click(GameHarness::centreOf(buy));
  ASSERT_NE(game.getPopUpAs<DinoInfoPopUp>(), nullptr);
  ASSERT_TRUE(game.clickNode("Button_OK"));
  game.step(30);
  EXPECT_EQ(player->getDiamond(), 100 - popUp->getEntries()[MAIN_GIGANOTO].price);
  EXPECT_EQ(popUp->getSelectedMain(), MAIN_GIGANOTO);
  ASSERT_TRUE(game.clickNode("Button_1"));
  game.step(30);
  EXPECT_EQ(player->getSelectedMain(), MAIN_GIGANOTO);

  // Played: its pack is loaded, the level's dinosaur and its skill are its own.
  playFromDinoSelect(game);
  EXPECT_NE(game.services().animations->getAnimate("giganoto_walk"), nullptr);
  EXPECT_EQ(player->getMainDinoName(), "giganoto");
  auto* skillPicture = dynamic_cast<engine::Sprite*>(game.findNode("Sprite_Skill"));
  ASSERT_NE(skillPicture, nullptr);
  engine::Sprite* giganotoSkill = createPicture("gui/skill_giganoto.png");
  ASSERT_NE(giganotoSkill, nullptr);
  EXPECT_EQ(skillPicture->getTexture(), giganotoSkill->getTexture());
  EXPECT_EQ(skillPicture->getTextureRect(), giganotoSkill->getTextureRect());
  LevelBot bot(game);
  for (int frame = 0; frame < 60; ++frame) bot.playFrame();
  EXPECT_NE(game.getDino()->getSprite()->getNumberOfRunningActions(), 0u);
}

TEST(ScriptedMoneyLoopTest, ALostLevelShowsItsResultsWithoutTheNextLevel) {
  GameHarness game;
  reachMenu(game);
  playFromMenuClassic(game);
  game.getLevel()->setEndGameType(END_LOSE);
  ASSERT_GT(game.stepUntil([&] { return game.getGamePlay()->getIsResultsShown(); }, 10), 0);
  EXPECT_EQ(textOf(game, "Text_Reward_Total"), "0");
  EXPECT_EQ(textOf(game, "Text_Result"), game.services().texts->getText("result_lost"));
  game.step(30);
  keepScreen(game, "EndGameScene_Lost");
  ASSERT_TRUE(game.clickNode("Button_Next"));
  EXPECT_FALSE(game.findNode("Button_NextLevel")->isVisible());
  EXPECT_EQ(textOf(game, "Text_Result"), game.services().texts->getText("result_lost"))
      << "the headline stays over the menu";
  keepScreen(game, "EndGameScene_Menu");
}

// The framed picture's share button, its caption and the desktop's notice of where the
// picture went keep clear of one another.
TEST(ScriptedMoneyLoopTest, TheSharedPicturesNoticeKeepsClearOfTheShareButton) {
  GameHarness game;
  ASSERT_TRUE(loseTheFirstLevel(game));
  ASSERT_TRUE(game.clickNode("Button_Share"));
  game.step(2);
  engine::Node* notice = game.getRunningScene()->getChildByName("hostNotice");
  ASSERT_NE(notice, nullptr);
  // Where a node's own rectangle lies on the screen, turned as it is.
  auto onScreen = [](engine::Node* node) {
    const engine::Size size = node->getContentSize();
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0),
                                      engine::Vec2(0, size.height), engine::Vec2(size.width, size.height)}) {
      const engine::Vec2 at = node->convertToWorldSpace(corner);
      minX = std::min(minX, at.x);
      minY = std::min(minY, at.y);
      maxX = std::max(maxX, at.x);
      maxY = std::max(maxY, at.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
  };
  const engine::Rect noticeBox = onScreen(notice);
  for (const char* name : {"Button_Share", "photoCaption"}) {
    engine::Node* node = game.findNode(name);
    ASSERT_NE(node, nullptr) << name;
    EXPECT_FALSE(onScreen(node).intersectsRect(noticeBox)) << name;
  }
}

// "Upgrade" opens the upgrades, "Menu" the city map, each with one click heard.
TEST(ScriptedMoneyLoopTest, TheResultsMenuButtonsGoWhereTheirLabelsSayWithOneClick) {
  struct Case {
    const char* button;
    bool upgrades;  // else the city map
  };
  for (const Case& c : {Case{"Button_Upgrade", true}, Case{"Button_Menu", false}}) {
    SCOPED_TRACE(c.button);
    GameHarness game;
    ASSERT_TRUE(loseTheFirstLevel(game));
    ASSERT_TRUE(game.clickNode("Button_Next"));
    game.step(2);
    int clicks = 0;
    game.services().sounds->setEffectListener([&clicks](const std::string& name) { clicks += name == "click"; });
    ASSERT_TRUE(game.clickNode(c.button));
    game.step(60);
    game.services().sounds->setEffectListener(nullptr);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(game.getPopUpAs<UpgradePopUp>() != nullptr, c.upgrades);
    EXPECT_EQ(game.getScreenAs<GS_ChooseLevel>() != nullptr, !c.upgrades);
  }
}

// The shipped upgrade table as the balance sheet prices it: reaching each level of each
// track costs exactly its price in gold, and a coin less buys nothing.
TEST(ScriptedMoneyLoopTest, EveryUpgradeLevelCostsItsPriceInGold) {
  struct Track {
    const char* row;
    int prices[6];
  };
  const Track tracks[] = {{"Panel_Power", {100, 250, 450, 700, 1000, 1400}},
                          {"Panel_HealthPoint", {100, 250, 450, 700, 1000, 1400}},
                          {"Panel_Speed", {120, 280, 500, 750, 1050, 1450}},
                          {"Panel_JumpPower", {80, 200, 380, 600, 850, 1200}},
                          {"Panel_Skill", {150, 320, 550, 850, 1200, 1600}}};
  GameHarness game;
  reachMenu(game);
  PlayerInfo* player = PlayerInfo::getInstance();
  // The Gigantoraptor goes to the sixth level on every track.
  player->getDinoInfo(MAIN_GIGANTORAPTOR)->setOwned(true);
  player->setSelectedMain(MAIN_GIGANTORAPTOR);
  UpgradePopUp* popUp = UpgradePopUp::create(game.services());
  engine::Director::getInstance()->getRunningScene()->addChild(popUp);
  game.step(2);
  for (int type = 0; type < UPGRADE_TYPE_COUNT; ++type) {
    const Track& track = tracks[type];
    engine::Node* row = engine::ui::Helper::seekNodeByName(popUp, track.row);
    ASSERT_NE(row, nullptr) << track.row;
    auto* buy = dynamic_cast<engine::ui::Widget*>(engine::ui::Helper::seekNodeByName(row, "Button_Upgrade"));
    ASSERT_NE(buy, nullptr) << track.row;
    for (int level = 1; level <= 6; ++level) {
      const int price = track.prices[level - 1];
      player->setGold(static_cast<float>(price - 1));
      popUp->buttonUpgradeTouch(buy, engine::ui::Widget::TouchEventType::ENDED);
      EXPECT_EQ(player->getGold(), static_cast<float>(price - 1)) << track.row << " " << level << ": too little";
      player->setGold(static_cast<float>(price));
      popUp->buttonUpgradeTouch(buy, engine::ui::Widget::TouchEventType::ENDED);
      EXPECT_EQ(player->getGold(), 0) << track.row << " level " << level << " costs " << price;
    }
  }
}

// The shipped main dinosaurs as the balance sheet prices them: each costs exactly its price
// in diamonds, and a diamond less only brings the message.
TEST(ScriptedMoneyLoopTest, EveryMainDinosaurCostsItsPriceInDiamonds) {
  const int prices[MAIN_DINO_COUNT] = {0, 60, 90, 120, 160, 200};
  GameHarness game;
  reachMenu(game);
  PlayerInfo* player = PlayerInfo::getInstance();
  UpgradePopUp* popUp = UpgradePopUp::create(game.services());
  engine::Director::getInstance()->getRunningScene()->addChild(popUp);
  game.step(2);
  for (int type = MAIN_GIGANOTO; type < MAIN_DINO_COUNT; ++type) {
    SCOPED_TRACE(getMainDinoNameString(type));
    engine::Node* offer = popUp->getPageView()->getItem(type)->getChildByTag(UpgradePopUp::kOfferTag);
    ASSERT_NE(offer, nullptr);
    engine::Node* buy = nullptr;
    for (engine::Node* child : offer->getChildren()) {
      if (dynamic_cast<engine::ui::Button*>(child)) buy = child;
    }
    ASSERT_NE(buy, nullptr);
    // Stored, as every change of the diamonds is: a purchase takes them from the stored count.
    player->setDiamond(static_cast<float>(prices[type] - 1));
    player->saveMoney();
    popUp->onClickBuyDino(buy);
    EXPECT_EQ(game.getPopUpAs<DinoInfoPopUp>(), nullptr) << "one diamond short";
    ASSERT_NE(game.getPopUpAs<PopUpMessage>(), nullptr);
    ASSERT_TRUE(game.clickNode("Button_ok"));
    game.step(30);
    player->setDiamond(static_cast<float>(prices[type]));
    player->saveMoney();
    popUp->onClickBuyDino(buy);
    ASSERT_NE(game.getPopUpAs<DinoInfoPopUp>(), nullptr);
    ASSERT_TRUE(game.clickNode("Button_OK"));
    game.step(30);
    EXPECT_TRUE(player->getDinoInfo(type)->getOwned());
    EXPECT_EQ(player->getDiamond(), 0) << "costs " << prices[type];
  }
}

}  // namespace
