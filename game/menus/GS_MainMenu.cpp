#include "menus/GS_MainMenu.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/Director.h"
#include "base/Log.h"
#include "content/LanguageManager.h"
#include "content/SimpleSoundManager.h"
#include "events/EventDispatcher.h"
#include "events/EventListener.h"
#include "events/Touch.h"
#include "io/FileUtils.h"
#include "play/GS_GamePlay.h"
#include "scene/DrawNode.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {

constexpr const char* kFont = "fonts/UTM Impact.ttf";
constexpr const char* kTitlePicture = "tittle.png";
constexpr const char* kBackgroundPicture = "background.png";
const engine::Size kButtonSize(360, 96);

// A picture file that exists and decodes to a picture of some size; none otherwise (a
// broken file is logged by the texture cache).
engine::Sprite* pictureIfUsable(const char* file) {
  if (!engine::FileUtils::getInstance()->isFileExist(file)) return nullptr;
  engine::Sprite* picture = engine::Sprite::create(file);
  if (!picture || picture->getContentSize().width <= 0 || picture->getContentSize().height <= 0)
    return nullptr;
  return picture;
}

// A plain button: a rounded panel with a title. It acts when a touch that began on it ends
// on it, and shows that it is pressed meanwhile.
class MenuButton : public engine::Node {
 public:
  static MenuButton* create(const std::string& title, std::function<void()> action) {
    auto* button = new MenuButton();
    button->action = std::move(action);
    button->init();
    button->build(title);
    button->autorelease();
    return button;
  }

 private:
  void build(const std::string& title) {
    setContentSize(kButtonSize);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel = engine::DrawNode::create();
    panel->drawSolidRect(engine::Vec2::ZERO, engine::Vec2(kButtonSize.width, kButtonSize.height),
                         engine::Color4F(0.93f, 0.55f, 0.12f, 1));
    panel->drawRect(engine::Vec2::ZERO, engine::Vec2(kButtonSize.width, kButtonSize.height),
                    engine::Color4F(0.35f, 0.16f, 0.02f, 1));
    addChild(panel);
    engine::Label* label = engine::Label::createWithTTF(title, kFont, 48);
    label->enableOutline(engine::Color4B(70, 30, 0, 255), 3);
    label->setPosition(engine::Vec2(kButtonSize.width / 2, kButtonSize.height / 2));
    addChild(label);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
      if (!contains(touch)) return false;
      setScale(0.95f);
      return true;
    };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
      setScale(1);
      if (contains(touch) && action) action();
    };
    touches->onTouchCancelled = [this](engine::Touch*, engine::Event*) { setScale(1); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches,
                                                                                                  this);
  }

  bool contains(engine::Touch* touch) const {
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    return local.x >= 0 && local.y >= 0 && local.x <= kButtonSize.width && local.y <= kButtonSize.height;
  }

  engine::DrawNode* panel = nullptr;
  std::function<void()> action;
};

}  // namespace

GS_MainMenu* GS_MainMenu::create() {
  auto* scene = new GS_MainMenu();
  scene->init();
  scene->autorelease();
  return scene;
}

bool GS_MainMenu::init() {
  GameState::init();
  SimpleSoundManager::getInstance()->stopMusic();

  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  engine::DrawNode* background = engine::DrawNode::create();
  background->drawSolidRect(engine::Vec2::ZERO, engine::Vec2(visible.width, visible.height),
                            engine::Color4F(0.18f, 0.32f, 0.45f, 1));
  addChild(background);
  if (engine::Sprite* picture = pictureIfUsable(kBackgroundPicture)) {
    // Centred and scaled uniformly so that it covers the whole visible area.
    const engine::Size size = picture->getContentSize();
    picture->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    picture->setScale(std::max(visible.width / size.width, visible.height / size.height));
    addChild(picture);
  }

  if (engine::Sprite* picture = pictureIfUsable(kTitlePicture)) {
    picture->setPosition(engine::Vec2(370, 540));
    picture->setScale(0.9f);
    addChild(picture);
  } else {
    engine::Label* title = engine::Label::createWithTTF("STOMPOLIS", kFont, 120);
    title->enableOutline(engine::Color4B(40, 20, 0, 255), 5);
    title->setPosition(engine::Vec2(visible.width / 2, visible.height * 0.72f));
    addChild(title);
  }

  addButton("play", visible.height * 0.40f, &GS_MainMenu::onPlay);
  addButton("option", visible.height * 0.20f, &GS_MainMenu::onOption);
  return true;
}

void GS_MainMenu::addButton(const char* textKey, float y, void (GS_MainMenu::*action)()) {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  MenuButton* button = MenuButton::create(LanguageManager::getInstance()->getText(textKey), [this, action] {
    SimpleSoundManager::getInstance()->playEffect("click");
    (this->*action)();
  });
  button->setPosition(engine::Vec2(visible.width / 2, y));
  addChild(button, 1);
  ++buttonCount;
}

// Until the level selection is part of the game, play opens the level the player has reached.
void GS_MainMenu::onPlay() { GS_GamePlay::startLevel(GS_GamePlay::getReachedLevel()); }

void GS_MainMenu::onOption() {
  engine::logInfo("MENU", "option: the options screen is not part of the game yet");
}
