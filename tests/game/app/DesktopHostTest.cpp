#include "game/app/DesktopHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "engine/scene/Label.h"
#include "game/app/GameSession.h"
#include "game/content/LanguageManager.h"
#include "game/core/GameState.h"
#include "game/data/GameData.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace {

// Records what gets through to a game screen: touches that nothing above it took, and rewards
// paid.
class GiftScreen : public GameState {
 public:
  using GameState::GameState;
  static GiftScreen* create(const Services& services) {
    auto* screen = new GiftScreen(services);
    EXPECT_TRUE(screen->init());
    screen->autorelease();
    return screen;
  }
  bool onTouchBegan(engine::Touch*, engine::Event*) override {
    ++touches;
    // Claims the touch, so a touch that reaches this screen is sure to be counted.
    return true;
  }
  void onReward(int amount) override { rewards.push_back(amount); }
  int touches = 0;
  std::vector<int> rewards;
};

class DesktopHostTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    session.emplace();
    engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_CONTENT_DIR);
    screen = GiftScreen::create(session->services());
    director->runWithScene(screen);
    auto owned = std::make_unique<DesktopHost>(session->services().texts);
    // The bridge takes ownership just below, so this plain pointer is kept for inspection and is
    // valid only while the session lives.
    host = owned.get();
    bridge()->setLocalHost(std::move(owned));
  }
  void TearDown() override {
    // Environment variables belong to the whole process; without this, the folders of the sharing
    // test would still be set for later tests.
    unsetenv("XDG_PICTURES_DIR");
    unsetenv("XDG_CONFIG_HOME");
    session.reset();
    EngineFixture::TearDown();
    engine::Director::purgeDirector();
  }

  AndroidPlatformHelper* bridge() { return session->getHostBridge().get(); }
  bool videoReady() { return session->services().catalogue->getHasRewardVideo(); }
  // The added half rounds to the nearest frame, since a product such as 1.1 * 60 may fall just
  // under 66 and would otherwise be cut to 65.
  void seconds(float time) { step(1.0f / 60, static_cast<int>(time * 60 + 0.5f)); }
  // Press and lift happen without a frame in between.
  void tap() {
    const engine::Vec2 middle(640, 360);
    director->getEventDispatcher()->handleTouchBegan(1, middle);
    director->getEventDispatcher()->handleTouchEnded(1, middle);
  }

  GiftScreen* screen = nullptr;
  DesktopHost* host = nullptr;
  std::optional<GameSession> session;
};

TEST_F(DesktopHostTest, AVideoIsReadyShortlyAfterStartUpAndPaysTenOnceWatchedToTheEnd) {
  // Stops half a second short of the preload time; the full second that follows ends half a second
  // past it.
  seconds(DesktopHost::kPreloadSeconds - 0.5f);
  EXPECT_FALSE(videoReady());
  seconds(1);
  EXPECT_TRUE(videoReady());

  bridge()->showVideo();
  ASSERT_TRUE(host->isShowingVideo());
  EXPECT_EQ(host->getVideoNode()->getParent(), screen);
  // Availability is stored at the next frame, so the withdrawn offer shows only after this step.
  step(1.0f / 60);
  EXPECT_FALSE(videoReady()) << "the shown video is no longer offered";

  // The countdown cannot be skipped, and the screen below hears no touch.
  seconds(DesktopHost::kVideoSeconds - 1.0f);
  tap();
  EXPECT_TRUE(host->isShowingVideo());
  EXPECT_EQ(screen->touches, 0);
  // Passes the end of the countdown by about a tenth of a second. The video then stays until it is
  // tapped, and this tap closes it.
  seconds(1.1f);
  tap();
  EXPECT_FALSE(host->isShowingVideo());
  EXPECT_TRUE(screen->rewards.empty()) << "the reward comes through the main-thread queue";
  step(1.0f / 60);
  EXPECT_EQ(screen->rewards, std::vector<int>{DesktopHost::kReward});

  // The next video loads by itself.
  seconds(DesktopHost::kPreloadSeconds + 0.1f);
  EXPECT_TRUE(videoReady());
}

TEST_F(DesktopHostTest, AVideoTornDownWithItsScreenPaysNothingAndTheNextOneLoads) {
  seconds(DesktopHost::kPreloadSeconds + 0.1f);
  bridge()->showVideo();
  engine::RefPtr<GiftScreen> first(screen);  // kept to look at after it has been replaced
  GiftScreen* next = GiftScreen::create(session->services());
  director->replaceScene(next);
  // Lets the scene change take place, which takes the video down along with the screen it was
  // attached to.
  step(1.0f / 60, 2);
  EXPECT_FALSE(host->isShowingVideo());
  seconds(DesktopHost::kPreloadSeconds + 0.1f);
  EXPECT_TRUE(videoReady());
  EXPECT_TRUE(next->rewards.empty());
  // Both screens are checked, as a reward could wrongly go to the one that started the video or to
  // the one now running.
  EXPECT_TRUE(first->rewards.empty());
}

