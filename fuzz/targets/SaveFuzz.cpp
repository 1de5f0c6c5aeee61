#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/io/UserDefault.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "game/data/GameData.h"
#include "game/core/SessionSlot.h"
#include "game/data/PlayerInfo.h"

namespace fuzz {

namespace {

const char* const kFiles[] = {"UserDefault.xml", "SaveGame.xml", "SaveDino.xml"};

// One run of the game, as far as the profile goes: its catalogue and its profile.
struct Run {
  Run() { profile.makeWith(catalogue); }
  SessionSlot<GameData> catalogue;
  SessionSlot<PlayerInfo> profile;
};

// Ends the run: the settings store writes what is pending.
void quitGame(std::optional<Run>& run) {
  run.reset();
  engine::Director::getInstance()->resetUserDefault();
  engine::AutoreleasePool::getInstance().clear();
}

PlayerInfo* startGame(std::optional<Run>& run) {
  run.emplace();
  run->catalogue->loadLevel(GameData::kLevelCatalogueFile);
  PlayerInfo* player = run->profile.get();
  player->loadInfo();
  return player;
}

// What a loaded profile must always hold, and what a save must bring back.
struct Summary {
  int selectedMain = 0;
  std::vector<bool> owned;
  std::vector<bool> locks;

  // Copies plain values out of the player, so the summary stays usable after quitGame has
  // destroyed the objects it was read from.
  explicit Summary(const PlayerInfo* player) : selectedMain(player->getSelectedMain()) {
    for (int type = 0; type < MAIN_DINO_COUNT; ++type) owned.push_back(player->getDinoInfo(type)->getOwned());
    for (LevelStorage* record : player->getLevelStorages()) locks.push_back(record->getLock());
  }
  bool operator==(const Summary& other) const {
    return selectedMain == other.selectedMain && owned == other.owned && locks == other.locks;
  }
};

}  // namespace

int save(const std::uint8_t* data, std::size_t size) {
  prepareProcess();
  std::optional<Run> run;
  quitGame(run);
  const std::string& folder = scratchFolder();
  for (const char* name : kFiles) {
    for (const char* suffix : {"", ".corrupt", ".next"}) std::remove((folder + name + suffix).c_str());
  }
  // The input holds the three files one after another, separated by NUL bytes; a file
  // the input does not reach is missing.
  std::size_t start = 0;
  for (const char* name : kFiles) {
    if (start > size) break;
    const void* found = std::memchr(data + start, 0, size - start);
    const std::size_t end =
        found ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data) : size;
    writeScratch(name, data + start, end - start);
    start = end + 1;
  }

  const Summary loaded(startGame(run));
  if (loaded.selectedMain < 0 || loaded.selectedMain >= MAIN_DINO_COUNT ||
      !loaded.owned[loaded.selectedMain] || loaded.locks.empty())
    __builtin_trap();
  run->profile->saveInfo();
  quitGame(run);
  if (!(Summary(startGame(run)) == loaded)) __builtin_trap();
  quitGame(run);
  return 0;
}

}  // namespace fuzz
