/*
 * Creates level records that stay unowned until a list retains them.
 */
#include "game/data/LevelStorage.h"

LevelStorage* LevelStorage::create() {
  auto* record = new LevelStorage();
  record->autorelease();
  return record;
}
