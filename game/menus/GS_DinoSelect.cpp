/*
 * Shows the sidekicks in a list, lets the player choose or buy one, and starts the level or
 * endless run picked on the map. init reads the entries, restores the stored choice and builds the
 * list; touch and keys then meet in chooseEntry, which selects an owned sidekick or leads to a
 * purchase through didBuyDino. entries, the list items and the profile's sidekick numbers share
 * one index, so their order must agree. selectedIndex is the choice, cursorIndex only the place of
 * the key focus. Pop-ups work under a cover that setEnable raises and their callbacks lower.
 */
#include "game/menus/GS_DinoSelect.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/HostRequests.h"
#include "game/core/ScreenNavigator.h"
#include "game/core/ScreenSize.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/DinoInfoPopUp.h"
#include "game/menus/MenuFocus.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PopUpMessage.h"
#include "game/menus/UpgradePopUp.h"

namespace {

constexpr const char* kLayout = GS_DinoSelect::kLayoutFile;
constexpr const char* kMoneyEvent = "update_money";
constexpr const char* kBackgroundNormal = "gui/DinoSelect/gui_dino_select_bg.png";
constexpr const char* kBackgroundGlow = "gui/DinoSelect/gui_dino_select_bg_glow.png";
constexpr const char* kBackgroundDisabled = "gui/DinoSelect/gui_dino_select_bg_disable.png";
constexpr const char* kCrate = "gui/DinoSelect/gui_wooden_box.png";
// The crate (or the sidekick in its place) of an item.
constexpr int kCrateTag = 7001;
// From this level id on, a player who has not rated the game is asked to.
constexpr int kRatingFromLevelId = 5;
// Shared by the scrolling after a choice and after a cursor step, so both move the list at the
// same pace.
constexpr float kListScrollSeconds = 0.2f;

void playClick(const Services& services) { services.sounds->playEffect("click"); }

// Wraps a named animation so that it repeats without end. An unknown name is logged and gives
// null, which callers must test before running the action.
engine::Action* forever(const Services& services, const std::string& animation) {
  engine::Animate* animate = services.animations->getAnimate(animation.c_str());
  if (!animate) {
    engine::logError("CONTENT", "%s: no animation \"%s\"", GS_DinoSelect::kSidekickFile, animation.c_str());
    return nullptr;
  }
  return engine::RepeatForever::create(animate);
}

}  // namespace

GS_DinoSelect::GS_DinoSelect(const Services& services) : GameState(services) {}

GS_DinoSelect* GS_DinoSelect::create(const Services& services) {
  auto* scene = new GS_DinoSelect(services);
  return engine::autoreleasedIfInitialised(scene, scene->init());
}

// The money observer's lambda holds this scene's pointer, so the observer must not outlast it.
GS_DinoSelect::~GS_DinoSelect() {
  engine::Director::getInstance()->getNotificationCenter()->removeObserver(this, kMoneyEvent);
}

