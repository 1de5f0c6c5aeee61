#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "game/app/GameSession.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "support/EngineFixture.h"
#include "support/TemporaryContent.h"

namespace popuptest {

// The game's own layout of a pop-up, as shipped.
inline std::string shippedLayout(const std::string& name) {
  // A file that cannot be opened gives an empty string and no error here, so a wrong name shows
  // itself later, when the layout is used.
  std::ifstream file(std::string(STOMPOLIS_ASSETS_DIR) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Three main dinosaurs: the trex (owned, speed up to 3), a giganoto for 60 diamonds and a
// spino for 90; each with an animation of its own.
inline const char* kMainDinoList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>listDino</key><array>
<dict><key>name</key><string>T-Rex</string><key>price</key><integer>0</integer>
 <key>power</key><integer>6</integer><key>hp</key><integer>5</integer><key>speed</key><integer>3</integer>
 <key>jump</key><integer>4</integer><key>skill</key><integer>5</integer>
 <key>animation</key><string>main_dino_trex</string><key>anchorX</key><real>0.5</real><key>anchorY</key><real>0.5</real>
 <key>skillname</key><string>Rampage Charge</string><key>skillsprite</key><string>skill_trex.png</string></dict>
<dict><key>name</key><string>Giganotosaurus</string><key>price</key><integer>60</integer>
 <key>power</key><integer>6</integer><key>hp</key><integer>6</integer><key>speed</key><integer>4</integer>
 <key>jump</key><integer>4</integer><key>skill</key><integer>5</integer>
 <key>animation</key><string>main_dino_giganoto</string><key>anchorX</key><real>0.5</real><key>anchorY</key><real>0.4</real>
 <key>skillname</key><string>Meteor Shower</string><key>skillsprite</key><string>skill_giganoto.png</string></dict>
<dict><key>name</key><string>Spinosaurus</string><key>price</key><integer>90</integer>
 <key>power</key><integer>6</integer><key>hp</key><integer>6</integer><key>speed</key><integer>6</integer>
 <key>jump</key><integer>4</integer><key>skill</key><integer>5</integer>
 <key>animation</key><string>main_dino_spino</string><key>anchorX</key><real>0.5</real><key>anchorY</key><real>0.5</real>
 <key>skillname</key><string>Tail Storm</string><key>skillsprite</key><string>skill_spino.png</string></dict>
</array></dict></plist>)";

// Speed costs 100, 250 and 500 gold for levels 1 to 3; every other level 10.
inline std::string upgradeTable() {
  // Writes one entry per upgrade type in the order of the enum, so an entry's place in the list is
  // its type. Each has a default of 50 and six values, 60 for level 1 up to 110 for level 6.
  std::string rows;
  for (int type = 0; type < UPGRADE_TYPE_COUNT; ++type) {
    const bool speed = type == UPGRADE_SPEED;
    rows += "<dict><key>DefaultValue</key><integer>50</integer><key>Values</key><array>";
    for (int level = 1; level <= 6; ++level)
      rows += "<integer>" + std::to_string(50 + 10 * level) + "</integer>";
    rows += "</array><key>Prices</key><array>";
    // The index is the level already reached: a dinosaur at speed 2 pays prices[2], 500, for its
    // third level.
    const int prices[] = {100, 250, 500, 800, 1000, 1500};
    for (int level = 0; level < 6; ++level)
      rows += "<integer>" + std::to_string(speed ? prices[level] : 10) + "</integer>";
    rows += "</array></dict>";
  }
  return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>listUpgradeInfo</key><array>)" +
         rows + "</array></dict></plist>";
}

// An animation pack of one animation, `name`, over the frame "test_frame.png".
inline std::string packWith(const std::string& name) {
  // The pack names no sheet, so its frame has to be in the frame cache already when the pack is
  // loaded; SetUp() registers test_frame.png first for that reason.
  return "<pack><sheets></sheets><animations><animation><name>" + name +
         "</name><delay>0.1</delay><spriteFrame>test_frame.png</spriteFrame>"
         "<spriteFrame>test_frame.png</spriteFrame></animation></animations></pack>";
}

// The engine on the null device with the game's interface pictures, the shipped layouts of the menus'
// pop-ups, the test's dinosaur list and upgrade table, English texts and a fresh profile in the test's
// folder.
class PopUpFixture : public EngineFixture {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EngineFixture::SetUp();
    content.emplace(*engine::Director::getInstance()->getFileUtils());
    session.emplace();
    engine::Director::getInstance()->getFileUtils()->setWritablePath(content->getFolder());
    // The game's pictures and font, so that the pop-ups have their true sizes.
    engine::Director::getInstance()->getFileUtils()->addSearchPath(STOMPOLIS_CONTENT_DIR);
    engine::Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithFile("gui/interface.plist");
    for (const char* layout : {"LayerMessage.csb", "UpgradePopup.csb", "DinoInfoPopup.csb"})
      content->write(layout, shippedLayout(layout));
    content->write("listMainDino.plist", kMainDinoList);
    content->write("listUpgradeInfo.plist", upgradeTable());
    content->write("localize/en.plist", R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
      <key>not_enough</key><string>Not enough diamonds</string><key>buy</key><string>BUY</string>
      <key>buy_dinosaurs</key><string>Buy a dinosaur</string><key>speed</key><string>Speed</string>
      <key>upgrade_power</key><string>Upgrades</string>
      <key>skillname_trex</key><string>Rampage Charge</string></dict></plist>)");
    services().texts->loadLanguage(LANG_EN);
    registerFrame("test_frame.png", 255);
    registerFrame("gui/UpgradePopup/gui_upgrade_fill.png", 200);
    registerFrame("gui/UpgradePopup/gui_upgrade_empty.png", 100);
    for (const char* name : {"main_dino_trex", "main_dino_giganoto", "main_dino_spino"}) {
      content->write(std::string("dino/") + name + ".xml", packWith(name));
      services().animations->loadAnimations((std::string("dino/") + name + ".xml").c_str());
    }
    PlayerInfo* player = services().profile.get();
    player->setIsSound(false);
    player->getDinoInfo(MAIN_TREX)->setOwned(true);
    player->setSelectedMain(MAIN_TREX);
  }

