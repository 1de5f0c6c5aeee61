/*
 * Builds the scrolling map of cities from the catalogue and the player's records, and passes the
 * chosen city on to the next screen. init loads the layout, fills the pages through buildPages and
 * ties buttons, wheel and keys to the same few actions: paging by any of them goes through
 * turnPage, starting through onStart. The choice travels in GameData and PlayerInfo, which onStart
 * and onEndless write before they open a screen. The cover node doubles as the sign that a pop-up
 * is open, so each action that shows it also hands over a callback that hides it again.
 */
#include "game/menus/GS_ChooseLevel.h"

#include <string>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/HostRequests.h"
#include "game/core/LayoutResize.h"
#include "game/core/ScreenNavigator.h"
#include "game/core/ScreenSize.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/menus/MenuDino.h"
#include "game/menus/MenuFocus.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PopUpMessage.h"
#include "game/menus/UpgradePopUp.h"

namespace {

constexpr const char* kLayout = GS_ChooseLevel::kLayoutFile;
constexpr const char* kFont = "fonts/UTM Impact.ttf";
// Used both to register the observer in init and to remove it in the destructor; the two must name
// the same event or the observer would stay behind.
constexpr const char* kMoneyEvent = "update_money";
const engine::Vec2 kDinoPosition(640, 50);
// Given to the page view as its custom threshold for how far a drag must go before the page turns.
constexpr float kScrollThreshold = 50;
// The mini game opens with the fifth level, the endless city with the eleventh.
constexpr int kMiniGameFromPage = 4;
constexpr int kEndlessFromPage = 10;

// A locked city: its card greyed with a lock over it, its name still easy to read.
const engine::Color3B kLockedName(214, 214, 214);
const engine::Color4B kNameOutline(36, 25, 26, 255);
constexpr int kNameOutlineSize = 3;
constexpr const char* kLockPicture = "gui/icon_lock.png";
const engine::Vec2 kLockPosition(190, 150);

// Maps a level's game mode to its icon. Everything but 1 and 2 falls to the building icon,
// including the 0 that buildPages passes for a record without a level. GS_DinoSelect::showLevel
// makes the same choice, so a new mode needs a change in both places.
const char* modeIcon(int gameMode) {
  switch (gameMode) {
    case 1: return "gui/gui_icon_mode_wave.png";
    case 2: return "gui/gui_icon_mode_destroy.png";
    default: return "gui/gui_icon_mode_building.png";
  }
}

}  // namespace

GS_ChooseLevel::GS_ChooseLevel(const Services& services) : GameState(services) {}

GS_ChooseLevel* GS_ChooseLevel::create(const Services& services) {
  auto* scene = new GS_ChooseLevel(services);
  return engine::autoreleasedIfInitialised(scene, scene->init());
}

// The observer added in init holds this scene's pointer in its lambda, so it has to go before the
// scene does.
GS_ChooseLevel::~GS_ChooseLevel() {
  engine::Director::getInstance()->getNotificationCenter()->removeObserver(this, kMoneyEvent);
}

// A missing widget and a widget that is no button both end as null, since the cast of a null
// pointer is null too.
engine::ui::Button* GS_ChooseLevel::getButton(const char* name) const {
  return dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(root, name));
}