// Restores the choice and finds the widgets before it builds the list, since the list and the
// large picture depend on both. A false result comes only from the base init or from a focus that
// cannot be made.
bool GS_DinoSelect::init() {
  if (!GameState::init()) return false;
  // Reached from the results too, where the gameplay's music still plays.
  services.sounds->playMenuMusic();
  PlayerInfo* player = services.profile.get();
  LanguageManager* texts = services.texts.get();
  readSidekickList(kSidekickFile, entries);
  // −1 stands for no choice. A player who owns no sidekick gets it whatever number the profile
  // still holds.
  selectedIndex = player->getAvailableDinoIndex().empty() ? -1 : player->getSelectedDino();
  // Also covers a stored number beyond the list as read: with 6 entries, 6 or more becomes −1, so
  // later uses of it as an index stay in range.
  if (selectedIndex >= static_cast<int>(entries.size())) selectedIndex = -1;

  root = engine::ui::LayoutReader::createNode(kLayout);
  addChild(root);
  cover = findInLayout<engine::Node>(root, "Panel_Cover", kLayout);
  if (cover) {
    cover->setContentSize(engine::Director::getInstance()->getVisibleSize());
    cover->setVisible(false);
  }
  placePanels();
  showLevel();

  startButton = findInLayout<engine::ui::Button>(root, "Button_Start", kLayout);
  if (startButton) startButton->setTitleText(texts->getText("play"));
  // The last argument is true for the buttons of this screen because their handlers play the click
  // themselves. That lets buttonBackTouch serve the back key with the same sound.
  onButtonClick(
      services, startButton, [this] { buttonStartTouch(); }, true);
  onButtonClick(
      services, findInLayout<engine::ui::Button>(root, "Button_Back", kLayout), [this] { buttonBackTouch(); },
      true);
  setUpGiftOrRating();

  if (auto* powerUp = findInLayout<engine::ui::Button>(root, "Button_PowerUp", kLayout)) {
    if (!player->getIsDinosaurUpgrade()) powerUp->runAction(createPulse());
    if (auto* text = findInLayout<engine::ui::Text>(powerUp, "Text_PowerUp", kLayout))
      text->setString(texts->getText("power_up"));
    onButtonClick(
        services, powerUp, [this] { buttonPowerUpTouch(); }, true);
  }

  moneyPanel = findInLayout<engine::Node>(root, "Panel_Money", kLayout);
  goldText = findInLayout<engine::ui::Text>(root, "Text_Coin", kLayout);
  diamondText = findInLayout<engine::ui::Text>(root, "Text_Diamond", kLayout);
  diamondIcon = findInLayout<engine::Node>(root, "gui_coin_3_0", kLayout);
  updateMoney();

  largeDino = findInLayout<engine::Sprite>(root, "Sprite_Dino", kLayout);
  // Without a choice there is nothing to show; chooseEntry and reloadViewAfterBuyDino make the
  // picture visible once there is.
  if (largeDino) largeDino->setVisible(selectedIndex != -1);
  if (auto* light = findInLayout<engine::Sprite>(root, "gui_dino_show_light_45", kLayout))
    light->setBlendFunc(engine::BlendFunc::ADDITIVE);
  if (auto* title = findInLayout<engine::ui::Text>(root, "Text_23", kLayout))
    title->setString(texts->getText("select_sidekick"));

  buildList();
  // Needs the list items and largeDino, so it comes after both are in place. With −1 it returns at
  // once and no item is highlighted.
  updateUIItemAtIndex(selectedIndex, true);
  // The list has its final size only after a frame: then a choice far right is brought in.
  runAction(engine::Sequence::create(engine::DelayTime::create(0.05f), engine::CallFunc::create([this] {
                                       // Index 5 is the first that makes the list jump to its
                                       // right end; choices 0 to 4 leave it where it is.
                                       if (selectedIndex > 4 && listView) listView->jumpToRight();
                                     })));

  engine::Director::getInstance()->getNotificationCenter()->addObserver(
      this, [this](engine::Ref*) { updateMoney(); }, kMoneyEvent);
  // Asked for only when no video is ready. The gift button was already set up above and is not
  // looked at again when the video arrives.
  if (!services.catalogue->getHasRewardVideo()) services.host.preloadVideo();

  // The desktop: the wheel scrolls the list; the keys move a focus, which starts on play.
  auto* wheel = engine::EventListenerMouse::create();
  wheel->onMouseScroll = [this](engine::EventMouse* event) {
    // While a pop-up is open the wheel must not move the list behind it.
    if (cover && cover->isVisible()) return;
    // Vertical movement wins and is reversed, so turning up (scrollY 1) passes −1 and moves toward
    // the start of the list; sideways movement is passed as it is.
    scrollList(event->getScrollY() != 0 ? -event->getScrollY() : event->getScrollX());
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel, this);
  focus = MenuFocus::create();
  if (!focus) return false;
  addChild(focus, MenuFocus::kDepth);
  focus->setFirst(startButton);
  if (listView) {
    // The cursor needs a real item to stand on, so no choice (−1) starts it at 0.
    cursorIndex = std::max(0, selectedIndex);
    focus->addRegion({listView, [this](int step) { stepCursor(step); }, [this] { chooseEntry(cursorIndex); },
                      [this] {
                        // The focus frame follows the item under the cursor and falls back to the
                        // whole list when there is no such item, as with an empty list.
                        engine::ui::Widget* item = listView->getItem(cursorIndex);
                        return item ? MenuFocus::worldBox(item) : MenuFocus::worldBox(listView);
                      }});
  }
  return true;
}

