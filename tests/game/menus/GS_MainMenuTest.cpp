#include "menus/GS_MainMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "audio/AudioEngine.h"
#include "content/LanguageManager.h"
#include "content/SimpleSoundManager.h"
#include "io/FileUtils.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "scene/TextureCache.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TemporaryContent.h"

namespace {

// A content folder with only the menu's pictures, as each case gives them.
class GS_MainMenuTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    content.emplace();
  }

  void TearDown() override {
    LanguageManager::destroyInstance();
    SimpleSoundManager::destroyInstance();
    engine::AudioEngine::destroyInstance();
    EngineFixture::TearDown();
    content.reset();
    engine::FileUtils::destroyInstance();
  }

  template <typename T>
  static int countChildren(engine::Node* node) {
    int count = 0;
    for (engine::Node* child : node->getChildren()) count += dynamic_cast<T*>(child) != nullptr;
    return count;
  }

  std::optional<TemporaryContent> content;
};

TEST_F(GS_MainMenuTest, PicturesThatDoNotDecodeLeaveTheMenuWithItsTitleAndButtons) {
  struct Case {
    const char* what;
    bool picturesDecode;
    int pictures;  // the background and the title that could be shown
  };
  const Case cases[] = {
      {"pictures that decode", true, 2},
      {"pictures that do not decode", false, 0},
  };
  for (const Case& c : cases) {
    for (const char* picture : {"background.png", "tittle.png"}) {
      if (c.picturesDecode) {
        content->writePng(picture, 64, 32);
      } else {
        content->write(picture, "not a picture");
      }
    }
    LogCapture log;
    GS_MainMenu* menu = GS_MainMenu::create();
    ASSERT_NE(menu, nullptr) << c.what;
    EXPECT_EQ(menu->getButtonCount(), 2) << c.what;
    EXPECT_EQ(countChildren<engine::Sprite>(menu), c.pictures) << c.what << "\n" << log.all();
    // Without its picture the title is written.
    EXPECT_EQ(countChildren<engine::Label>(menu), c.picturesDecode ? 0 : 1) << c.what;
    engine::AutoreleasePool::getInstance().clear();
    engine::Director::getInstance()->getTextureCache()->removeAllTextures();
  }
}

}  // namespace
