/*
 * Builds a paged list of dinosaurs and turns touches into purchases and a choice of the one to
 * play. init() fills the layout, reads the content list and makes a page for each entry; the
 * handlers then change the profile and call updateUI(), which draws the page in view from the
 * profile again. A page index, an entry index and the profile's dinosaur index are one and the
 * same number. The choice follows the last owned page that was shown and is written to the profile
 * only on closing. Once `closing` is set, further touches on close, upgrade and buy do nothing.
 */
#include "game/menus/UpgradePopUp.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/AssetAvailability.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/ContentGroups.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/LayoutLookup.h"
#include "game/data/ContentReader.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/DinoInfoPopUp.h"
#include "game/menus/PopUpMessage.h"
#include "game/menus/PopUpSlide.h"

namespace {

constexpr const char* kLayoutFile = "UpgradePopup.csb";
constexpr const char* kFont = "fonts/UTM Impact.ttf";
constexpr const char* kMoneyEvent = "update_money";
// Equal to the size of Track::marks, which the loops over the marks index with it: the two must
// change together. A maximum above six would still show six marks.
constexpr int kMarkCount = 6;
constexpr const char* kFillFrame = "gui/UpgradePopup/gui_upgrade_fill.png";
constexpr const char* kEmptyFrame = "gui/UpgradePopup/gui_upgrade_empty.png";

// The five tracks in `UpgradeType` order: their rows, the entry keys of their maximum and
// their labels. The row's button carries the track's tag, 1 to 5.
struct TrackRow {
  const char* panel;
  const char* maxKey;
  const char* label;
};
constexpr TrackRow kTrackRows[UPGRADE_TYPE_COUNT] = {{"Panel_Power", "power", "power"},
                                                     {"Panel_HealthPoint", "hp", "heal_point"},
                                                     {"Panel_Speed", "speed", "speed"},
                                                     {"Panel_JumpPower", "jump", "jump_power"},
                                                     {"Panel_Skill", "skill", "skill"}};

std::string text(const Services& services, const char* key) { return services.texts->getText(key); }

void playClick(const Services& services) { services.sounds->playEffect("click"); }

std::string number(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  return buffer;
}

void setActive(engine::ui::Widget* button, bool active) {
  button->setEnabled(active);
  button->setBright(active);
}

// The textures of the profile's dinosaur packs are large: drop those nothing shows before
// another pack is loaded.
void loadMainDinoPack(const Services& services, int type) {
  engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
  // Sheets still to be fetched: the next screen that shows the dinosaur waits for them and
  // loads the pack then.
  engine::AssetAvailability* assets = engine::Director::getInstance()->getAssets();
  if (const std::string group = content_groups::mainDino(type); !assets->isAvailable(group)) {
    assets->request(group);
    return;
  }
  const std::string pack = getMainDinoPackFile(type);
  if (!pack.empty()) services.animations->loadAnimations(pack.c_str());
}

}  // namespace

std::vector<MainDinoEntry> loadMainDinoEntries(const std::string& file) {
  std::vector<MainDinoEntry> entries;
  const engine::ValueMap root = engine::Director::getInstance()->getFileUtils()->getValueMapFromFile(file);
  ContentReader reader(file);
  const engine::ValueVector* list = reader.requireArray(root, "the root", "listDino");
  // With no list there are no entries and no pages: currentPage() then gives -1 and updateUI()
  // draws nothing.
  if (!list) return entries;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string where = "dinosaur " + std::to_string(i);
    if ((*list)[i].getType() != engine::Value::Type::MAP) {
      reader.report(where, "is not a dictionary");
      // An empty entry keeps the place of the broken one, because the index is what ties an entry
      // to the profile's dinosaur. If item 2 is not a dictionary, item 3 is still entries[3].
      entries.emplace_back();
      continue;
    }
    const engine::ValueMap& item = (*list)[i].asValueMap();
    MainDinoEntry entry;
    entry.name = reader.requireString(item, where, "name");
    entry.price = reader.requireInt(item, where, "price");
    for (int type = 0; type < UPGRADE_TYPE_COUNT; ++type)
      entry.maxLevels[type] = reader.requireInt(item, where, kTrackRows[type].maxKey);
    entry.animation = reader.requireString(item, where, "animation");
    // Replaces the default anchor of (0.5, 0.5), which therefore stays only in the empty entry of
    // an item that is not a dictionary.
    entry.anchor = engine::Vec2(static_cast<float>(reader.requireNumber(item, where, "anchorX")),
                                static_cast<float>(reader.requireNumber(item, where, "anchorY")));
    entry.skillName = reader.requireString(item, where, "skillname");
    entry.skillSprite = reader.requireString(item, where, "skillsprite");
    entries.push_back(entry);
  }
  return entries;
}

