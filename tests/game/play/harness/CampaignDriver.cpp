/*
 * Drives the game through its menus and cities by clicking named nodes and stepping frames, and
 * files a CampaignLevelRun for each city that ends. The two play methods share one path: reach the
 * city map, shop, open a city, wait for its display, then let a LevelBot play it in playAttempt().
 * Navigation steps return false through fail(), which keeps the step's name for getFailure(), and
 * callers pass that false straight up. A lost city is not such a failure: it travels in the run's
 * result. Gold spent and earned is worked out from the profile's balance before and after each
 * stage.
 */
#include "game/play/harness/CampaignDriver.h"

#include <SDL.h>

#include <cstdio>
#include <limits>

#include "engine/ui/Helper.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"
#include "game/content/LanguageManager.h"
#include "game/data/DinoInfo.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/menus/DinoInfoPopUp.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_DinoSelect.h"
#include "game/menus/GS_MainMenu.h"
#include "game/menus/UpgradePopUp.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/play/harness/GameHarness.h"
#include "game/play/harness/LevelBot.h"

namespace {

// Frames a screen or a pop-up is given to appear, and to settle (slides and glides).
constexpr int kScreenFrames = 180;
constexpr int kSettleFrames = 30;

// Indexed by the LevelModeType value in describe(), so the order must follow that enum.
const char* const kModeNames[] = {"building", "wave", "hunting"};
const char* const kTrackRows[] = {"Panel_Power", "Panel_HealthPoint", "Panel_Speed", "Panel_JumpPower",
                                  "Panel_Skill"};
// What a level of each track is worth against its price, in upgrade-track order: hit points
// and bite power decide the fights, the jump reaches the helicopters, speed and skill help
// less. A level is judged by its price times this weight.
constexpr float kTrackWeight[] = {1.0f, 1.0f, 2.0f, 1.5f, 2.0f};

// Tracks are numbered as in kTrackRows and kTrackWeight; whatever is not one of the first four
// reads as the skill track.
int upgradeLevel(const DinoInfo& info, int track) {
  switch (track) {
    case UPGRADE_POWER: return info.getPower();
    case UPGRADE_HEAL: return info.getHp();
    case UPGRADE_SPEED: return info.getSpeed();
    case UPGRADE_JUMP: return info.getJump();
    default: return info.getSkill();
  }
}

// Searches below the given root only, since names such as "Button_Upgrade" are looked up once per
// row. Only the node's own visible flag is tested here, not its parents'. A null root counts as
// not found, so callers can pass an unchecked search result.
bool clickIn(GameHarness& harness, engine::Node* root, const char* name) {
  engine::Node* node = root ? engine::ui::Helper::seekNodeByName(root, name) : nullptr;
  if (!node || !node->isVisible()) return false;
  harness.click(GameHarness::centreOf(node));
  return true;
}

}  // namespace

// An endless city prints as "endless-2", a catalogue city as its plain number. Any result other
// than END_WIN reads "lose", and a line too long for the buffer is cut, not overrun.
std::string CampaignLevelRun::describe() const {
  char where[32];
  if (endlessCity > 0) {
    std::snprintf(where, sizeof where, "endless-%d", endlessCity);
  } else {
    std::snprintf(where, sizeof where, "%d", level);
  }
  char line[384];
  std::snprintf(line, sizeof line,
                "level=%s mode=%s result=%s seconds=%.0f hp_left=%d gold=%d diamonds=%d "
                "upgrades=power%d,heal%d,speed%d,jump%d,skill%d sidekick=%d attempts=%d first=%s "
                "total_seconds=%.0f gold_earned=%lld gold_spent=%lld",
                where, kModeNames[mode], result == END_WIN ? "win" : "lose", seconds, hpLeft, gold, diamonds,
                upgrades[0], upgrades[1], upgrades[2], upgrades[3], upgrades[4], sidekick, attempts,
                wonFirstAttempt ? "win" : "lose", totalSeconds, goldEarned, goldSpent);
  return line;
}

// The harness is kept by reference and must outlive the driver; the options are copied.
CampaignDriver::CampaignDriver(GameHarness& harness, const Options& options)
    : harness(harness), options(options) {}

