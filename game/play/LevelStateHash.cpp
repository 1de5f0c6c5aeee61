/*
 * Reduces a level's state to one 64-bit number for comparing two runs. hashLevelState feeds values
 * one after another into a Fingerprint, whose running hash depends on their order as well as their
 * content. Adding, removing or reordering a value therefore changes the results, and only hashes
 * made by the same sequence can be compared.
 */
#include "game/play/LevelStateHash.h"

#include <cstring>

#include "game/dinosaurs/Dino.h"
#include "game/play/GameLevel.h"
#include "game/world/Block.h"
#include "game/world/Building.h"
#include "game/world/MapBullet.h"
#include "game/world/MapGame.h"

namespace {

// FNV-1a over the values' bytes: floats by their bits, so the least change shows.
class Fingerprint {
 public:
  // Takes the lowest byte first by shifting, so the machine's byte order does not matter. The
  // other overloads end up here, each number filling 8 bytes.
  void add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash ^= (value >> (8 * i)) & 0xff;
      hash *= 0x100000001b3ULL;
    }
  }
  void add(float value) {
    std::uint32_t bits = 0;
    // Copies the bits instead of converting the number, so 1.25 and 1.5 stay distinct, and so do
    // 0.0 and -0.0.
    std::memcpy(&bits, &value, sizeof bits);
    add(static_cast<std::uint64_t>(bits));
  }
  // Widening through the signed type extends the sign: -1 becomes eight 0xff bytes.
  void add(int value) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
  void add(bool value) { add(static_cast<std::uint64_t>(value ? 1 : 0)); }
  void add(engine::Vec2 value) {
    add(value.x);
    add(value.y);
  }
  void addUnit(const GameUnit& unit) {
    add(unit.getUnitPosition());
    add(unit.getVelocity());
    add(unit.getCurrentHp());
    add(unit.getAge());
    add(unit.getIsAir());
    add(unit.getIsDestroyed());
    add(unit.getUnitType());
  }
  void addObject(const MapObject& object) {
    addUnit(object);
    add(static_cast<int>(object.getState()));
    add(static_cast<int>(object.getDirectionMove()));
  }
  std::uint64_t value() const { return hash; }

 private:
  std::uint64_t hash = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t hashLevelState(const GameLevel& level) {
  Fingerprint print;
  print.add(level.getEndTimer());
  print.add(static_cast<int>(level.getEndGameType()));
  // A level without a dinosaur adds nothing here, and one without a map ends with the values so
  // far.
  if (const Dino* dino = level.getDino()) {
    print.addUnit(*dino);
    print.add(static_cast<int>(dino->getState()));
    print.add(dino->getCurrentSkillCooldown());
  }
  const MapGame* map = level.getMapGame();
  if (!map) return print.value();
  for (const MapObject* object : map->getMapObjects()) print.addObject(*object);
  for (const Building* building : map->getBuildings()) {
    print.add(building->getPosition());
    print.add(building->getIsCollapsing());
    for (const Block* block : building->getBlocks()) print.addObject(*block);
  }
  for (const MapObject* sidekick : map->getBabyDinos()) print.addObject(*sidekick);
  for (const MapBullet* bullet : map->getBullets()) print.addUnit(*bullet);
  for (const MapBullet* bullet : map->getDinoBullets()) print.addUnit(*bullet);
  print.add(map->getCurrentWaveIndex());
  return print.value();
}