// Fits the layout to the visible area, whose size varies with the screen: the background is
// centred and enlarged to cover it, the top panels follow the upper edge and the dinosaur panel
// stays in the middle.
void GS_DinoSelect::placePanels() {
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  if (auto* background = findInLayout<engine::Node>(root, "Sprite_1", kLayout)) {
    background->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    coverVisibleArea(background);
  }
  for (const char* name : {"Panel_Top", "Panel_Money"}) {
    // Only the height is replaced and x stays as laid out: with a visible height of 720 the panel
    // is placed at 715.
    if (auto* panel = findInLayout<engine::Node>(root, name, kLayout))
      panel->setPosition(engine::Vec2(panel->getPosition().x, visible.height - 5));
  }
  if (auto* panel = findInLayout<engine::Node>(root, "Panel_Dino", kLayout))
    panel->setPosition(engine::Vec2(visible.width / 2, panel->getPosition().y));
}

// Writes the name and objective of what is about to be played, from what the map stored in
// GameData. With neither an endless run nor a current level, the name stays empty and the icon is
// the building one.
void GS_DinoSelect::showLevel() {
  GameData* data = services.catalogue.get();
  int mode = 0;
  std::string name;
  // Tested first, because a current level from an earlier start may still be set while an endless
  // run is being prepared.
  if (data->getIsEndlessGame()) {
    name = services.texts->getText("endless_city");
    mode = 2;
  } else if (LevelInfo* level = data->getCurrentLevel()) {
    name = level->getName();
    mode = level->getGameMode();
  }
  if (auto* text = findInLayout<engine::ui::Text>(root, "Text_level", kLayout)) text->setString(name);
  if (auto* node = findInLayout<engine::Node>(root, "Node_level", kLayout)) {
    const char* icon = mode == 2   ? "gui/gui_icon_mode_destroy.png"
                       : mode == 1 ? "gui/gui_icon_mode_wave.png"
                                   : "gui/gui_icon_mode_building.png";
    if (engine::Sprite* sprite = createPicture(icon)) node->addChild(sprite);
  }
}

// Gives one place on the screen to either the gift or the request for a rating. The gift comes
// first; the rating appears only without a gift, for a player not yet marked as having reviewed,
// and not on the early levels.
void GS_DinoSelect::setUpGiftOrRating() {
  GameData* data = services.catalogue.get();
  PlayerInfo* player = services.profile.get();
  giftButton = findInLayout<engine::ui::Button>(root, "Button_Gift", kLayout);
  ratingButton = findInLayout<engine::ui::Button>(root, "Button_Rating", kLayout);
  // A ready video is not enough: the reward counter must be at least 2 as well.
  const bool gift = data->getHasRewardVideo() && data->getNumGamePlayReward() > 1;
  if (giftButton) giftButton->setVisible(gift);
  if (ratingButton) ratingButton->setVisible(false);
  const LevelInfo* level = data->getCurrentLevel();
  // Level 4 still counts as early and level 5 does not. An endless run is never early, whatever
  // level was played before it.
  const bool earlyLevel = !data->getIsEndlessGame() && level && level->getId() < kRatingFromLevelId;
  // The gift button gets its handler here even when it is hidden; its visibility was already
  // decided by gift above, so this branch can also end with neither button on view.
  if (gift || earlyLevel || player->getIsReviewed()) {
    onButtonClick(
        services, giftButton, [this] { buttonGiftTouch(); }, true);
  } else {
    if (giftButton) giftButton->setVisible(false);
    if (ratingButton) ratingButton->setVisible(true);
    onButtonClick(
        services, ratingButton, [this] { buttonRatingTouch(); }, true);
  }
  if (giftButton) {
    giftButton->runAction(createGiftBounce());
    if (auto* text = findInLayout<engine::ui::Text>(giftButton, "Text_FreeGift", kLayout))
      text->setString(services.texts->getText("free_gift"));
  }
}

// An index outside the list counts as locked, so such a call cannot lead to a choice or a
// purchase.
bool GS_DinoSelect::isLocked(int index) const {
  if (index < 0 || index >= static_cast<int>(entries.size())) return true;
  // The highest level is raised by one before comparing: for an entry with level 5, a value of 3
  // gives 4 < 5 and it is locked, while 4 gives 5 < 5 and it is open.
  return services.profile->getMaxCurrentLevel() + 1 < entries[static_cast<std::size_t>(index)].level;
}