int CampaignDriver::getCatalogueSize() const {
  // The catalogue's last entry is the map's "coming soon" page, never started.
  const int entries = static_cast<int>(harness.services().catalogue->getLevelInfos().size());
  // With 11 entries there are 10 playable cities; an empty catalogue gives 0 instead of -1.
  return entries > 0 ? entries - 1 : 0;
}

// Returning false lets a caller write `return fail(...)`. A later failure replaces the earlier
// name, and nothing clears it.
bool CampaignDriver::fail(const std::string& step) {
  failure = step;
  return false;
}

// The run is stored before the reporter is called, so a reporter that reads getRuns() already
// finds it there.
void CampaignDriver::record(const CampaignLevelRun& run) {
  runs.push_back(run);
  if (report) report(run);
}

bool CampaignDriver::start() {
  if (!harness.isBooted()) return fail("the game's start");
  // The first load may take longer than a change of screen, so it gets ten times the usual wait:
  // 1800 frames.
  if (harness.stepUntil([&] { return harness.getScreenAs<GS_MainMenu>() != nullptr; }, 10 * kScreenFrames) <
      0)
    return fail("the main menu");
  harness.step(2);
  return true;
}

// Reading runs.back() is valid because playCatalogueLevel() records a run whenever it returns
// true. Being stuck also returns true; getIsStuck() tells it apart from a finished catalogue.
bool CampaignDriver::playCatalogue(int first, int last) {
  for (int index = first; index < last; ++index) {
    if (!playCatalogueLevel(index)) return false;
    // A city lost for good keeps the next one locked: the player is stuck there.
    if (runs.back().result != END_WIN) return true;
  }
  return true;
}

// Endless runs are skipped, as they normally end in a loss.
bool CampaignDriver::getIsStuck() const {
  for (const CampaignLevelRun& run : runs) {
    if (run.endlessCity == 0 && run.result != END_WIN) return true;
  }
  return false;
}

// One run object serves all the attempts: the gold and total seconds add up across them, while the
// result, hit points and upgrades are overwritten and so describe the last one. With 3 retries the
// loop plays at most 4 times.
bool CampaignDriver::playCatalogueLevel(int index) {
  CampaignLevelRun run;
  run.level = index + 1;
  for (int attempt = 0; attempt <= options.retries; ++attempt) {
    if (!reachCityMap()) return false;
    // The shops are the only places gold goes: what is gone by the level's start was spent.
    const long long beforeShopping = goldNow();
    if (options.upgrades && !shopUpgrades()) return false;
    if (!turnMapTo(index)) return false;
    if (!harness.clickNode("Button_Start")) return fail("the city map's start");
    // The first city goes straight into play; the others pass the dinosaur selection.
    if (index > 0 && !startFromDinoSelect()) return false;
    if (!waitForDisplay()) return false;
    // Without this check, a map that opened a different city would have its result filed under
    // this one.
    if (harness.getGamePlay()->getLevelIndex() != index) return fail("the city map started another level");
    run.attempts = attempt + 1;
    const long long atStart = goldNow();
    // With 500 gold before the shops and 320 at the start, 180 was spent; ending the attempt on
    // 450 then adds 130 earned.
    run.goldSpent += beforeShopping - atStart;
    const EndGameType result = playAttempt(run);
    run.goldEarned += goldNow() - atStart;
    run.totalSeconds += run.seconds;
    if (attempt == 0) run.wonFirstAttempt = result == END_WIN;
    if (result == END_WIN) break;
  }
  record(run);
  return true;
}

long long CampaignDriver::goldNow() const {
  return static_cast<long long>(harness.services().profile->getGold());
}

// The shops are visited once, before the first city, because a win leads straight into the next
// city without passing the map. The loop ends at the first loss or when a display fails to load.
bool CampaignDriver::playEndless() {
  if (!reachCityMap()) return false;
  if (options.upgrades && !shopUpgrades()) return false;
  if (!harness.clickNode("Button_Endless")) return fail("the city map's endless button");
  if (!startFromDinoSelect() || !waitForDisplay()) return false;
  GameData* data = harness.services().catalogue.get();
  for (;;) {
    CampaignLevelRun run;
    // The counter holds the cities already won, so 0 means that city 1 is about to be played.
    run.endlessCity = data->getNEndlessCity() + 1;
    run.attempts = 1;
    if (playAttempt(run) != END_WIN) return true;
    if (!waitForDisplay()) return false;
  }
}

