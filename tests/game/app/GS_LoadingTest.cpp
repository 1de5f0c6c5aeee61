#include "game/app/GS_Loading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/DeviceInfo.h"
#include "engine/io/AssetAvailability.h"
#include "engine/io/FileUtils.h"
#include "engine/io/StreamedAssets.h"
#include "engine/io/IoTestSupport.h"
#include "engine/render/GLProgramCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/app/AndroidPlatformHelper.h"
#include "game/app/ContentGate.h"
#include "game/app/GS_Fetching.h"
#include "game/app/GameSession.h"
#include "game/app/ScreenBuilders.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/ContentGroups.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/ScreenNavigator.h"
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
    session.emplace();
  }

  // The session ends first, while the engine it saves through is there; the engine's own
  // tear-down purges the Director.
  void TearDown() override {
    session.reset();
    EngineFixture::TearDown();
    content.reset();
  }

  // Quits the game (its session ends: pending settings are written) and starts it again.
  void quitGame() {
    session.reset();
    session.emplace();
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
  std::optional<GameSession> session;
};

TEST_F(GS_LoadingTest, DrawsTheSplashThenLoadsEverythingInOneFrameAndShowsTheMenuAfterAShortMoment) {
  GS_Loading* loading = GS_Loading::create(session->services());
  installScreenBuilders(*session);
  director->runWithScene(loading);
  step(1.0f / 60);
  EXPECT_FALSE(loadFinished) << "the first frame only draws the splash";

  step(1.0f / 60);
  EXPECT_TRUE(loadFinished);
  EXPECT_EQ(director->getRunningScene(), loading);
  // The profile came after the catalogue: a first start made one record per level.
  EXPECT_EQ(session->services().profile->getLevelStorages().size(), 3u);
  // The texts came after the profile: the language it detected on this device.
  EXPECT_EQ(session->services().texts->getLanguage(), LANG_RU);
  EXPECT_EQ(session->services().texts->getText("play"), "Играть");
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
  GS_Loading* loading = GS_Loading::create(session->services());
  installScreenBuilders(*session);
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
  session->services().catalogue->loadLevel(GameData::kLevelCatalogueFile);
  session->services().profile->loadInfo();
  session->services().profile->getDinoInfo(MAIN_SPINO)->setOwned(true);
  session->services().profile->setSelectedMain(MAIN_SPINO);
  session->services().profile->saveInfo();
  quitGame();

  installScreenBuilders(*session);
  director->runWithScene(GS_Loading::create(session->services()));
  step(1.0f / 60, 2);
  EXPECT_EQ(session->services().profile->getSelectedMain(), MAIN_SPINO);
  EXPECT_EQ(loadedMainPacks(), "spino");
}

