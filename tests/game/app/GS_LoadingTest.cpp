#include "game/app/GS_Loading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/DeviceInfo.h"
#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "engine/io/UserDefault.h"
#include "engine/render/GLProgramCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/app/AndroidPlatformHelper.h"
#include "game/app/ScreenBuilders.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/Singleton.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/GS_MainMenu.h"
#include "support/EngineFixture.h"
#include "support/TemporaryContent.h"

namespace {

const char* const kMainDinos[] = {"trex", "giganoto", "spino", "acrocantho", "yutyrannus", "gigantoraptor"};

std::string plist(const std::string& body) { return "<plist version=\"1.0\">" + body + "</plist>"; }

// A catalogue of three levels, the upgrade table, two languages and one pack per main
// dinosaur (each registering "<name>_idle"); everything else the loading opens is missing,
// which it logs and goes on.
class GS_LoadingTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    content.emplace(*engine::Director::getInstance()->getFileUtils());
    std::string levels;
    for (int id : {1, 2, 3}) {
      levels += "<dict><key>id</key><integer>" + std::to_string(id) +
                "</integer><key>mapUrl</key><string>a.plist</string><key>name</key><string>L</string>"
                "<key>gameMode</key><integer>0</integer><key>Reward</key><integer>100</integer></dict>";
    }
    content->write("level/levelinfo.plist",
                   plist("<dict><key>levels</key><array>" + levels + "</array></dict>"));
    std::string rows;
    for (int row = 0; row < 5; ++row) {
      rows +=
          "<dict><key>DefaultValue</key><integer>10</integer><key>Values</key><array><integer>12</integer>"
          "</array><key>Prices</key><array><integer>100</integer></array></dict>";
    }
    content->write("listUpgradeInfo.plist",
                   plist("<dict><key>listUpgradeInfo</key><array>" + rows + "</array></dict>"));
    content->write("localize/en.plist", plist("<dict><key>play</key><string>Play</string></dict>"));
    content->write("localize/ru.plist", plist("<dict><key>play</key><string>Играть</string></dict>"));
    // The menu that follows, with the two buttons it wires.
    content->write(
        "MainMenuScene.csb",
        "<UILayout version=\"1\"><Node name=\"MainMenuScene\" size=\"1280,720\">"
        "<Button name=\"Button_Play\" size=\"300,90\"/><Button name=\"Button_Option\" size=\"300,90\"/>"
        "</Node></UILayout>");

    std::string frames;
    for (int i = 0; i < 6; ++i) {
      frames += std::string("<key>") + kMainDinos[i] + "_idle_1.png</key><dict><key>frame</key><string>{{" +
                std::to_string(i * 10) +
                ",0},{10,10}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                "<key>sourceSize</key><string>{10,10}</string></dict>";
    }
    content->write("dino/dinos.plist",
                   plist("<dict><key>frames</key><dict>" + frames +
                         "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                         "<key>textureFileName</key><string>dinos.png</string><key>size</key><string>{60,10}"
                         "</string></dict></dict>"));
    content->writePng("dino/dinos.png", 60, 10);
    for (const char* name : kMainDinos) {
      content->write(
          std::string("dino/dino_") + name + ".xml",
          std::string("<pack><sheets><sheet>dinos.plist</sheet></sheets><animations><animation><name>") +
              name + "_idle</name><delay>0.1</delay><spriteFrame>" + name +
              "_idle_1.png</spriteFrame></animation></animations></pack>");
    }
    engine::Director::getInstance()->getFileUtils()->setWritablePath(saves.path());
    engine::Director::getInstance()->getDeviceInfo()->setLanguageCode("ru");
    loadFinished = false;
  }

  void TearDown() override {
    quitGame();
    Singleton<AndroidPlatformHelper>::destroyInstance();
    Singleton<AnimatePacker3>::destroyInstance();
    LanguageManager::destroyInstance();
    SimpleSoundManager::destroyInstance();
    engine::AudioEngine::destroyInstance();
    loadFinished = false;
    EngineFixture::TearDown();
    content.reset();
    engine::Director::purgeDirector();
  }

  // What ending the process does to the profile: pending settings are written.
  void quitGame() {
    PlayerInfo::destroyInstance();
    GameData::destroyInstance();
    engine::Director::getInstance()->resetUserDefault();
    engine::AutoreleasePool::getInstance().clear();
  }

  // The main dinosaurs whose pack was loaded.
  std::string loadedMainPacks() {
    std::string loaded;
    for (const char* name : kMainDinos) {
      if (engine::Director::getInstance()->getAnimationCache()->getAnimation(std::string(name) + "_idle"))
        loaded += name;
    }
    return loaded;
  }

  std::optional<TemporaryContent> content;
  engine::testing::TemporaryFolder saves;
};