// Copies the layout's model panel once per entry, in order, so that item i belongs to entries[i].
// Whether an item shows its sidekick or a closed crate is settled here; what depends on ownership
// or selection is left to drawItem, which later changes call again.
void GS_DinoSelect::buildList() {
  listView = findInLayout<engine::ui::ListView>(root, "ListView_Dino", kLayout);
  auto* model = findInLayout<engine::ui::Widget>(root, "Panel_Item", kLayout);
  if (!listView || !model) return;
  listView->setItemModel(model);
  listView->setScrollBarEnabled(false);
  listView->addEventListener(
      [this](engine::Ref* sender, engine::ui::ListView::EventType type) { selectedDino(sender, type); });
  // Items already in the list would push the new ones out of step with entries.
  listView->removeAllItems();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    listView->pushBackDefaultItem();
    engine::ui::Widget* item = listView->getItem(static_cast<int>(i));
    item->setVisible(true);
    const SidekickEntry& entry = entries[i];
    const int index = static_cast<int>(i);
    drawItem(index, false);

    engine::Sprite* crate = engine::Sprite::create(kCrate);
    crate->setTag(kCrateTag);
    // The picture is added to the item, not to the background, so it takes over the background's
    // position to sit on top of it.
    if (auto* background = engine::ui::Helper::seekNodeByName(item, "Image_Background"))
      crate->setPosition(background->getPosition());
    item->addChild(crate);
    auto* name = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(item, "Text_DinoName"));
    auto* price = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(item, "Text_Diamond"));
    if (isLocked(index)) {
      // A wobbling crate, and how far the player must go to open it.
      crate->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::ScaleTo::create(0.3f, 1.07f, 0.93f), engine::ScaleTo::create(0.3f, 1.0f, 1.0f),
          engine::DelayTime::create(0.2f))));
      if (name) name->setString("???");
      // The price label is used for the level needed instead; drawItem hides the diamond icon next
      // to it for the same reason.
      if (price) price->setString(services.texts->getText("level") + " " + std::to_string(entry.level));
    } else {
      if (name) name->setString(entry.name);
      if (price) price->setString(std::to_string(entry.price));
      crate->setScale(0.5f);
      // The same sprite that holds the crate picture for a locked entry plays the sidekick's
      // animation here. If the animation is missing, it keeps showing the crate.
      if (engine::Action* animation = forever(services, entry.animation)) crate->runAction(animation);
    }
  }
}

// Sets only the parts of an item that depend on ownership and selection, so it can be called again
// at any time without rebuilding the list. An index without an item is ignored.
void GS_DinoSelect::drawItem(int index, bool selected) {
  engine::ui::Widget* item = listView ? listView->getItem(index) : nullptr;
  if (!item) return;
  const bool owned = services.profile->isAvailableDino(index);
  if (auto* background = dynamic_cast<engine::ui::ImageView*>(
          engine::ui::Helper::seekWidgetByName(item, "Image_Background")))
    background->loadTexture(owned ? (selected ? kBackgroundGlow : kBackgroundNormal) : kBackgroundDisabled);
  if (auto* price = engine::ui::Helper::seekNodeByName(item, "Text_Diamond")) price->setVisible(!owned);
  // For a locked item the label holds a level and not a price, so a diamond beside it would
  // mislead.
  if (auto* icon = engine::ui::Helper::seekNodeByName(item, "Image_Diamond"))
    icon->setVisible(!owned && !isLocked(index));
}

// Redraws one item and also puts that entry's animation on the large picture, even when selected
// is false. Callers that clear all items must therefore finish with the selected one: with 6
// entries and choice 2, the clearing loop leaves entry 5 on the large picture and the last call
// puts 2 back.
void GS_DinoSelect::updateUIItemAtIndex(int index, bool selected) {
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  if (selected) {
    selectedIndex = index;
    engine::ui::Widget* item = listView ? listView->getItem(index) : nullptr;
    if (item) {
      const engine::Rect box = MenuFocus::worldBox(item);
      const engine::Rect view = MenuFocus::worldBox(listView);
      // An item cut off at an edge sends the list all the way to that end, not just far enough to
      // reveal the item. One that is fully in view leaves the list still.
      if (box.getMinX() < view.getMinX()) {
        listView->scrollToLeft(kListScrollSeconds, true);
      } else if (box.getMaxX() > view.getMaxX()) {
        listView->scrollToRight(kListScrollSeconds, true);
      }
    }
  }
  drawItem(index, selected);
  if (!largeDino) return;
  const SidekickEntry& entry = entries[static_cast<std::size_t>(index)];
  // The old endless animation has to stop first, or two would change the picture's frames at once.
  largeDino->stopAllActions();
  if (engine::Action* animation = forever(services, entry.animation)) largeDino->runAction(animation);
  // Each entry brings its own anchor, so the picture must take it along with the animation to
  // stand where that entry expects.
  largeDino->setAnchorPoint(engine::Vec2(entry.anchorX, entry.anchorY));
}

