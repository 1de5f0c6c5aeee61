#include "game/menus/GS_MainMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/ScreenSize.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TemporaryContent.h"
#include "game/app/GameSession.h"

namespace {

// A content folder with only the menu's pictures, as each case gives them.
class GS_MainMenuTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The screens read the window's size from ScreenSize, which an earlier case may have
    // left at another shape.
    updateWindowSize();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    content.emplace(*engine::Director::getInstance()->getFileUtils());
    session.emplace();
  }

  void TearDown() override {
    session.reset();
    EngineFixture::TearDown();
    content.reset();
    engine::Director::purgeDirector();
  }

  template <typename T>
  static int countChildren(engine::Node* node) {
    int count = 0;
    for (engine::Node* child : node->getChildren()) count += dynamic_cast<T*>(child) != nullptr;
    return count;
  }

  std::optional<TemporaryContent> content;
  std::optional<GameSession> session;
};

// The menu's layout, cut down to what the screen looks up.
const char* kLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<UILayout version="1">
  <Node name="MainMenuScene" size="1280,720">
    <Sprite name="Sprite_1" position="640,360" picture="background.png"/>
    <Button name="Button_Play" position="340,350" size="340,100" titleKey="play"/>
    <Button name="Button_Option" position="340,220" size="300,88" titleKey="option"/>
  </Node>
</UILayout>)";

TEST_F(GS_MainMenuTest, BuildsFromItsLayoutAndSurvivesPicturesThatDoNotDecode) {
  struct Case {
    const char* what;
    bool picturesDecode;
  };
  const Case cases[] = {{"pictures that decode", true}, {"pictures that do not decode", false}};
  for (const Case& c : cases) {
    content->write("MainMenuScene.csb", kLayout);
    for (const char* picture : {"background.png", "tittle.png"}) {
      if (c.picturesDecode) {
        content->writePng(picture, 64, 32);
      } else {
        content->write(picture, "not a picture");
      }
    }
    LogCapture log;
    GS_MainMenu* menu = GS_MainMenu::create(session->services());
    ASSERT_NE(menu, nullptr) << c.what;
    EXPECT_EQ(menu->getButtonCount(), 2) << c.what << "\n" << log.all();

    auto* play = dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(menu, "Button_Play"));
    ASSERT_NE(play, nullptr) << c.what;
    // Moved 60 down and 30 right of its place in the layout (the window is 16:9, so the
    // spreading over the screen's height keeps it there).
    EXPECT_EQ(play->getPosition(), engine::Vec2(370, 290)) << c.what;
    // The title picture is added to the layout only when it can be shown.
    engine::Node* root = menu->getChildByName("MainMenuScene");
    ASSERT_NE(root, nullptr) << c.what;
    EXPECT_EQ(countChildren<engine::Sprite>(root), c.picturesDecode ? 2 : 1) << c.what << "\n" << log.all();
    engine::AutoreleasePool::getInstance().clear();
    engine::Director::getInstance()->getTextureCache()->removeAllTextures();
  }
}

// A screen built after the window changed shape is laid out for the new shape: its
// background covers the whole visible area, keeping its proportions.
TEST_F(GS_MainMenuTest, AMenuBuiltAfterAResizeCoversTheNewShape) {
  content->write("MainMenuScene.csb", kLayout);
  content->writePng("background.png", 1280, 720);
  followWindowSize();
  struct Case {
    float width, height;
  };
  for (const Case& c :
       {Case{1500, 750}, Case{1920, 1080}, Case{1000, 750}, Case{2560, 1080}, Case{750, 1000}}) {
    director->setFrameSize(c.width, c.height);
    EXPECT_EQ(WINDOW_SIZE_WIDTH, static_cast<int>(c.width));
    EXPECT_EQ(WINDOW_SIZE_HEIGHT, static_cast<int>(c.height));
    GS_MainMenu* menu = GS_MainMenu::create(session->services());
    engine::Node* background = engine::ui::Helper::seekNodeByName(menu, "Sprite_1");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getScaleX(), background->getScaleY()) << c.width << "x" << c.height;
    const engine::Rect box = background->getBoundingBox();
    const engine::Rect onScreen(box.origin + background->getParent()->getPosition(), box.size);
    const engine::Size visible = director->getVisibleSize();
    EXPECT_LE(onScreen.getMinX(), 0.5f) << c.width << "x" << c.height;
    EXPECT_LE(onScreen.getMinY(), 0.5f) << c.width << "x" << c.height;
    EXPECT_GE(onScreen.getMaxX(), visible.width - 0.5f) << c.width << "x" << c.height;
    EXPECT_GE(onScreen.getMaxY(), visible.height - 0.5f) << c.width << "x" << c.height;
    engine::AutoreleasePool::getInstance().clear();
  }
}

}  // namespace