UpgradePopUp* UpgradePopUp::create(const Services& services) {
  auto* popUp = new UpgradePopUp(services);
  return engine::autoreleasedIfInitialised(popUp, popUp->init());
}

// A widget the layout lacks leaves its field null, and the later code tests the fields before it
// uses them. The second half depends on its order: entries, then the choice, then the pages, then
// the first drawing.
bool UpgradePopUp::init() {
  if (!Node::init()) return false;
  nodePopUp = engine::ui::LayoutReader::createNode(kLayoutFile);
  addChild(nodePopUp);

  using Type = engine::ui::Widget::TouchEventType;
  engine::Node* board = findInLayout(nodePopUp, "Panel_1", kLayoutFile);
  if (auto* close = findInLayout<engine::ui::Button>(board, "Button_1", kLayoutFile))
    close->addTouchEventListener([this](engine::Ref* sender, Type type) { buttonCloseTouch(sender, type); });
  for (int type = 0; type < UPGRADE_TYPE_COUNT; ++type) {
    Track& track = tracks[type];
    track.row = findInLayout(board, kTrackRows[type].panel, kLayoutFile);
    // The track's other pointers stay null as well, and showTrack() skips null nodes.
    if (!track.row) continue;
    track.button = findInLayout<engine::ui::Button>(track.row, "Button_Upgrade", kLayoutFile);
    if (track.button) {
      // One more than the track's index, so the speed row, index 2, gets tag 3.
      // buttonUpgradeTouch() takes the one off again.
      track.button->setTag(type + 1);
      track.button->addTouchEventListener(
          [this](engine::Ref* sender, Type touch) { buttonUpgradeTouch(sender, touch); });
    }
    track.price = findInLayout<engine::ui::Text>(track.row, "Text_Price", kLayoutFile);
    track.coin = findInLayout(track.row, "gui_coin", kLayoutFile);
    if (auto* label = findInLayout<engine::ui::Text>(track.row, "Text_1_0", kLayoutFile))
      label->setString(text(services, kTrackRows[type].label));
    for (int mark = 0; mark < kMarkCount; ++mark) {
      const std::string name = "gui_upgrade_fill_" + std::to_string(mark + 1);
      track.marks[mark] = findInLayout(track.row, name.c_str(), kLayoutFile);
    }
  }
  if (auto* title = findInLayout<engine::ui::Text>(board, "Text_1", kLayoutFile))
    title->setString(text(services, "upgrade_power"));
  textName = findInLayout<engine::ui::Text>(board, "Text_Name", kLayoutFile);
  textSkill = findInLayout<engine::ui::Text>(board, "Text_Skill", kLayoutFile);
  spriteSkill = findInLayout(board, "Sprite_Skill", kLayoutFile);

  buttonPrevious = findInLayout<engine::ui::Button>(nodePopUp, "Button_Previous", kLayoutFile);
  buttonNext = findInLayout<engine::ui::Button>(nodePopUp, "Button_Next", kLayoutFile);
  for (engine::ui::Button* button : {buttonPrevious, buttonNext}) {
    if (button) button->addClickEventListener([this](engine::Ref* sender) { onClickBtnListDino(sender); });
  }
  coverPanel = findInLayout(nodePopUp, "Panel_Cover", kLayoutFile);
  if (coverPanel) coverPanel->setVisible(false);

  // Read before the choice is checked against their number and before buildPages() makes a page
  // for each.
  entries = loadMainDinoEntries();
  const int chosen = services.profile->getSelectedMain();
  // A stored choice outside the list falls back to the first dinosaur: with six entries, both -1
  // and 6 become 0, while 5 stays.
  selectedMain = chosen >= 0 && chosen < static_cast<int>(entries.size()) ? chosen : 0;
  // Kept unchanged until closing, where a different choice means that another animation pack has
  // to be loaded.
  openingMain = selectedMain;

  engine::Node* dinoPanel = findInLayout(nodePopUp, "Panel_Dino", kLayoutFile);
  pageView = findInLayout<engine::ui::PageView>(dinoPanel, "PageView_Dino", kLayoutFile);
  buildPages();
  // The listener is added after the pages are built, so building them cannot reach onPageView()
  // and change the choice. The index is set last because its page has to exist by then.
  if (pageView) {
    pageView->addEventListener(
        [this](engine::Ref* sender, engine::ui::PageView::EventType type) { onPageView(sender, type); });
    pageView->setCurrentPageIndex(selectedMain);
  }
  // The first drawing is made directly and does not depend on an event from the page view.
  updateUI();
  return true;
}