// Looks up each part of the layout by name and keeps the pointers. Most uses test them for null,
// so a layout without some widget still gives a working screen with less on it. Only a failing
// base init or a focus that cannot be made turns the result into false.
bool GS_ChooseLevel::init() {
  if (!GameState::init()) return false;
  services.sounds->playMenuMusic();
  LanguageManager* texts = services.texts.get();
  GameData* data = services.catalogue.get();
  PlayerInfo* player = services.profile.get();

  root = engine::ui::LayoutReader::createNode(kLayout);
  addChild(root);
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  cover = findInLayout<engine::Node>(root, "Panel_Cover", kLayout);
  if (cover) {
    cover->setContentSize(visible);
    cover->setVisible(false);
  }
  coverVisibleArea(findInLayout<engine::Node>(root, "Sprite_1", kLayout));
  moneyPanel = findInLayout<engine::Node>(root, "Panel_Money", kLayout);
  goldText = findInLayout<engine::ui::Text>(root, "Text_Coin", kLayout);
  diamondText = findInLayout<engine::ui::Text>(root, "Text_Diamond", kLayout);
  diamondIcon = findInLayout<engine::Node>(root, "gui_coin_3_0", kLayout);
  pageView = findInLayout<engine::ui::PageView>(root, "PageView_1", kLayout);

  onButtonClick(services, findInLayout<engine::ui::Button>(root, "Button_Next", kLayout),
                [this] { onNextPage(); });
  onButtonClick(services, findInLayout<engine::ui::Button>(root, "Button_Previous", kLayout),
                [this] { onPreviousPage(); });
  startButton = findInLayout<engine::ui::Button>(root, "Button_Start", kLayout);
  if (startButton) startButton->setTitleText(texts->getText("play"));
  onButtonClick(services, startButton, [this] { onStart(); });
  onButtonClick(services, findInLayout<engine::ui::Button>(root, "Button_Back", kLayout),
                [this] { onBack(); });

  giftButton = findInLayout<engine::ui::Button>(root, "Button_Gift", kLayout);
  if (giftButton) {
    // Read once, while the screen is built: a video that becomes ready later does not bring the
    // button up during this visit.
    giftButton->setVisible(data->getHasRewardVideo());
    giftButton->runAction(createGiftBounce());
    onButtonClick(services, giftButton, [this] { onGift(); });
  }

  if (auto* powerUp = findInLayout<engine::ui::Button>(root, "Button_PowerUp", kLayout)) {
    // The pulse draws the eye to the upgrades as long as the profile does not report that they
    // were opened; onPowerUp tells the profile through goDinosaurUpgrade.
    if (!player->getIsDinosaurUpgrade()) powerUp->runAction(createPulse());
    if (auto* text = findInLayout<engine::ui::Text>(powerUp, "Text_PowerUp", kLayout))
      text->setString(texts->getText("power_up"));
    onButtonClick(services, powerUp, [this] { onPowerUp(); });
  }

  miniGameButton = findInLayout<engine::ui::Button>(root, "Button_MiniGame", kLayout);
  if (miniGameButton) {
    if (auto* text = findInLayout<engine::ui::Text>(miniGameButton, "Text", kLayout))
      text->setString(texts->getText("mini_game"));
    onButtonClick(
        services, miniGameButton, [this] { onMiniGame(); }, true);
  }
  endlessButton = findInLayout<engine::ui::Button>(root, "Button_Endless", kLayout);
  if (endlessButton) {
    if (auto* text = findInLayout<engine::ui::Text>(endlessButton, "Text", kLayout))
      text->setString(texts->getText("endless_city"));
  }

  refreshMoney();
  buildPages();

  resize(root);
  addMenuDino();
  // Only noted here; update does the scrolling to the player's level once the screen is running.
  scrollPending = true;
  // The labels were filled by the refreshMoney call above; from here on each money event fills
  // them again, whoever changed the amounts.
  engine::Director::getInstance()->getNotificationCenter()->addObserver(
      this, [this](engine::Ref*) { refreshMoney(); }, kMoneyEvent);
  if (!data->getHasRewardVideo()) services.host.preloadVideo();

  // The desktop: the wheel pages the map; the keys move a focus, which starts on the map.
  auto* wheel = engine::EventListenerMouse::create();
  wheel->onMouseScroll = [this](engine::EventMouse* event) {
    if (cover && cover->isVisible()) return;
    // A vertical turn wins over a sideways one, and its sign is reversed: scrollY 1 gives −1, the
    // previous page, and scrollY −1 gives the next. Whatever the size of the turn, one event moves
    // one page.
    const float turn = event->getScrollY() != 0 ? -event->getScrollY() : event->getScrollX();
    if (turn != 0) turnPage(turn > 0 ? 1 : -1);
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel, this);
  focus = MenuFocus::create();
  if (!focus) return false;
  addChild(focus, MenuFocus::kDepth);
  if (pageView) {
    // Enter on the map is the start button.
    focus->addRegion({pageView,
                      [this](int step) { turnPage(step); },
                      [this] {
                        // onStart makes no sound itself. The start button gets its click from
                        // onButtonClick, so the way in by key has to play it here.
                        services.sounds->playEffect("click");
                        onStart();
                      },
                      {}});
    focus->setFirst(pageView);
  }
  return true;
}

