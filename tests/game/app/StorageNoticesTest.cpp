/*
 * These tests put storage results into a fake backend, step frames and read back the pop-ups a
 * player would see. SetUp points the writable storage at the fake, and each test builds the
 * notices itself, because what was already known before they exist is part of what is checked.
 * From there a result comes in through a load, a store or a direct report, waits until a screen of
 * the game runs, and is compared with the text of its key.
 */
#include "game/app/StorageNotices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/scene/Scene.h"
#include "game/app/GameSession.h"
#include "game/content/LanguageManager.h"
#include "game/core/GameState.h"
#include "game/menus/PopUpMessage.h"
#include "support/EngineFixture.h"
#include "support/FakeStorage.h"
#include "support/TemporaryFolder.h"

namespace {

using engine::StorageResult;

// A GameState that adds nothing of its own. The notices hold back on a plain engine::Scene and
// speak on one of these.
class MenuScreen : public GameState {
 public:
  explicit MenuScreen(const Services& services) : GameState(services) {}
  static MenuScreen* create(const Services& services) {
    auto* screen = new MenuScreen(services);
    EXPECT_TRUE(screen->init());
    // The pool takes over the reference from new, so the caller has to hand the screen to the
    // director straight away.
    screen->autorelease();
    return screen;
  }
};

class StorageNoticesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
    files->setContentRoot(STOMPOLIS_CONTENT_DIR);
    files->setWritablePath(saves.path());
    session.emplace();
    session->services().texts->loadLanguage(LANG_EN);
    // Saves land in the same folder the file utilities write to, but their outcome is left to the
    // fake.
    files->getWritableStorage().open(fake.backend(), saves.path());
  }
  void TearDown() override {
    // Notices and session go while the fixture's director still exists; left to the member
    // destructors, they would go after EngineFixture::TearDown.
    notices.reset();
    session.reset();
    EngineFixture::TearDown();
  }

  // The messages the running screen shows.
  std::vector<std::string> shownMessages() {
    std::vector<std::string> texts;
    for (engine::Node* child : director->getRunningScene()->getChildren()) {
      if (!dynamic_cast<PopUpMessage*>(child)) continue;
      auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekNodeByName(child, "Text_msg"));
      // A pop-up without the text node still counts, as an empty string, so that comparisons see
      // it instead of passing over it.
      texts.push_back(text ? text->getString() : "");
    }
    return texts;
  }
  static std::string text(const char* key) { return LanguageManager::getInstance()->getText(key); }
  // Leaves the save open: its outcome comes from the finishStore that the test calls next.
  void saveSomething() {
    engine::Director::getInstance()->getFileUtils()->writeStringToFile("gold", saves.path() + "UserDefault.xml");
    engine::Director::getInstance()->getFileUtils()->getWritableStorage().persist({});
  }

  TemporaryFolder saves;
  testsupport::FakeStorage fake;
  std::unique_ptr<StorageNotices> notices;
  std::optional<GameSession> session;
};

TEST_F(StorageNoticesTest, ARefusedStorageIsSaidOnceAScreenOfTheGameIsUp) {
  // A plain scene, as a transition is: no screen of the game yet.
  director->runWithScene(engine::Scene::create());
  // The refusal is in before the notices are built, so they have to pick up a state that is
  // already known.
  fake.finishLoad(StorageResult::REFUSED);
  notices = std::make_unique<StorageNotices>();
  step(1.0f / 60, 3);
  EXPECT_EQ(notices->getWaitingCount(), 1u) << "it waits for a screen of the game";
  director->replaceScene(MenuScreen::create(session->services()));
  step(1.0f / 60, 2);
  EXPECT_EQ(shownMessages(), std::vector<std::string>{text("storage_not_kept")});
  // Without this, a key missing from the table could match a pop-up that is empty too.
  ASSERT_FALSE(text("storage_not_kept").empty());
  EXPECT_EQ(notices->getWaitingCount(), 0u);
  step(1.0f / 60, 3);
  EXPECT_EQ(shownMessages().size(), 1u) << "said once";
}

TEST_F(StorageNoticesTest, ASaveThatDidNotLastIsSaidWithWhatItMeans) {
  const struct {
    StorageResult result;
    const char* key;
  } cases[] = {{StorageResult::FULL, "storage_full"},
               {StorageResult::FAILED, "storage_failed"},
               {StorageResult::READ_ONLY, "storage_read_only"}};
  fake.finishLoad(StorageResult::OK);
  notices = std::make_unique<StorageNotices>();
  director->runWithScene(MenuScreen::create(session->services()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Only the running scene's children are read, so a new screen starts each case with no
    // messages from the one before.
    director->replaceScene(MenuScreen::create(session->services()));
    step(1.0f / 60);
    EXPECT_TRUE(shownMessages().empty()) << "kept storage says nothing";
    // Two saves that fail in a row: one message.
    saveSomething();
    fake.finishStore(c.result);
    saveSomething();
    fake.finishStore(c.result);
    step(1.0f / 60);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{text(c.key)});
    ASSERT_FALSE(text(c.key).empty());
    // A save that works afterwards says nothing; the next failure is news again (the next case).
    saveSomething();
    fake.finishStore(StorageResult::OK);
    step(1.0f / 60);
    // The one message is still that of the failures; the save that worked added none.
    EXPECT_EQ(shownMessages().size(), 1u);
  }
  // FULL was already told in the first case. Telling it again shows that a good save clears the
  // memory of earlier problems.
  director->replaceScene(MenuScreen::create(session->services()));
  step(1.0f / 60);
  saveSomething();
  fake.finishStore(StorageResult::FULL);
  step(1.0f / 60);
  EXPECT_EQ(shownMessages(), std::vector<std::string>{text("storage_full")}) << "full again after a save that worked";
}

// A problem found before the notices listen (the data folder checked at start) is said on
// the first screen.
TEST_F(StorageNoticesTest, AProblemKnownBeforeTheFirstScreenIsSaidThere) {
  fake.finishLoad(StorageResult::OK);
  // The problem is reported directly, with no store behind it, and before anything listens.
  engine::Director::getInstance()->getFileUtils()->getWritableStorage().report(StorageResult::READ_ONLY);
  notices = std::make_unique<StorageNotices>();
  director->runWithScene(MenuScreen::create(session->services()));
  step(1.0f / 60);
  EXPECT_EQ(shownMessages(), std::vector<std::string>{text("storage_read_only")});
}

}  // namespace
