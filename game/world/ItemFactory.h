#pragma once

#include <cstddef>

#include "engine/base/Vector.h"
#include "game/world/GameUnit.h"
#include "game/world/Item.h"
#include "game/core/SessionSlot.h"

class MapGame;

// The kinds of pickup a drop can produce.
enum ItemKind { ITEM_DIAMOND, ITEM_MONEY, ITEM_MEAT, ITEM_ENERGY };

// The process-wide pickup tracker: it decides what a drop produces, keeps every live
// pickup and advances them once per frame, last in the level's frame. The gameplay screen
// empties it at every level start and when it closes. A unit only for its update entry
// point; it has no sprite.
class ItemFactory : public GameUnit {
 public:
  // The current game session's instance, made on first use; destroyInstance deletes it.
  static ItemFactory* getInstance();
  static void destroyInstance();

  // A new pickup with `chance` in 100 (drawn from the shared generator), listed, or none.
  // Its finder places it with Item::addToLayer.
  [[nodiscard]] Item* createRandomItem(int chance, int diamonds, int levelIndex);
  // The pickup of the roll `r2` (0..100) for a player with `diamonds` in the level with
  // catalogue index `levelIndex`: the poorer in diamonds, the likelier a diamond.
  static ItemKind kindFor(int r2, int diamonds, int levelIndex);

  // Drops the destroyed pickups, then advances the others.
  void update(float dt) override;
  void removeItemAtIndex(std::size_t index);
  // Takes every pickup out of its layer and forgets it.
  void removeAllItems();
  engine::Vector<Item*> getAllItems() const { return items; }
  void setAllItems(const engine::Vector<Item*>& value) { items = value; }

  // The map new pickups serve: its dinosaur receives them, its level counts the money
  // (not owned; the level sets it and clears it before the map goes).
  void setMap(MapGame* value) { map = value; }
  MapGame* getMap() const { return map; }

 private:
  friend class SessionSlot<ItemFactory>;
  ItemFactory() = default;
  ~ItemFactory() override;

  engine::Vector<Item*> items;
  MapGame* map = nullptr;
};