// Steps the level until its results show, the screen or level goes away, an endless city is won or
// the frame limit is reached. Endless runs are recorded here; catalogue runs are left to
// playCatalogueLevel(), which may still retry.
EndGameType CampaignDriver::playAttempt(CampaignLevelRun& run) {
  // The first level asks once for the control scheme: the classic one.
  if (harness.getGamePlay()->getSelectController()) harness.clickNode("Button_4");
  GameData* data = harness.services().catalogue.get();
  const bool endless = data->getIsEndlessGame();
  // Winning an endless city raises this counter and moves on to the next level, so a change in it
  // is the sign of a win; the new level's own result would say nothing about the old one.
  const int cityAtStart = data->getNEndlessCity();
  LevelBot bot(harness, LevelBot::Input::KEYBOARD, options.perception);
  PlayerInfo* player = harness.services().profile.get();
  // Read before play starts, so the run shows the levels this attempt was fought with.
  if (DinoInfo* info = player->getDinoInfo(player->getSelectedMain())) {
    for (int track = 0; track < 5; ++track) run.upgrades[track] = upgradeLevel(*info, track);
  }
  run.sidekick = player->getSelectedDino();
  run.mode = levelModeOf(*harness.getLevel());
  run.result = END_NONE;

  // The city is simulated without drawing; the menus are drawn as a player sees them
  // (unless the harness draws nothing at all).
  const bool drawingMenus = harness.isDrawing();
  harness.setDrawing(false);
  int frames = 0;
  for (; frames < options.frameLimit; ++frames) {
    // Screen and level are fetched anew each frame, because the frame the bot just played may have
    // replaced them.
    GS_GamePlay* screen = harness.getGamePlay();
    GameLevel* level = harness.getLevel();
    if (!screen || screen->getIsResultsShown() || !level) break;
    // An endless city won moves straight on to the next one within this frame.
    if (endless && data->getNEndlessCity() != cityAtStart) break;
    // Kept up to date each frame, as the level may be gone once the loop ends. After an endless
    // win this is the last value from the city won, since the break above comes before the next
    // city's dinosaur is read.
    run.hpLeft = harness.getDino()->getCurrentHp();
    run.result = level->getEndGameType();
    bot.playFrame();
  }
  // Restores what the caller had, so a harness that was not drawing stays that way.
  harness.setDrawing(drawingMenus);
  run.seconds = frames * static_cast<double>(GameHarness::kFrame);
  // The endless win is tested first, so it counts even when it falls on the last allowed frame.
  if (endless && data->getNEndlessCity() != cityAtStart) {
    run.result = END_WIN;
  } else if (frames >= options.frameLimit) {
    // The bot found no way to finish the city: a player would leave it.
    run.result = END_LOSE;
    quitLevel();
  } else {
    GameLevel* level = harness.getLevel();
    if (level) run.result = level->getEndGameType();
    if (harness.getDino()) run.hpLeft = harness.getDino()->getCurrentHp();
  }
  // An attempt that ended undecided, still at END_NONE, counts as lost.
  if (run.result != END_WIN) run.result = END_LOSE;
  run.gold = static_cast<int>(player->getGold());
  run.diamonds = static_cast<int>(player->getDiamond());
  if (endless) {
    // An endless city has one attempt: the run ends where it is lost.
    run.totalSeconds = run.seconds;
    run.wonFirstAttempt = run.result == END_WIN;
    record(run);
  }
  return run.result;
}

// The clicks are not checked here. If the level is still running afterwards, the next
// reachCityMap() reports it.
void CampaignDriver::quitLevel() {
  harness.pressKey(SDLK_ESCAPE);
  harness.step(2);
  harness.clickNode("Button_Quit");
  harness.step(kSettleFrames);
}

