/*
 * Rolls for a drop, picks its kind by how many diamonds the player holds, and keeps the resulting
 * pickups in one list until they are destroyed. `createRandomItem` hands each new pickup the
 * current map, so `setMap` has to come before the first drop that should reach a dinosaur or a
 * level.
 */
#include "game/world/ItemFactory.h"

#include "engine/base/Random.h"
#include "game/world/Item.h"

namespace {


// The diamond share of a roll falls from 30 for a player without diamonds to 8 for one
// holding the level's benchmark amount or more.
constexpr double kLeastDiamondShare = 8;
constexpr double kExtraDiamondShare = 22;
constexpr int kMoneyShare = 30;

// Level 0 asks for 3 diamonds, level 1 for 43, level 5 for 55.
int diamondBenchmark(int levelIndex) { return levelIndex == 0 ? 3 : levelIndex * 3 + 40; }

[[nodiscard]] Item* createItem(ItemKind kind) {
  switch (kind) {
    case ITEM_DIAMOND: return DiamondItem::create();
    case ITEM_MONEY: return MoneyItem::create();
    case ITEM_MEAT: return MeatItem::create();
    case ITEM_ENERGY: break;
  }
  return EnergyItem::create();
}

}  // namespace

ItemFactory* ItemFactory::getInstance() { return SessionSlot<ItemFactory>::current().get(); }

void ItemFactory::destroyInstance() { SessionSlot<ItemFactory>::current().reset(); }

ItemFactory::~ItemFactory() { removeAllItems(); }

// The diamond share falls with the square of the shortfall, money takes the next 30, and meat and
// energy halve the rest. In level 1 without diamonds the limits are 30, 60 and 80; with more than
// 43 diamonds they are 8, 38 and 69.
ItemKind ItemFactory::kindFor(int r2, int diamonds, int levelIndex) {
  const double have = diamonds;
  const double benchmark = diamondBenchmark(levelIndex);
  const double shortfall = have - benchmark;
  const double d = benchmark < have ? kLeastDiamondShare
                                    : kLeastDiamondShare + kExtraDiamondShare * shortfall * shortfall /
                                                               (benchmark * benchmark);
  const double roll = r2;
  if (roll <= d) return ITEM_DIAMOND;
  if (roll <= d + kMoneyShare) return ITEM_MONEY;
  if (roll <= 50 + (d + kMoneyShare) / 2) return ITEM_MEAT;
  return ITEM_ENERGY;
}

Item* ItemFactory::createRandomItem(int chance, int diamonds, int levelIndex) {
  if (engine::random(0, 100) > chance) return nullptr;
  const int r2 = engine::random(0, 100);
  Item* item = createItem(kindFor(r2, diamonds, levelIndex));
  item->setMap(map);
  items.pushBack(item);
  return item;
}

void ItemFactory::update(float dt) {
  // The index stays put after a removal, because the next pickup has moved into its place. A
  // pickup destroyed during the second loop remains listed until the next call.
  for (std::size_t i = 0; i < items.size();) {
    if (items[i]->getIsDestroyed()) {
      removeItemAtIndex(i);
    } else {
      ++i;
    }
  }
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->update(dt);
}

void ItemFactory::removeItemAtIndex(std::size_t index) {
  if (index >= items.size()) return;
  items[index]->removeFromLayer();
  items.erase(index);
}

void ItemFactory::removeAllItems() {
  for (Item* item : items) item->removeFromLayer();
  items.clear();
}
