/*
 * Copies the values that shape a level between the live profile and catalogue and a replay's
 * setup. capture reads them through getters and apply writes the same set back through setters, so
 * a value added to one needs its counterpart in the other.
 */
#include "game/replay/ReplayProfile.h"

#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"

namespace replayprofile {

void capture(const PlayerInfo& profile, const GameData& catalogue, ReplaySetup& setup) {
  setup.levelIndex = catalogue.getLevelIndex();
  setup.endless = catalogue.getIsEndlessGame();
  setup.endlessCity = catalogue.getNEndlessCity();
  // Enums are kept as plain ints and cast back in apply, so renumbering one changes what a stored
  // setup selects.
  setup.mainDino = static_cast<int>(profile.getSelectedMain());
  setup.upgrades[UPGRADE_POWER] = profile.getDinoPowerLevel();
  setup.upgrades[UPGRADE_HEAL] = profile.getDinoHealLevel();
  setup.upgrades[UPGRADE_SPEED] = profile.getDinoSpeedLevel();
  setup.upgrades[UPGRADE_JUMP] = profile.getDinoJumpLevel();
  setup.upgrades[UPGRADE_SKILL] = profile.getDinoSkillLevel();
  setup.sidekick = static_cast<int>(profile.getSelectedDino());
  setup.gold = static_cast<std::int64_t>(profile.getGold());
  setup.diamonds = static_cast<std::int64_t>(profile.getDiamond());
}

void apply(const ReplaySetup& setup, PlayerInfo& profile, GameData& catalogue) {
  catalogue.setLevelIndex(setup.levelIndex);
  catalogue.setIsEndlessGame(setup.endless);
  catalogue.setNEndlessCity(setup.endlessCity);
  // capture reads the index from the catalogue alone; writing it to both keeps them in agreement.
  profile.setLevelIndex(setup.levelIndex);
  profile.setSelectedMain(static_cast<MainDinoType>(setup.mainDino));
  profile.setDinoPowerLevel(setup.upgrades[UPGRADE_POWER]);
  profile.setDinoHealLevel(setup.upgrades[UPGRADE_HEAL]);
  profile.setDinoSpeedLevel(setup.upgrades[UPGRADE_SPEED]);
  profile.setDinoJumpLevel(setup.upgrades[UPGRADE_JUMP]);
  profile.setDinoSkillLevel(setup.upgrades[UPGRADE_SKILL]);
  profile.setSelectedDino(static_cast<DinoType>(setup.sidekick));
  using Gold = decltype(profile.getGold());
  using Diamonds = decltype(profile.getDiamond());
  // The target type comes from the getter, so the cast from 64 bits follows the profile's own
  // type.
  profile.setGold(static_cast<Gold>(setup.gold));
  profile.setDiamond(static_cast<Diamonds>(setup.diamonds));
}

}  // namespace replayprofile