// Handles a level's results, the main menu and the map itself as starting points, each stage
// falling through to the next. A level in progress is refused, not abandoned.
bool CampaignDriver::reachCityMap() {
  if (GS_GamePlay* screen = harness.getGamePlay()) {
    if (!screen->getIsResultsShown()) return fail("a level still running");
    harness.step(kSettleFrames);  // the results' buttons rise
    if (!harness.clickNode("Button_Next")) return fail("the results' next button");
    // The endless run's results lead to the map; a level's to its menu.
    if (harness.getGamePlay()) {
      harness.step(2);
      if (!harness.clickNode("Button_Menu")) return fail("the results' menu button");
    }
  }
  // The screen can be null between two game states, so wait for one before asking which it is.
  if (harness.stepUntil([&] { return harness.getScreen() != nullptr; }, kScreenFrames) < 0)
    return fail("a screen after the level");
  if (harness.getScreenAs<GS_MainMenu>()) {
    harness.step(2);
    if (!harness.clickText(harness.services().texts->getText("play"))) return fail("the menu's play");
  }
  if (harness.stepUntil([&] { return harness.getScreenAs<GS_ChooseLevel>() != nullptr; }, kScreenFrames) < 0)
    return fail("the city map");
  harness.step(kSettleFrames);  // the map glides to the city last chosen
  return true;
}

// Clicks one arrow per pass and reads the page again after it settles, so a click that did not
// turn the page is simply repeated. The bound stops an endless loop: 10 cities allow 22 passes.
// The page is 0-based, but the failure text counts from 1.
bool CampaignDriver::turnMapTo(int page) {
  auto* map = harness.getScreenAs<GS_ChooseLevel>();
  engine::ui::PageView* pages = map ? map->getPageView() : nullptr;
  if (!pages) return fail("the city map's pages");
  for (int turns = 0; turns < 2 * getCatalogueSize() + 2; ++turns) {
    const int current = pages->getCurrentPageIndex();
    if (current == page) return true;
    if (!harness.clickNode(current < page ? "Button_Next" : "Button_Previous"))
      return fail("the map's arrows");
    harness.step(kSettleFrames);
  }
  return fail("the city map's page " + std::to_string(page + 1));
}

bool CampaignDriver::shopUpgrades() {
  if (!harness.clickNode("Button_PowerUp")) return fail("the city map's upgrades");
  if (harness.stepUntil([&] { return harness.getPopUpAs<UpgradePopUp>() != nullptr; }, kScreenFrames) < 0)
    return fail("the upgrade pop-up");
  harness.step(kSettleFrames);
  // Fetched after the settling frames and used only until the close button is clicked; from then
  // on the pop-up may be destroyed.
  UpgradePopUp* popUp = harness.getPopUpAs<UpgradePopUp>();
  buyCheapestUpgrades(*popUp);
  if (!clickIn(harness, popUp, "Button_1")) return fail("the upgrade pop-up's close");
  if (harness.stepUntil([&] { return harness.getPopUpAs<UpgradePopUp>() == nullptr; }, kScreenFrames) < 0)
    return fail("the upgrade pop-up closing");
  harness.step(2);
  return true;
}

// Buys one level per pass and then compares all the tracks again, since a purchase changes that
// track's next price.
void CampaignDriver::buyCheapestUpgrades(UpgradePopUp& popUp) {
  PlayerInfo* player = harness.services().profile.get();
  GameData* data = harness.services().catalogue.get();
  const int main = popUp.getSelectedMain();
  DinoInfo* info = player->getDinoInfo(main);
  if (!info || main < 0 || main >= static_cast<int>(popUp.getEntries().size())) return;
  const MainDinoEntry& entry = popUp.getEntries()[static_cast<std::size_t>(main)];
  for (;;) {
    // The best value next, saved for when it is not yet affordable.
    int cheapest = -1;
    int cheapestPrice = 0;
    float bestCost = std::numeric_limits<float>::max();
    for (int track = 0; track < 5; ++track) {
      const int level = upgradeLevel(*info, track);
      if (level >= entry.maxLevels[track]) continue;
      const int price =
          data->getValueUpgradeInfo(static_cast<UpgradeType>(track), "Prices", level + 1).asInt();
      // A speed level at 100 costs 200 here and a power level at 180 costs 180, so power is chosen
      // although speed has the lower price. The strict comparison keeps the earlier track on a
      // tie.
      const float cost = static_cast<float>(price) * kTrackWeight[track];
      if (cost < bestCost) {
        bestCost = cost;
        cheapestPrice = price;
        cheapest = track;
      }
    }
    // Stops when all tracks are at their maximum, or when the best one is too dear. Other tracks
    // are not tried in its place, which is how the gold gets saved.
    if (cheapest < 0 || player->getGold() < static_cast<float>(cheapestPrice)) return;
    const int before = upgradeLevel(*info, cheapest);
    engine::Node* row = engine::ui::Helper::seekNodeByName(&popUp, kTrackRows[cheapest]);
    // An unchanged level means the click bought nothing; going on would pick the same track
    // forever.
    if (!clickIn(harness, row, "Button_Upgrade") || upgradeLevel(*info, cheapest) == before) return;
  }
}