  void TearDown() override {
    // The case's session ends first, while its folder is still there.
    session.reset();
    EngineFixture::TearDown();
    content.reset();
    engine::Director::purgeDirector();
  }

  // A frame of its own texture, so that tests can tell frames apart by their texture.
  void registerFrame(const std::string& name, std::uint8_t shade) {
    const std::vector<std::uint8_t> pixels(8 * 8 * 4, shade);
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(pixels.data(), 8, 8);
    engine::Director::getInstance()->getSpriteFrameCache()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 8)), name);
  }
  engine::Texture2D* frameTexture(const std::string& name) {
    return engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(name)->getTexture();
  }

  // Gold and diamonds, in memory and stored.
  void setMoney(int gold, int diamonds) {
    PlayerInfo* player = services().profile.get();
    player->setGold(static_cast<float>(gold));
    player->setDiamond(static_cast<float>(diamonds));
    player->saveMoney();
  }

  // The running scene (one for the whole test).
  engine::Scene* currentScene() {
    // The first call starts a scene and later calls return it, so boxes opened one after another
    // are children of the same scene.
    engine::Scene* running = director->getRunningScene();
    return running ? running : runScene();
  }

  // Searches below root as well as its direct children. The result is null when no node has the
  // name, which tests also use to show that a box is gone.
  static engine::Node* find(engine::Node* root, const std::string& name) {
    return engine::ui::Helper::seekNodeByName(root, name);
  }
  // A touch that begins and ends on the middle of the node.
  void tap(engine::Node* node, int id = 3) {
    // A failed ASSERT leaves this helper but not the test that called it, so the test runs on
    // without the tap.
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    // Both halves use one point and one id, so the touch ends on the node where it began. A test
    // can pass another id to make a second tap a separate touch.
    director->getEventDispatcher()->handleTouchBegan(id, at);
    director->getEventDispatcher()->handleTouchEnded(id, at);
  }
  // One frame at 60 per second; step(kDt, 30) therefore plays half a second, the time these tests
  // give a page turn or a slide.
  static constexpr float kDt = 1.0f / 60;

  const Services& services() const { return session->services(); }

  std::optional<TemporaryContent> content;
  std::optional<GameSession> session;
};

}  // namespace popuptest