// Makes one page per record and finds out on the way which extra games are open. Page, record and
// level share one index, and onStart relies on that when it turns the current page back into a
// level.
void GS_ChooseLevel::buildPages() {
  if (!pageView) return;
  PlayerInfo* player = services.profile.get();
  const engine::Vector<LevelInfo*> levels = services.catalogue->getLevelInfos();
  const engine::Vector<LevelStorage*> records = player->getLevelStorages();
  // Taken from the local copy of the records before the profile grows below. With 10 records and
  // 12 levels, two records are added to the profile, but the loop still makes 10 pages and
  // records[i] stays within the copy.
  const std::size_t pageCount = records.size();

  // A catalogue that grew since the profile was made: locked records for the new levels.
  for (std::size_t i = records.size(); i < levels.size(); ++i) {
    LevelStorage* record = LevelStorage::create();
    // Ids count from one while the index counts from zero: the record at index 10 gets id 11.
    record->setId(static_cast<int>(i) + 1);
    record->setLock(true);
    player->pushLevelStorage(record);
  }

  pageView->setCustomScrollThreshold(kScrollThreshold);
  pageView->setUsingCustomScrollThreshold(true);
  // Pages already in the view would shift the new ones and break the match between page index and
  // level index.
  pageView->removeAllPages();
  bool miniGameOpen = false;
  bool endlessOpen = false;
  for (std::size_t i = 0; i < pageCount; ++i) {
    engine::ui::Layout* page = engine::ui::Layout::create();
    page->setContentSize(pageView->getContentSize());

    auto* city = engine::ui::Button::create("gui/gui_city.png", "gui/gui_city.png", "",
                                            engine::ui::TextureResType::PLIST);
    city->setName("Button_City");
    city->setPosition(engine::Vec2(190, 150));
    // The card is a picture to drag, not a button to press: the map takes its touches.
    city->setTouchEnabled(false);
    page->addChild(city);

    // There can be more records than levels. Such a page gets an empty name here and the default
    // icon below instead of a read past the end of levels.
    const std::string name = i < levels.size() ? levels[i]->getName() : std::string();
    auto* text = engine::ui::Text::create(name, kFont, 36);
    text->setName("Text_City");
    text->setPosition(engine::Vec2(190, 25));
    text->enableOutline(kNameOutline, kNameOutlineSize);
    page->addChild(text);

    engine::Sprite* mode = createPicture(modeIcon(i < levels.size() ? levels[i]->getGameMode() : 0));
    if (mode) {
      mode->setName("Mode_City");
      mode->setPosition(engine::Vec2(285, 100));
      page->addChild(mode);
    }
    pageView->addPage(page);

    // The catalogue closes with a placeholder that cannot be played.
    const bool placeholder = i + 1 == pageCount;
    if (records[i]->getLock() || placeholder) {
      tintLocked(city);
      tintLocked(mode);
      text->setColor(kLockedName);
      if (engine::Sprite* lock = createPicture(kLockPicture)) {
        lock->setName("Lock_City");
        lock->setPosition(kLockPosition);
        page->addChild(lock);
      }
    } else {
      // One playable page at or beyond the threshold is enough, and the flag then stays set. If
      // index 10 is playable both games open; if index 4 is the furthest, only the mini game does.
      // Locked pages and the closing placeholder never reach this branch.
      miniGameOpen = miniGameOpen || static_cast<int>(i) >= kMiniGameFromPage;
      endlessOpen = endlessOpen || static_cast<int>(i) >= kEndlessFromPage;
    }
    if (placeholder) text->setString("COMING SOON");
  }

  if (miniGameButton) {
    miniGameButton->setVisible(miniGameOpen);
    if (miniGameOpen && !player->getIsMiniGame()) miniGameButton->runAction(createPulse());
  }
  if (endlessButton) {
    endlessButton->setVisible(endlessOpen);
    // Attached only when the city is open, so onEndless does not have to look at the player's
    // progress again.
    if (endlessOpen) onButtonClick(services, endlessButton, [this] { onEndless(); });
  }
}