// The list reports both the start and the end of a touch on an item; acting only on the end makes
// one tap one choice.
void GS_DinoSelect::selectedDino(engine::Ref*, engine::ui::ListView::EventType type) {
  if (type != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END || !listView) return;
  chooseEntry(listView->getCurSelectedIndex());
}

// The common path for a tap and for Enter on the cursor. A locked or invalid index ends it without
// a sound. An owned sidekick is selected at once; otherwise the player gets either the message
// about too few diamonds or the offer, and nothing is paid until didBuyDino.
void GS_DinoSelect::chooseEntry(int index) {
  if (index < 0 || index >= static_cast<int>(entries.size()) || isLocked(index)) return;
  playClick(services);
  PlayerInfo* player = services.profile.get();
  const SidekickEntry& entry = entries[static_cast<std::size_t>(index)];
  if (player->isAvailableDino(index)) {
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) updateUIItemAtIndex(i, false);
    updateUIItemAtIndex(index, true);
    if (largeDino) largeDino->setVisible(true);
    return;
  }
  // From here on a pop-up follows, so the cover goes up. Both ways below pass a callback that
  // lowers it: the message directly, the offer through didBuyDino.
  setEnable(false);
  // Having exactly the price is enough: 50 diamonds for a price of 50 go on to the offer.
  if (player->getDiamond() < static_cast<float>(entry.price)) {
    PopUpMessage* message = PopUpMessage::create(false);
    message->setMsg("", services.texts->getText("not_enough"), 0);
    message->setCallback([this](bool) { setEnable(true); });
    addChild(message);
    return;
  }
  // Entry 3 gives "description_dino_3". The fixed part has 17 characters, so 32 bytes hold it with
  // the longest int (11 characters) and the closing zero.
  char key[32];
  std::snprintf(key, sizeof key, "description_dino_%d", index);
  DinoInfoPopUp* offer =
      DinoInfoPopUp::create(services, index, entry.animation, entry.price, services.texts->getText(key));
  offer->setCallback([this](int boughtIndex, int price) { didBuyDino(boughtIndex, price); });
  addPopUp(this, offer);
}

// Receives the answer of the offer. The cover comes down for either button; cancel arrives with
// index −1 and changes nothing else. For OK the sidekick is granted and the price taken before the
// view is redrawn, because drawItem asks the profile who is owned.
void GS_DinoSelect::didBuyDino(int index, int price) {
  setEnable(true);
  if (index < 0) return;
  PlayerInfo* player = services.profile.get();
  player->buyDino(index);
  player->addDiamond(-price);
  reloadViewAfterBuyDino(index);
}

// A bought sidekick becomes the choice straight away. The picture is made visible here because it
// stays hidden until the player has a first sidekick.
void GS_DinoSelect::reloadViewAfterBuyDino(int index) {
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) updateUIItemAtIndex(i, false);
  updateUIItemAtIndex(index, true);
  if (largeDino) largeDino->setVisible(true);
  updateMoney();
}

void GS_DinoSelect::updateMoney() { showMoney(services, goldText, diamondText); }

void GS_DinoSelect::didClosePopUp() { setEnable(true); }

// The cover is shown when the screen is disabled, hence the reversed value. The wheel and the back
// key read the same visibility to know whether a pop-up is open.
void GS_DinoSelect::setEnable(bool enabled) {
  if (cover) cover->setVisible(!enabled);
}

void GS_DinoSelect::buttonStartTouch() {
  if (!startButton || !startButton->isEnabled()) return;
  // Together with the test above, this lets only the first press open the game.
  startButton->setEnabled(false);
  playClick(services);
  // The list index is stored as the sidekick type without translation, and −1 passes through when
  // nothing is chosen. init reads the same number back as an index, so the order of the entries
  // must match the type's numbering.
  services.profile->setSelectedDino(static_cast<DinoType>(selectedIndex));
  services.navigator.open(SCREEN_GAME_PLAY, kPlayChosenLevel, ScreenTransition::FADE);
}

