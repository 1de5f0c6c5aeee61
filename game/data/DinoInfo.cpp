/*
 * Creates records already autoreleased, so a caller keeping one must retain it.
 */
#include "game/data/DinoInfo.h"

DinoInfo* DinoInfo::create(int id) {
  auto* info = new DinoInfo(id);
  info->autorelease();
  return info;
}