// Adds one page for each entry, in the order of the entries, and never skips one: the page's index
// is later used to look up both the entry and the profile's dinosaur.
void UpgradePopUp::buildPages() {
  if (!pageView) return;
  pageView->setCustomScrollThreshold(50);
  pageView->setUsingCustomScrollThreshold(true);
  pageView->removeAllPages();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto index = static_cast<int>(i);
    const MainDinoEntry& entry = entries[i];
    engine::ui::Layout* page = engine::ui::Layout::create();

    if (engine::Sprite* chosen = createPicture("gui/gui_list_dino_select.png")) {
      chosen->setPosition(engine::Vec2(95, 164));
      chosen->setTag(kSelectedPictureTag);
      // Pages of unchosen dinosaurs get the picture too, only fully transparent. onSelect() can
      // then move the mark by changing opacities, without making or removing nodes.
      chosen->setOpacity(index == selectedMain ? 255 : 0);
      page->addChild(chosen);
    }

    engine::Sprite* dino = engine::Sprite::create();
    if (engine::Animate* animate = services.animations->getAnimate(entry.animation.c_str())) {
      dino->runAction(engine::RepeatForever::create(animate));
    } else {
      // The page is still added, with a sprite that has no animation, so the pages after it keep
      // their indices.
      engine::logError("CONTENT", "%s: no animation \"%s\"", kLayoutFile, entry.animation.c_str());
    }
    dino->setScale(0.7f);
    dino->setFlippedX(true);
    dino->setAnchorPoint(entry.anchor);
    dino->setRotation(-90);
    dino->setPosition(engine::Vec2(170, 164));
    page->addChild(dino);

    const DinoInfo* info = infoOfPage(index);
    // A dinosaur the profile has no record of counts as not owned and gets the offer as well.
    if (!info || !info->getOwned()) {
      // Price and button hang on one tagged node, so didBuyDino() takes the whole offer away by
      // removing a single child.
      engine::Node* offer = engine::Node::create();
      offer->setTag(kOfferTag);
      offer->setPosition(engine::Vec2::ZERO);
      engine::ui::Text* price = engine::ui::Text::create(number(entry.price), kFont, 40);
      price->setPosition(engine::Vec2(170, 179));
      price->setRotation(-90);
      if (engine::Sprite* diamond = createPicture("gui/gui_diamond.png")) {
        diamond->setScale(0.75f);
        diamond->setPosition(engine::Vec2(-30, 30));
        price->addChild(diamond);
      }
      offer->addChild(price);
      engine::ui::Button* buy = engine::ui::Button::create("gui/btn_buy_dino.png");
      buy->setTitleFontName(kFont);
      buy->setTitleFontSize(30);
      buy->setTitleText(text(services, "buy"));
      buy->setRotation(-90);
      buy->setPosition(engine::Vec2(90, 164));
      // The page's index, counted from 0 here, unlike the upgrade buttons' tags, which start at 1.
      // onClickBuyDino() reads it back to find the entry.
      buy->setTag(index);
      buy->addClickEventListener([this](engine::Ref* sender) { onClickBuyDino(sender); });
      offer->addChild(buy);
      page->addChild(offer);
    }
    pageView->addPage(page);
  }
}