void CampaignDriver::shopSidekick() {
  auto* screen = harness.getScreenAs<GS_DinoSelect>();
  if (!screen || !screen->getListView()) return;
  PlayerInfo* player = harness.services().profile.get();
  const std::vector<SidekickEntry>& entries = screen->getEntries();
  // Clicks the entry as a player would. The click may select it or open its information pop-up;
  // only when neither happened is the screen told directly.
  auto choose = [&](int index) {
    engine::ui::Widget* item = screen->getListView()->getItem(index);
    if (!item) return;
    harness.click(GameHarness::centreOf(item));
    // An item scrolled out of the list's window takes the list's own choice instead.
    if (screen->getSelectedIndex() != index && !harness.getPopUpAs<DinoInfoPopUp>())
      screen->chooseEntry(index);
    harness.step(2);
  };
  // The cheapest sidekick dearer than the best one owned, when the diamonds reach it.
  int best = -1;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    if (player->isAvailableDino(i) && (best < 0 || entries[static_cast<std::size_t>(i)].price >
                                                       entries[static_cast<std::size_t>(best)].price))
      best = i;
  }
  // With nothing owned, -1 lets even an entry priced 0 count as dearer.
  const int bestPrice = best < 0 ? -1 : entries[static_cast<std::size_t>(best)].price;
  if (options.upgrades) {
    int cheapest = -1;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      const SidekickEntry& entry = entries[static_cast<std::size_t>(i)];
      // Owning the one at 5 with 10 diamonds, and others priced 8, 9 and 12, this leaves 8 and 9,
      // and the cheaper 8 is bought.
      if (player->isAvailableDino(i) || screen->isLocked(i) || entry.price <= bestPrice) continue;
      if (player->getDiamond() < static_cast<float>(entry.price)) continue;
      if (cheapest < 0 || entry.price < entries[static_cast<std::size_t>(cheapest)].price) cheapest = i;
    }
    if (cheapest >= 0) {
      choose(cheapest);
      if (harness.getPopUpAs<DinoInfoPopUp>()) {
        harness.step(kSettleFrames);
        harness.clickNode("Button_OK");
        harness.step(kSettleFrames);
      }
    }
  }
  // Looked up again after the purchase, so a sidekick just bought is taken when it is the dearest
  // owned. This part also runs with upgrades switched off.
  int dearest = -1;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    if (!player->isAvailableDino(i) || screen->isLocked(i)) continue;
    if (dearest < 0 ||
        entries[static_cast<std::size_t>(i)].price > entries[static_cast<std::size_t>(dearest)].price)
      dearest = i;
  }
  if (dearest >= 0 && screen->getSelectedIndex() != dearest) choose(dearest);
}

// The sidekick must be settled before the start button, which leaves this screen.
bool CampaignDriver::startFromDinoSelect() {
  if (harness.stepUntil([&] { return harness.getScreenAs<GS_DinoSelect>() != nullptr; }, kScreenFrames) < 0)
    return fail("the dinosaur selection");
  harness.step(kSettleFrames);
  shopSidekick();
  if (!harness.clickNode("Button_Start")) return fail("the dinosaur selection's start");
  return true;
}

// The screen, its loaded display and a level must all be there in the same frame, as playAttempt()
// uses the level right away.
bool CampaignDriver::waitForDisplay() {
  const int frames = harness.stepUntil(
      [&] {
        GS_GamePlay* screen = harness.getGamePlay();
        return screen && screen->getIsDisplayLoaded() && harness.getLevel();
      },
      kScreenFrames);
  return frames >= 0 || fail("the level's display");
}
