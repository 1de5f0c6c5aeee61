/*
 * Updates the profile's level records after a level, using the outcome, the level's index and the
 * dinosaur's counts.
 */
#include "game/play/LevelRecords.h"

#include <algorithm>

#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"

void storeLevelRecords(PlayerInfo& profile, EndGameType outcome, int levelIndex, const Dino& dino) {
  PlayerInfo* player = &profile;
  const engine::Vector<LevelStorage*> records = player->getLevelStorages();
  const auto count = static_cast<int>(records.size());
  // With 10 records, winning index 9 has no next level to unlock.
  if (outcome == END_WIN && levelIndex + 1 < count && levelIndex + 1 >= 0) {
    records[static_cast<std::size_t>(levelIndex + 1)]->setLock(false);
  }
  // The profile's current level takes precedence; the index is only the fallback.
  LevelStorage* record = player->getCurrentLevel();
  if (!record && levelIndex >= 0 && levelIndex < count)
    record = records[static_cast<std::size_t>(levelIndex)];
  if (record) {
    // A stored 120 survives a run of 90.
    record->setMoney(std::max(record->getMoney(), dino.getMoneyCollect()));
    record->setNumberHuman(std::max(record->getNumberHuman(), dino.getNumberHumanKilled()));
  }
}