// Scrolls once to the level stored in the profile, then does nothing on later frames. The flag is
// cleared first, so it is spent even when there is no page view.
void GS_ChooseLevel::update(float) {
  if (!scrollPending) return;
  scrollPending = false;
  if (pageView) pageView->scrollToPage(services.profile->getLevelIndex());
}

// The one way to page by button, wheel or key. A step beyond either end is dropped rather than
// wrapped: with 12 pages, a step of 1 from index 11 gives 12 and nothing moves.
void GS_ChooseLevel::turnPage(int step) {
  if (!pageView || pageView->getPageCount() == 0) return;
  const int current = pageView->getCurrentPageIndex();
  const int target = current + step;
  if (target < 0 || target >= pageView->getPageCount()) return;
  pageView->scrollToPage(target);
}

void GS_ChooseLevel::onNextPage() { turnPage(1); }

void GS_ChooseLevel::onPreviousPage() { turnPage(-1); }

// Checks the page shown, then records the choice and opens the next screen. The button's enabled
// state is tested here because Enter on the map calls this directly, without passing through the
// button.
void GS_ChooseLevel::onStart() {
  if (!pageView || !startButton || !startButton->isEnabled()) return;
  const int page = pageView->getCurrentPageIndex();
  PlayerInfo* player = services.profile.get();
  GameData* data = services.catalogue.get();
  const engine::Vector<LevelStorage*> records = player->getLevelStorages();
  const engine::Vector<LevelInfo*> levels = data->getLevelInfos();
  // The index must fit both lists, since records and levels can differ in length and both are read
  // with it below.
  if (page < 0 || page >= static_cast<int>(records.size()) || page >= static_cast<int>(levels.size())) return;
  // onEndless may have left this flag set from an earlier visit. The dinosaur selection reads it
  // to choose the title and icon, and would show the endless city for an ordinary level.
  data->setIsEndlessGame(false);
  // A city that cannot be started says why.
  if (page + 1 == pageView->getPageCount()) {
    showWhyLocked("city_coming_soon");
    return;
  }
  // Tested after the placeholder, so the closing page says that it is coming soon even when its
  // record is locked as well.
  if (records[static_cast<std::size_t>(page)]->getLock()) {
    showWhyLocked("city_locked");
    return;
  }

  // Catalogue and profile both receive the index and the current level, and the profile is saved
  // once its values are complete. The index in the profile is also the page that update scrolls to
  // when the map is next built.
  data->setLevelIndex(page);
  player->setLevelIndex(page);
  data->setCurrentLevel(levels[static_cast<std::size_t>(page)]);
  player->setCurrentLevel(records[static_cast<std::size_t>(page)]);
  player->saveGame();
  // Stops a second press or Enter from opening another screen while this one is still leaving.
  startButton->setEnabled(false);

  if (page == 0) {
    // The first level is played without a sidekick.
    player->setSelectedDino(SIDEKICK_NONE);
    services.navigator.open(SCREEN_GAME_PLAY, kPlayChosenLevel, ScreenTransition::FADE);
  } else {
    services.navigator.open(SCREEN_DINO_SELECT);
  }
}