// Gives -1 when there is no page view or its index has no entry, so a result of 0 or more can
// index `entries` directly.
int UpgradePopUp::currentPage() const {
  if (!pageView) return -1;
  const int page = pageView->getCurrentPageIndex();
  return page >= 0 && page < static_cast<int>(entries.size()) ? page : -1;
}

DinoInfo* UpgradePopUp::infoOfPage(int page) const { return services.profile->getDinoInfo(page); }

// This switch and the one in raiseLevel() must cover the same tracks: a new track needs a case in
// both, or its level would read as 0 or never rise. `info` must not be null.
int UpgradePopUp::levelOf(const DinoInfo* info, int type) {
  switch (type) {
    case UPGRADE_POWER: return info->getPower();
    case UPGRADE_HEAL: return info->getHp();
    case UPGRADE_SPEED: return info->getSpeed();
    case UPGRADE_JUMP: return info->getJump();
    case UPGRADE_SKILL: return info->getSkill();
    default: return 0;
  }
}

// Checks neither the maximum nor the gold, and takes no payment: buttonUpgradeTouch() does all of
// that around the call.
void UpgradePopUp::raiseLevel(DinoInfo* info, int type) {
  const int level = levelOf(info, type) + 1;
  switch (type) {
    case UPGRADE_POWER: info->setPower(level); break;
    case UPGRADE_HEAL: info->setHp(level); break;
    case UPGRADE_SPEED: info->setSpeed(level); break;
    case UPGRADE_JUMP: info->setJump(level); break;
    case UPGRADE_SKILL: info->setSkill(level); break;
    default: break;
  }
}

void UpgradePopUp::updateUI() {
  const int page = currentPage();
  if (page < 0) return;
  const MainDinoEntry& entry = entries[static_cast<std::size_t>(page)];
  if (textName) textName->setString(entry.name);
  // The list names the skill in English; the player's language has its own name for it.
  if (textSkill) textSkill->setString(services.texts->getText(std::string("skillname_") + getMainDinoNameString(page)));
  if (spriteSkill && !entry.skillSprite.empty()) showPicture(spriteSkill, entry.skillSprite);
  const DinoInfo* info = infoOfPage(page);
  for (int type = 0; type < UPGRADE_TYPE_COUNT; ++type) showTrack(type, info, entry);
}

