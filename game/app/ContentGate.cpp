/*
 * Wraps the builders of screens so that each opening first checks the content groups the screen
 * needs. If one is absent the fetching screen is returned instead; otherwise the arrived animation
 * packs are loaded, the real builder runs, and the groups of the likely next screen are requested
 * shortly after. The lists are worked out from the player's choices and the level data at the
 * moment of the call, and nothing is remembered here between openings. An empty group name stands
 * for nothing to wait for and is dropped before a list is used.
 */
#include "game/app/ContentGate.h"

#include "engine/app/Director.h"
#include "engine/io/AssetAvailability.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/app/GS_Fetching.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/ContentGroups.h"
#include "game/content/SimpleSoundManager.h"
#include "game/content/SoundMix.h"
#include "game/core/Singleton.h"
#include "game/data/GameData.h"
#include "game/data/GameTypes.h"
#include "game/data/LevelInfo.h"
#include "game/data/PlayerInfo.h"

namespace content_gate {
namespace {

// The wait before the next screen's groups are fetched behind a screen: its first frames
// are drawn before the network is asked for anything else.
constexpr float kPrefetchDelay = 0.5f;

std::string selectedMainGroup() { return content_groups::mainDino(PlayerInfo::getInstance()->getSelectedMain()); }

// The city the gameplay screen opened with `argument` plays.
std::string cityGroup(int argument) {
  GameData* data = GameData::getInstance();
  // Endless mode counts only for the chosen level; an explicit level index gets that level's own
  // city even while the endless flag is set.
  if (argument == kPlayChosenLevel && data->getIsEndlessGame()) return content_groups::kEndlessCities;
  const int index = argument == kPlayChosenLevel ? data->getLevelIndex() : argument;
  const engine::Vector<LevelInfo*> levels = data->getLevelInfos();
  // Checked before the cast below, which would turn a negative index into a huge one. The empty
  // name is later removed by dropEmpty, so a bad index does not hold the screen back for a city.
  if (index < 0 || index >= static_cast<int>(levels.size())) return "";
  return content_groups::city(levels.at(static_cast<std::size_t>(index))->getMapUrl());
}

// A sidekick runs beside the dinosaur, or the Gigantoraptor's egg hatches one.
bool levelHasSidekicks() {
  PlayerInfo* player = PlayerInfo::getInstance();
  return player->getSelectedDino() != SIDEKICK_NONE || player->getSelectedMain() == MAIN_GIGANTORAPTOR;
}

void loadUnlessLoaded(const std::string& pack) {
  AnimatePacker3* packer = Singleton<AnimatePacker3>::getInstance();
  // A pack that does not read was reported when the loading scene tried it.
  const std::vector<std::string> sheets = packer->getSheetFiles(pack.c_str());
  // The first sheet stands for the whole pack: once its frames are cached the pack counts as
  // loaded, whoever loaded them. This keeps the repeated calls from loadArrivedPacks from loading
  // a pack again.
  if (sheets.empty() || engine::Director::getInstance()->getSpriteFrameCache()->isSpriteFramesWithFileLoaded(sheets.front()))
    return;
  packer->loadAnimations(pack.c_str());
}

void dropEmpty(std::vector<std::string>& groups) { std::erase(groups, std::string()); }

std::string gameplayMusic() { return content_groups::music(SimpleSoundManager::kPreloadedMusic); }

}  // namespace

std::vector<std::string> groupsFor(ScreenId screen, int argument) {
  std::vector<std::string> groups;
  switch (screen) {
    case SCREEN_OPTION:
    case SCREEN_CHOOSE_LEVEL: groups = {selectedMainGroup()}; break;
    case SCREEN_MINI_GAME_JUMP: groups = {selectedMainGroup(), content_groups::kWorld}; break;
    case SCREEN_DINO_SELECT: groups = {content_groups::kSidekicks}; break;
    case SCREEN_GAME_PLAY:
      groups = {selectedMainGroup(), content_groups::kWorld, cityGroup(argument), gameplayMusic()};
      // Added only when one can appear, so a run without sidekicks does not wait for their sheets.
      if (levelHasSidekicks()) groups.push_back(content_groups::kSidekicks);
      break;
    default: break;
  }
  dropEmpty(groups);
  return groups;
}

// A guess made before the player has chosen, so the city is that of the level or endless mode
// selected now. The sidekicks are not in these lists; a level that needs them may still stop at
// the fetching screen.
std::vector<std::string> groupsAfter(ScreenId screen) {
  std::vector<std::string> groups;
  switch (screen) {
    // Play leads to the city map, which shows the dinosaur, and on to the next city; the
    // menus' own music comes last.
    case SCREEN_MAIN_MENU:
      groups = {selectedMainGroup(), content_groups::kWorld, cityGroup(kPlayChosenLevel), gameplayMusic(),
                content_groups::music(sound_mix::kMenuMusic)};
      break;
    case SCREEN_CHOOSE_LEVEL:
      groups = {selectedMainGroup(), content_groups::kWorld, cityGroup(kPlayChosenLevel), gameplayMusic()};
      break;
    default: break;
  }
  dropEmpty(groups);
  return groups;
}

void loadArrivedPacks() {
  engine::AssetAvailability* assets = engine::Director::getInstance()->getAssets();
  // Each group is tested by itself, so a pack fetched ahead is loaded at the next gated opening
  // even if that screen does not need it.
  if (assets->isAvailable(content_groups::kWorld)) loadUnlessLoaded(content_groups::kWorldPack);
  if (assets->isAvailable(content_groups::kSidekicks)) {
    for (const char* pack : content_groups::kSidekickPacks) loadUnlessLoaded(pack);
  }
  const int main = PlayerInfo::getInstance()->getSelectedMain();
  if (assets->isAvailable(content_groups::mainDino(main))) {
    // Only the selected dinosaur's pack is loaded. After another choice, the next gated opening
    // loads the new one.
    const std::string pack = getMainDinoPackFile(main);
    if (!pack.empty()) loadUnlessLoaded(pack);
  }
}

ScreenNavigator::Builder gated(const Services& services, ScreenId screen, ScreenNavigator::Builder builder) {
  return [&services, screen, builder = std::move(builder)](int argument) -> engine::Scene* {
    engine::AssetAvailability* assets = engine::Director::getInstance()->getAssets();
    // Worked out inside the lambda, not when the builder is wrapped, because the selected
    // dinosaur, sidekick and level can change between two openings.
    const std::vector<std::string> needs = groupsFor(screen, argument);
    // The builder is not run in this case. The screen and its argument are handed on so that the
    // same request can be opened once the groups are there.
    if (!assets->areAvailable(needs)) return GS_Fetching::create(services, needs, screen, argument);
    // Must come before the builder, which may use animations whose sheets arrived only after the
    // loading scene.
    loadArrivedPacks();
    engine::Scene* built = builder(argument);
    const std::vector<std::string> next = groupsAfter(screen);
    if (built && !assets->areAvailable(next)) {
      // The list is captured by value because the timer fires after this call has returned.
      // Nothing is scheduled when the builder gave no scene or the next groups are already there.
      built->scheduleOnce([next](float) { engine::Director::getInstance()->getAssets()->requestAll(next); },
                          kPrefetchDelay, "content_gate.prefetch");
    }
    return built;
  };
}

}  // namespace content_gate