void GS_DinoSelect::buttonBackTouch() {
  playClick(services);
  services.navigator.open(SCREEN_CHOOSE_LEVEL);
}

// The back key is stopped here before the base class handles it, so no other listener acts on the
// same press.
void GS_DinoSelect::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
  if (keyCode == engine::EventKeyboard::KeyCode::KEY_BACK && event) event->stopPropagation();
  GameState::onKeyReleased(keyCode, event);
}

void GS_DinoSelect::onBackKey() {
  // A pop-up is open: it is left with its own buttons.
  if (cover && cover->isVisible()) return;
  buttonBackTouch();
}

void GS_DinoSelect::buttonPowerUpTouch() {
  playClick(services);
  openUpgrades();
}

// Covers the screen, tells the profile that the upgrades were visited, which ends the pulse on the
// next build, and opens the pop-up. The close callback must be set before the pop-up can be
// closed, as it is what lowers the cover.
void GS_DinoSelect::openUpgrades() {
  setEnable(false);
  services.profile->goDinosaurUpgrade();
  UpgradePopUp* popUp = UpgradePopUp::create(services);
  popUp->closeCallback = [this] { didClosePopUp(); };
  addPopUp(this, popUp);
}

void GS_DinoSelect::buttonRatingTouch() {
  playClick(services);
  setEnable(false);
  PopUpMessage* question = PopUpMessage::create(true);
  // Without a question no callback would ever run, so the cover raised just above is lowered again
  // here.
  if (!question) {
    setEnable(true);
    return;
  }
  question->showRating(true);
  question->setMsg("", services.texts->getText("rating_msg"), 0);
  question->setCallback([this](bool yes) {
    setEnable(true);
    // Asked once: whatever the answer, the request does not come back.
    services.profile->onReview();
    if (yes) services.host.ratingGame();
    if (ratingButton) ratingButton->setVisible(false);
  });
  addChild(question);
}

// The question gets the callback that lowers the cover; this method only raises it.
void GS_DinoSelect::buttonGiftTouch() {
  playClick(services);
  setEnable(false);
  addChild(createGiftQuestion(services, kGiftDiamonds, giftButton, [this] { setEnable(true); }));
}

void GS_DinoSelect::onReward(int amount) {
  addChild(createVideoReward(services, amount, [this] { flyRewardDiamond(); }));
}

// Uses the profile's total at the moment the flight starts, not the one from when the video began.
void GS_DinoSelect::flyRewardDiamond() {
  flyDiamond(services, moneyPanel, diamondIcon, diamondText,
             static_cast<long>(services.profile->getDiamond()));
}

// Moves only the key focus. The choice changes when Enter passes cursorIndex to chooseEntry, so
// the player can look along the list, locked entries included, without selecting.
void GS_DinoSelect::stepCursor(int step) {
  const int count = static_cast<int>(entries.size());
  if (count == 0 || !listView) return;
  // The ends hold the cursor instead of wrapping it: with 6 entries, a step of 1 from index 5
  // stays at 5.
  cursorIndex = std::clamp(cursorIndex + step, 0, count - 1);
  // Keep the item under the cursor in view.
  listView->scrollToItem(cursorIndex, engine::Vec2(0.5f, 0.5f), engine::Vec2(0.5f, 0.5f), kListScrollSeconds);
}

// Moves the list's content by whole items for each notch. With items 100 wide and a margin of 10,
// one notch shifts the content 110 to the left, which brings in what lies to the right.
void GS_DinoSelect::scrollList(float notches) {
  if (!listView || notches == 0) return;
  engine::ui::Widget* first = listView->getItem(0);
  // The first item stands for the width of all, since they are copies of one model; 100 is used
  // when the list is empty.
  const float step = (first ? first->getContentSize().width : 100) + listView->getItemsMargin();
  // A scroll still running from a choice or a cursor step would go on moving the content after the
  // position is set by hand.
  listView->stopAutoScroll();
  listView->setInnerContainerPosition(listView->getInnerContainerPosition() -
                                      engine::Vec2(notches * step, 0));
}