TEST_F(GS_LoadingTest, ASplashThatDoesNotDecodeIsLeftOut) {
  // A valid PNG header and a text chunk claiming 600 MB the file does not have.
  content->write("gui/splashscreen.png",
                 std::string("\x89PNG\r\n\x1a\n", 8) +
                     std::string("\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 21) +
                     "\x1f\x15\xc4\x89" + std::string("\x25\x80\0\0tEXt", 8));
  installScreenBuilders(*session);
  director->runWithScene(GS_Loading::create(session->services()));
  // The splash's frame, the loading frame, then the moment the splash would have stayed up.
  step(1.0f / 60, 40);
  EXPECT_NE(dynamic_cast<GS_MainMenu*>(director->getRunningScene()), nullptr);
}

// Fetches the test lets finish, or fail, when it says.
class HeldFetcher : public engine::FileFetcher {
 public:
  struct Fetches {
    std::vector<std::string> names;
    State state = State::RUNNING;
  };
  explicit HeldFetcher(Fetches& fetches) : fetches(fetches) {}
  int start(const std::string& name) override {
    fetches.names.push_back(name);
    return static_cast<int>(fetches.names.size()) - 1;
  }
  State poll(int, std::uint64_t& bytes) override {
    bytes = fetches.state == State::DONE ? 100 : 40;
    return fetches.state;
  }

 private:
  Fetches& fetches;
};

// The browser's way: every main dinosaur's sheets and the first city arrive only when
// asked for (the fixture's dinosaurs share one sheet, so one group stands for all).
class StreamedLoadingTest : public GS_LoadingTest {
 protected:
  void SetUp() override {
    GS_LoadingTest::SetUp();
    engine::AssetManifest manifest;
    manifest.groups = {{content_groups::kFirst, {}},
                       {content_groups::mainDino(MAIN_TREX), {{"dino/dinos.plist", 60}, {"dino/dinos.png", 40}}},
                       {content_groups::city("a.plist"), {{"level/a.plist", 100}}},
                       {content_groups::kSidekicks, {{"dino/velociraptor.plist", 100}}}};
    engine::Director::getInstance()->setAssets(
        std::make_unique<engine::StreamedAssets>(std::move(manifest), std::make_unique<HeldFetcher>(fetches)));
  }
  HeldFetcher::Fetches fetches;
};

TEST_F(StreamedLoadingTest, TheLoadingLeavesOutWhatIsNotThereAndTheMenuFetchesItAfterItsFirstFrames) {
  installScreenBuilders(*session);
  director->runWithScene(GS_Loading::create(session->services()));
  step(1.0f / 60, 2);
  ASSERT_TRUE(loadFinished);
  EXPECT_EQ(loadedMainPacks(), "") << "the sheets are not there yet";
  EXPECT_TRUE(fetches.names.empty()) << "nothing is fetched before the menu is up";

  step(1.0f / 60, 30);
  ASSERT_NE(dynamic_cast<GS_MainMenu*>(director->getRunningScene()), nullptr);
  EXPECT_TRUE(fetches.names.empty());
  step(1.0f / 60, 31);
  // Play leads to the city map with the dinosaur and on to the first city.
  EXPECT_EQ(fetches.names, (std::vector<std::string>{"dino/dinos.plist", "dino/dinos.png", "level/a.plist"}));
}

TEST_F(StreamedLoadingTest, AScreenWaitsOnTheFetchingScreenThenOpensWithItsPacksLoaded) {
  installScreenBuilders(*session);
  director->runWithScene(GS_Loading::create(session->services()));
  step(1.0f / 60, 32);
  ASSERT_NE(dynamic_cast<GS_MainMenu*>(director->getRunningScene()), nullptr);

  ASSERT_TRUE(session->getNavigator().open(SCREEN_OPTION));
  step(1.0f / 60);
  auto* fetching = dynamic_cast<GS_Fetching*>(director->getRunningScene());
  ASSERT_NE(fetching, nullptr);
  EXPECT_EQ(fetches.names, (std::vector<std::string>{"dino/dinos.plist", "dino/dinos.png"}));
  EXPECT_FLOAT_EQ(fetching->getPercent(), 80.0f);

  // The network goes away: the screen stays and asks again a few seconds later.
  fetches.state = engine::FileFetcher::State::FAILED;
  step(1.0f / 60, 60);
  EXPECT_EQ(director->getRunningScene(), fetching);
  EXPECT_EQ(fetches.names.size(), 2u);
  step(1.0f / 60, 150);
  EXPECT_EQ(fetches.names.size(), 4u) << "both files asked for again";
  EXPECT_EQ(loadedMainPacks(), "");

  // Back again: the next try gets the files.
  fetches.state = engine::FileFetcher::State::DONE;
  step(1.0f / 60, 185);
  EXPECT_EQ(fetches.names.size(), 6u);
  EXPECT_EQ(loadedMainPacks(), "trex") << "loaded before the screen that shows it";
  step(0.35f, 2);
  EXPECT_NE(director->getRunningScene(), fetching);
  EXPECT_EQ(dynamic_cast<GS_Fetching*>(director->getRunningScene()), nullptr);
}

TEST_F(StreamedLoadingTest, EachScreenWaitsForWhatItShows) {
  GameData::getInstance()->loadLevel(GameData::kLevelCatalogueFile);
  PlayerInfo* player = PlayerInfo::getInstance();
  player->loadInfo();
  const std::string trex = content_groups::mainDino(MAIN_TREX);
  const std::string city = content_groups::city("a.plist");
  const std::string music = content_groups::music("background");
  const std::string world = content_groups::kWorld;
  struct Case {
    ScreenId screen;
    int argument;
    DinoType sidekick;
    int main;
    bool endless;
    std::vector<std::string> groups;
  };
  const Case cases[] = {
      {SCREEN_MAIN_MENU, 0, SIDEKICK_NONE, MAIN_TREX, false, {}},
      {SCREEN_OPTION, 0, SIDEKICK_NONE, MAIN_TREX, false, {trex}},
      {SCREEN_CHOOSE_LEVEL, 0, SIDEKICK_NONE, MAIN_SPINO, false, {content_groups::mainDino(MAIN_SPINO)}},
      {SCREEN_MINI_GAME_JUMP, 0, SIDEKICK_NONE, MAIN_TREX, false, {trex, world}},
      {SCREEN_DINO_SELECT, 0, SIDEKICK_NONE, MAIN_TREX, false, {content_groups::kSidekicks}},
      {SCREEN_GAME_PLAY, kPlayChosenLevel, SIDEKICK_NONE, MAIN_TREX, false, {trex, world, city, music}},
      {SCREEN_GAME_PLAY, 2, SIDEKICK_PTERANODON, MAIN_TREX, false, {trex, world, city, music, content_groups::kSidekicks}},
      // The Gigantoraptor's egg hatches a sidekick.
      {SCREEN_GAME_PLAY,
       kPlayChosenLevel,
       SIDEKICK_NONE,
       MAIN_GIGANTORAPTOR,
       false,
       {content_groups::mainDino(MAIN_GIGANTORAPTOR), world, city, music, content_groups::kSidekicks}},
      {SCREEN_GAME_PLAY, kPlayChosenLevel, SIDEKICK_NONE, MAIN_TREX, true, {trex, world, content_groups::kEndlessCities, music}},
      // A level the catalogue does not have is the gameplay screen's to report.
      {SCREEN_GAME_PLAY, 7, SIDEKICK_NONE, MAIN_TREX, false, {trex, world, music}},
  };
  for (const Case& c : cases) {
    player->setSelectedDino(c.sidekick);
    player->setSelectedMain(static_cast<MainDinoType>(c.main));
    GameData::getInstance()->setIsEndlessGame(c.endless);
    EXPECT_EQ(content_gate::groupsFor(session->services(), c.screen, c.argument), c.groups) << "screen " << c.screen;
  }
}

}  // namespace