// Draws one track from the level in `info` and the maximum in `entry`. With a maximum of 4 and a
// level of 2, marks 1 and 2 are filled, 3 and 4 are empty, and 5 and 6 are hidden. A null `info`
// is drawn as level 0.
void UpgradePopUp::showTrack(int type, const DinoInfo* info, const MainDinoEntry& entry) {
  const Track& track = tracks[type];
  const int level = info ? levelOf(info, type) : 0;
  const int maximum = entry.maxLevels[type];
  for (int mark = 1; mark <= kMarkCount; ++mark) {
    engine::Node* node = track.marks[mark - 1];
    if (!node) continue;
    node->setVisible(maximum >= mark);
    if (maximum >= mark) showPicture(node, level >= mark ? kFillFrame : kEmptyFrame);
  }
  // Price, button and coin show together or not at all: a dinosaur that is not owned, or a track
  // at its maximum, has nothing to sell.
  const bool upgradable = info && info->getOwned() && level < maximum;
  for (engine::Node* node :
       {static_cast<engine::Node*>(track.price), static_cast<engine::Node*>(track.button), track.coin}) {
    if (node) node->setVisible(upgradable);
  }
  // Leaves before the price is looked up, since a full track has no next level to ask for.
  if (!upgradable) return;
  // The price is that of the level to be bought, not of the present one: at level 2 the entry for
  // level 3 is read. buttonUpgradeTouch() must use the same lookup, or it would charge something
  // other than the price shown.
  const int price = services.catalogue.get()
                        ->getValueUpgradeInfo(static_cast<UpgradeType>(type), "Prices", level + 1)
                        .asInt();
  if (track.price) track.price->setString(number(price));
  // Gold equal to the price is enough.
  if (track.button) setActive(track.button, services.profile->getGold() >= static_cast<float>(price));
}

// Buys one level of the touched button's track for the dinosaur in view. Every check comes before
// the first change, so a refused touch leaves both level and gold as they were. Only the end of a
// touch counts, so that one press buys one level.
void UpgradePopUp::buttonUpgradeTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (type != engine::ui::Widget::TouchEventType::ENDED || closing) return;
  playClick(services);
  DinoInfo* info = infoOfPage(currentPage());
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!info || !info->getOwned() || !button) return;
  const int track = button->getTag() - 1;
  // Refuses a sender whose tag was not set from 1 to 5, before the track is used as an array
  // index.
  if (track < 0 || track >= UPGRADE_TYPE_COUNT) return;
  const int level = levelOf(info, track);
  if (level >= entries[static_cast<std::size_t>(currentPage())].maxLevels[track]) return;
  PlayerInfo* player = services.profile.get();
  const int price = services.catalogue.get()
                        ->getValueUpgradeInfo(static_cast<UpgradeType>(track), "Prices", level + 1)
                        .asInt();
  // The button is dimmed then, but a level is never bought on credit.
  if (player->getGold() < static_cast<float>(price)) return;
  raiseLevel(info, track);
  player->setGold(player->getGold() - static_cast<float>(price));
  // Follows both changes because it reads both. All five tracks are drawn again, since the gold
  // spent may put another one out of reach: with 500 gold, a level for 300 leaves 200, and a
  // button priced at 250 goes inactive.
  updateUI();
  engine::Director::getInstance()->getNotificationCenter()->postNotification(kMoneyEvent);
}

// Only starts the scroll; choosing and redrawing are left to onPageView(). The ends do not wrap:
// with six pages, next works from pages 0 to 4 and previous from 1 to 5.
void UpgradePopUp::onClickBtnListDino(engine::Ref* sender) {
  playClick(services);
  if (!pageView) return;
  const int page = pageView->getCurrentPageIndex();
  if (sender == buttonNext && page < pageView->getPageCount() - 1) {
    pageView->scrollToPage(page + 1);
  } else if (sender == buttonPrevious && page > 0) {
    pageView->scrollToPage(page - 1);
  }
}

void UpgradePopUp::onPageView(engine::Ref*, engine::ui::PageView::EventType) {
  const int page = currentPage();
  const DinoInfo* info = infoOfPage(page);
  // A page that is not owned can be looked at without becoming the choice. If only dinosaur 0 is
  // owned, paging to 3 shows its details, and closing there still stores 0.
  if (info && info->getOwned()) onSelect(page);
  updateUI();
}