TEST_F(GS_LoadingTest, DrawsTheSplashThenLoadsEverythingInOneFrameAndShowsTheMenuAfterAShortMoment) {
  GS_Loading* loading = GS_Loading::create();
  installScreenBuilders();
  director->runWithScene(loading);
  step(1.0f / 60);
  EXPECT_FALSE(loadFinished) << "the first frame only draws the splash";

  step(1.0f / 60);
  EXPECT_TRUE(loadFinished);
  EXPECT_EQ(director->getRunningScene(), loading);
  // The profile came after the catalogue: a first start made one record per level.
  EXPECT_EQ(PlayerInfo::getInstance()->getLevelStorages().size(), 3u);
  // The texts came after the profile: the language it detected on this device.
  EXPECT_EQ(LanguageManager::getInstance()->getLanguage(), LANG_RU);
  EXPECT_EQ(LanguageManager::getInstance()->getText("play"), "Играть");
  EXPECT_EQ(loadedMainPacks(), "trex");
  EXPECT_NE(engine::Director::getInstance()->getGLProgramCache()->getGLProgram("default_glprogram"), nullptr);

  // A quick loading keeps the splash up for a moment (half a second from its first frame).
  step(1.0f / 60, 27);
  EXPECT_EQ(director->getRunningScene(), loading) << "the splash is still up";
  step(1.0f / 60, 3);
  auto* menu = dynamic_cast<GS_MainMenu*>(director->getRunningScene());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getButtonCount(), 2);
}

TEST_F(GS_LoadingTest, ALongLoadingFrameShowsTheMenuInTheFrameAfterIt) {
  GS_Loading* loading = GS_Loading::create();
  installScreenBuilders();
  director->runWithScene(loading);
  step(1.0f / 60);
  step(1.0f / 60);
  ASSERT_TRUE(loadFinished);
  // The frame after a long loading frame is given its length (capped by the loop).
  step(0.5f);
  EXPECT_NE(dynamic_cast<GS_MainMenu*>(director->getRunningScene()), nullptr);
}

TEST_F(GS_LoadingTest, OnlyTheSelectedMainDinosaursPackIsLoaded) {
  // An earlier run bought and chose the Spinosaurus and quit.
  GameData::getInstance()->loadLevel(GameData::kLevelCatalogueFile);
  PlayerInfo::getInstance()->loadInfo();
  PlayerInfo::getInstance()->getDinoInfo(MAIN_SPINO)->setOwned(true);
  PlayerInfo::getInstance()->setSelectedMain(MAIN_SPINO);
  PlayerInfo::getInstance()->saveInfo();
  quitGame();

  installScreenBuilders();
  director->runWithScene(GS_Loading::create());
  step(1.0f / 60, 2);
  EXPECT_EQ(PlayerInfo::getInstance()->getSelectedMain(), MAIN_SPINO);
  EXPECT_EQ(loadedMainPacks(), "spino");
}

TEST_F(GS_LoadingTest, ASplashThatDoesNotDecodeIsLeftOut) {
  // A valid PNG header and a text chunk claiming 600 MB the file does not have.
  content->write("gui/splashscreen.png",
                 std::string("\x89PNG\r\n\x1a\n", 8) +
                     std::string("\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 21) +
                     "\x1f\x15\xc4\x89" + std::string("\x25\x80\0\0tEXt", 8));
  installScreenBuilders();
  director->runWithScene(GS_Loading::create());
  // The splash's frame, the loading frame, then the moment the splash would have stayed up.
  step(1.0f / 60, 40);
  EXPECT_NE(dynamic_cast<GS_MainMenu*>(director->getRunningScene()), nullptr);
}

}  // namespace
