#include "game/app/GameSession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/io/FileUtils.h"
#include "game/app/GS_Loading.h"  // loadFinished
#include "game/core/GameState.h"
#include "game/data/PlayerInfo.h"
#include "engine/io/PropertyList.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace {

// A screen that saves the player's money when it leaves, as a screen that leaves in the
// middle of play may; it notes whether the profile it was handed was still there.
class SavingScreen : public GameState {
 public:
  using GameState::GameState;
  static SavingScreen* create(const Services& services, bool* profileThere) {
    auto* screen = new SavingScreen(services);
    screen->profileThere = profileThere;
    EXPECT_TRUE(screen->init());
    screen->autorelease();
    return screen;
  }
  void onExit() override {
    *profileThere = services.profile.has();
    services.profile->saveMoney();
    GameState::onExit();
  }
  bool* profileThere = nullptr;
};

class GameSessionTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Director::getInstance()->getFileUtils()->setWritablePath(saves.path());
    session.emplace();
  }
  void TearDown() override {
    session.reset();
    EngineFixture::TearDown();
    engine::Director::purgeDirector();
  }

  std::string storedSettings() const {
    std::ifstream in(saves.path() + "/UserDefault.xml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TemporaryFolder saves{"stompolis-session"};
  std::optional<GameSession> session;
};

TEST_F(GameSessionTest, TheRunningScreenLeavesBeforeTheProfileGoesAndItsSaveReachesTheFile) {
  bool profileThere = false;
  session->services().profile->setGold(4321);  // in memory only
  director->runWithScene(SavingScreen::create(session->services(), &profileThere));
  step(1.0f / 60);
  LogCapture log;

  session.reset();
  EXPECT_TRUE(profileThere) << "the screen left after the profile was gone";
  EXPECT_NE(storedSettings().find("<integer>4321</integer>"), std::string::npos) << storedSettings();
  EXPECT_FALSE(log.contains("not saved"));
}

// Closing the game in the middle of a level or an endless run keeps the money picked up,
// which until the run's end is counted in memory only.
TEST_F(GameSessionTest, ClosingTheGameKeepsTheMoneyPickedUpInARun) {
  loadFinished = true;
  session->services().profile->getWallet().credit(Currency::GOLD, 250);
  session->services().profile->getWallet().credit(Currency::DIAMOND, 2);
  session.reset();
  engine::Value stored;
  std::string problem;
  ASSERT_TRUE(engine::parsePropertyList(storedSettings(), stored, problem)) << problem;
  EXPECT_EQ(stored.asValueMap()["gold"].asLongLong(), 250);
  EXPECT_EQ(stored.asValueMap()["diamond"].asLongLong(), 2);
}

TEST_F(GameSessionTest, TheNextSessionStartsAsAFirstLaunch) {
  session->services().profile->setGold(99);
  loadFinished = true;
  bool profileThere = false;
  director->runWithScene(SavingScreen::create(session->services(), &profileThere));
  ASSERT_NE(GameState::getCurrentGameState(), nullptr);

  session.reset();
  EXPECT_EQ(GameState::getCurrentGameState(), nullptr);
  EXPECT_FALSE(loadFinished);
  EXPECT_FALSE(SessionSlot<PlayerInfo>::hasCurrent()) << "no service outlives its session";

  session.emplace();
  EXPECT_FALSE(session->services().profile.has());
  EXPECT_EQ(session->services().profile->getGold(), 0) << "a new profile, not the last session's";
}

}  // namespace