void GS_ChooseLevel::showWhyLocked(const char* key) {
  // One message at a time: a second Enter behind it does not stack another.
  if (cover && cover->isVisible()) return;
  PopUpMessage* message = PopUpMessage::create(false);
  if (!message) return;
  // Raised only once the message exists: its callback is what lowers the cover, so without a
  // message the map would stay blocked.
  showCover(true);
  message->setMsg("", services.texts->getText(key), 0);
  message->setCallback([this](bool) { showCover(false); });
  addChild(message);
}

// Marks the run as endless and sets its city counter back to zero before the dinosaur selection
// opens. Disabling the button first makes a second press harmless.
void GS_ChooseLevel::onEndless() {
  if (!endlessButton || !endlessButton->isEnabled()) return;
  endlessButton->setEnabled(false);
  GameData* data = services.catalogue.get();
  data->setIsEndlessGame(true);
  data->setNEndlessCity(0);
  services.navigator.open(SCREEN_DINO_SELECT);
}

void GS_ChooseLevel::onBack() { services.navigator.open(SCREEN_MAIN_MENU); }

void GS_ChooseLevel::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
  // The back button and the back key lead to the same place; only one of the listeners acts.
  if (keyCode == engine::EventKeyboard::KeyCode::KEY_BACK && event) event->stopPropagation();
  GameState::onKeyReleased(keyCode, event);
}

void GS_ChooseLevel::onBackKey() {
  // A pop-up is open: it is left with its own buttons.
  if (cover && cover->isVisible()) return;
  // The back button gets its click from onButtonClick; the key does not pass through there, so the
  // sound is played here.
  services.sounds->playEffect("click");
  onBack();
}

void GS_ChooseLevel::onPowerUp() {
  showCover(true);
  removeMenuDino();
  services.profile->goDinosaurUpgrade();
  UpgradePopUp* popUp = UpgradePopUp::create(services);
  // Serves both as the pop-up's close callback and as the way out when no pop-up could be made, so
  // the cover comes down in either case.
  auto closed = [this] {
    showCover(false);
    addMenuDino();
  };
  if (!popUp) {
    closed();
    return;
  }
  popUp->closeCallback = closed;
  addPopUp(this, popUp);
}

// The cover goes up before the question appears, and the callback passed along takes it down
// again.
void GS_ChooseLevel::onGift() {
  showCover(true);
  addChild(createGiftQuestion(services, kGiftDiamonds, giftButton, [this] { showCover(false); }));
}

// Puts the reward display on the scene. The flight of the diamond is handed over as a callback, so
// it runs when that display calls for it and not at once.
void GS_ChooseLevel::onReward(int amount) {
  addChild(createVideoReward(services, amount, [this] { flyRewardDiamond(); }));
}

// The total is read from the profile when the flight starts, so it takes in whatever has been
// credited by then.
void GS_ChooseLevel::flyRewardDiamond() {
  flyDiamond(services, moneyPanel, diamondIcon, diamondText,
             static_cast<long>(services.profile->getDiamond()));
}

void GS_ChooseLevel::onMiniGame() {
  services.navigator.open(SCREEN_MINI_GAME_JUMP);
  services.profile->playMiniGame();
}

// Does nothing while a dinosaur is already held, so repeated calls do not stack a second one.
void GS_ChooseLevel::addMenuDino() {
  if (!menuDino) menuDino = createMenuDino(this, kDinoPosition);
}

void GS_ChooseLevel::removeMenuDino() { menuDino = nullptr; }

// Besides covering the map, this switches what the wheel, the back key and showWhyLocked do, as
// they test the cover's visibility.
void GS_ChooseLevel::showCover(bool shown) {
  if (cover) cover->setVisible(shown);
}

void GS_ChooseLevel::refreshMoney() { showMoney(services, goldText, diamondText); }
