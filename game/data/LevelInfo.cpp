/*
 * Creates level records already autoreleased, so a caller keeping one must retain it.
 */
#include "game/data/LevelInfo.h"

LevelInfo* LevelInfo::create() {
  auto* info = new LevelInfo();
  info->autorelease();
  return info;
}