TEST_F(DesktopHostTest, RatingAndSharingSayWhatTheyWouldDo) {
  LogCapture log;
  // No frame has been stepped since SetUp, so the preload time cannot have passed.
  bridge()->showVideo();  // nothing is ready yet
  EXPECT_FALSE(host->isShowingVideo());
  EXPECT_TRUE(log.has("PLATFORM", "no rewarded video is ready"));

  bridge()->ratingGame();
  EXPECT_TRUE(log.has("PLATFORM", "rating"));

  // Counted beforehand so that the test can see the notice both arrive and leave.
  const std::size_t before = screen->getChildrenCount();
  bridge()->shareBitmapFb("/home/player/.local/share/Stompolis/screenshot.jpg");
  EXPECT_TRUE(log.has("PLATFORM", "/home/player/.local/share/Stompolis/screenshot.jpg"));
  EXPECT_EQ(screen->getChildrenCount(), before + 1) << "the player is told where the picture is";
  // The results keep their framed picture and its share button on the left half: the notice
  // stays on the right half, on the screen, however long the path.
  engine::Node* notice = screen->getChildByName("hostNotice");
  ASSERT_NE(notice, nullptr);
  const engine::Rect box = notice->getBoundingBox();
  const engine::Size visible = director->getVisibleSize();
  EXPECT_GE(box.getMinX(), visible.width / 2);
  EXPECT_LE(box.getMaxX(), visible.width);
  EXPECT_GE(box.getMinY(), 0);
  seconds(5);
  EXPECT_EQ(screen->getChildrenCount(), before) << "the notice goes away by itself";
}

// The notice the host shows at the bottom of the screen, or "".
std::string noticeOn(engine::Node* screen) {
  for (engine::Node* child : screen->getChildren()) {
    // The first direct child that is a label answers; other kinds of node and labels deeper down
    // are passed over.
    if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
  }
  return "";
}

TEST_F(DesktopHostTest, ASharedPictureGoesToThePicturesFolderAndThePlayerIsToldWhereInTheirLanguage) {
  namespace fs = std::filesystem;
  TemporaryFolder data("stompolis-data");
  TemporaryFolder pictures("stompolis-pictures");
  TemporaryFolder config("stompolis-config");
  const std::string picture = data.path() + "screenshot.jpg";
  // The unnamed stream closes at the end of the statement, so the picture is complete on disk
  // before it is shared.
  std::ofstream(picture) << "a picture";
  // German is loaded so that the expected notice, "Bild gespeichert unter", can only come from the
  // language texts.
  session->services().texts->loadLanguage(LANG_DE);
  struct Case {
    const char* what;
    // No value means the variable is unset, which is not the same as set to an empty string.
    std::optional<std::string> environment;  // XDG_PICTURES_DIR
    std::string userDirs;                    // user-dirs.dirs
    bool copied;
  };
  const Case cases[] = {
      {"the folder of the environment", pictures.path(), "", true},
      {"the folder of user-dirs.dirs", std::nullopt, "XDG_PICTURES_DIR=\"" + pictures.path() + "\"\n", true},
      {"a folder that does not exist", data.path() + "missing", "", false},
      {"no folder at all", std::nullopt, "", false},
  };
  for (const Case& c : cases) {
    // Empties the folder, so what is found after the share was put there by this case.
    for (const auto& entry : fs::directory_iterator(pictures.path())) fs::remove(entry.path());
    if (c.environment) {
      setenv("XDG_PICTURES_DIR", c.environment->c_str(), 1);
    } else {
      unsetenv("XDG_PICTURES_DIR");
    }
    // Opening the stream truncates the file, so an empty text also wipes the line written by an
    // earlier case.
    std::ofstream(config.path() + "user-dirs.dirs") << c.userDirs;
    // Points the look-up at the test's own user-dirs.dirs, so the result does not depend on the
    // settings of the machine.
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);

    bridge()->shareBitmapFb(picture.c_str());
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(pictures.path())) kept.push_back(entry.path());
    const std::string notice = noticeOn(screen);
    if (c.copied) {
      ASSERT_EQ(kept.size(), 1u) << c.what;
      EXPECT_EQ(kept[0].extension(), ".jpg");
      std::ifstream copy(kept[0]);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "a picture") << c.what;
      EXPECT_EQ(notice, "Bild gespeichert unter " + kept[0].string()) << c.what;
    } else {
      EXPECT_TRUE(kept.empty()) << c.what;
      EXPECT_EQ(notice, "Bild gespeichert unter " + picture) << c.what << ": it stays in the data folder";
    }
    // The picture is copied, not moved, so the one in the data folder stays in each case.
    EXPECT_TRUE(fs::exists(picture));
    // Long enough for the notice to disappear; otherwise noticeOn could return this one in the
    // next case.
    seconds(5);
  }
  // A second share keeps the first picture.
  setenv("XDG_PICTURES_DIR", pictures.path().c_str(), 1);
  bridge()->shareBitmapFb(picture.c_str());
  bridge()->shareBitmapFb(picture.c_str());
  // The last case left the folder empty, so two files mean that the second share took a name of
  // its own instead of overwriting the first.
  EXPECT_EQ(std::distance(fs::directory_iterator(pictures.path()), fs::directory_iterator()), 2);
}

}  // namespace