void UpgradePopUp::onSelect(int index) {
  // Set before the page view is tested, so the choice holds even without one. The profile learns
  // of it only in buttonCloseTouch().
  selectedMain = index;
  if (!pageView) return;
  for (int page = 0; page < pageView->getPageCount(); ++page) {
    if (engine::Node* chosen = pageView->getItem(page)->getChildByTag(kSelectedPictureTag))
      chosen->setOpacity(page == index ? 255 : 0);
  }
}

// Opens either the purchase pop-up or the message that there are too few diamonds. Nothing is paid
// here: the purchase itself is made in didBuyDino(), once the player has answered.
void UpgradePopUp::onClickBuyDino(engine::Ref* sender) {
  playClick(services);
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || closing) return;
  const int page = button->getTag();
  if (page < 0 || page >= static_cast<int>(entries.size())) return;
  if (pageView) pageView->scrollToPage(page);
  const MainDinoEntry& entry = entries[static_cast<std::size_t>(page)];
  engine::Node* parent = getParent();
  // Tested before the cover is shown: without a parent no pop-up could be added, and so nothing
  // would call back to hide the cover again.
  if (!parent) return;
  if (coverPanel) coverPanel->setVisible(true);
  if (services.profile->getDiamond() < static_cast<float>(entry.price)) {
    PopUpMessage* message = PopUpMessage::create(false);
    message->setMsg("", text(services, "not_enough"), 0);
    message->setCallback([this](bool) {
      if (coverPanel) coverPanel->setVisible(false);
    });
    // Added beside this pop-up, one step higher in the order, so it is drawn above it.
    parent->addChild(message, getLocalZOrder() + 1);
    return;
  }
  // The confirmation spreads itself over the screen's height; raising it as well would
  // lift it off the middle of any screen taller than 16:9.
  DinoInfoPopUp* purchase = DinoInfoPopUp::create(services, page, entry.animation, entry.price, entry.name);
  purchase->setCallback([this](int index, int price) { didBuyDino(index, price); });
  parent->addChild(purchase, getLocalZOrder() + 1);
}

void UpgradePopUp::didBuyDino(int index, int price) {
  // Comes before the test for a cancel, because the cover has to go whatever the answer was.
  if (coverPanel) coverPanel->setVisible(false);
  if (index < 0) return;
  DinoInfo* info = infoOfPage(index);
  if (!info) return;
  // The offer goes with the purchase, so the page no longer has a button to buy the same dinosaur
  // again.
  if (pageView && index < pageView->getPageCount()) pageView->getItem(index)->removeChildByTag(kOfferTag);
  PlayerInfo* player = services.profile.get();
  info->setOwned(true);
  player->saveDino();
  player->addDiamond(-price);
  engine::Director::getInstance()->getNotificationCenter()->postNotification(kMoneyEvent);
  // The new dinosaur becomes the choice at once. Ownership has been set by now, so updateUI()
  // shows its upgrade buttons.
  onSelect(index);
  updateUI();
}

void UpgradePopUp::buttonCloseTouch(engine::Ref*, engine::ui::Widget::TouchEventType type) {
  if (type != engine::ui::Widget::TouchEventType::ENDED || closing) return;
  playClick(services);
  PlayerInfo* player = services.profile.get();
  // The choice must be in the profile before updateDinoInfo() copies the chosen dinosaur's levels,
  // and saveDino() has to follow both to store the result.
  player->setSelectedMain(static_cast<MainDinoType>(selectedMain));
  player->updateDinoInfo();
  if (selectedMain != openingMain) reloadTexture();
  player->saveDino();
  // Runs while the pop-up is still on the screen; the slide starts only after it returns.
  if (closeCallback) closeCallback();
  removeSelf();
}

void UpgradePopUp::reloadTexture() { loadMainDinoPack(services, selectedMain); }

void UpgradePopUp::removeSelf() {
  // Set before the slide starts: the pop-up lives on until the slide ends, and a second touch on
  // close would otherwise store the choice and call the owner again.
  closing = true;
  slideDownAndRemove(this, nodePopUp);
}
