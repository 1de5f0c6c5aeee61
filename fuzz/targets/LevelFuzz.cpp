/*
 * Parses the input as a property list, checks it as a level file and then runs a map built from it
 * for a few frames. Input that fails an early step returns before the engine session is made. The
 * map borrows the level, the unit services and the layer, so these are set up first and outlive
 * it.
 */
#include <string_view>

#include "engine/io/PropertyList.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "game/world/LevelFile.h"
#include "game/world/MapGame.h"
#include "game/world/MapObject.h"
#include "game/world/MyCamera.h"
#include "support/LayerSessions.h"
#include "support/MapStandIns.h"

namespace fuzz {

namespace {

// Spawned units of every kind are plain map objects: the spawning and waves of the file
// are what is read here, not the forces' behaviour.
class PlainUnit : public MapObject {
 public:
  static PlainUnit* create() {
    auto* unit = new PlainUnit();
    unit->autorelease();
    return unit;
  }

 private:
  PlainUnit() : MapObject(UNIT_HUMAN) {}
};

}  // namespace

int level(const std::uint8_t* data, std::size_t size) {
  prepareProcess();
  engine::Value root;
  std::string problem;
  if (!engine::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), root,
                                 problem) ||
      root.getType() != engine::Value::Type::MAP)
    return 0;
  LevelFile file;
  if (!file.check(root.asValueMap(), "fuzz.plist", true)) return 0;

  EngineSession session;
  WorldSession services;
  engine::Layer* layer = engine::Layer::create();
  session.getScene()->addChild(layer);
  engine::RefPtr<StillDino> dino = StillDino::create();
  StillLevel level;
  level.dino = dino;
  level.minX = file.getXMin();
  level.maxX = file.getXMax();
  {
    // The inner scope ends the map while the level, services and session it was given still exist.
    MapGame map;
    map.setLevel(&level);
    map.setServices(&services.units);
    // OBJECT_ROCKET itself is left out, and the creators are in place before the level is loaded.
    for (int type = OBJECT_HUMAN; type < OBJECT_ROCKET; ++type) {
      map.getUnitFactory().setCreator(static_cast<InfoObjectType>(type), [] { return PlainUnit::create(); });
    }
    map.loadLevel(file);
    if (!map.initMap()) return 0;
    map.setParent(layer);
    // Twenty steps of 0.5 advance the map by 10 in total.
    for (int frame = 0; frame < 20; ++frame) {
      session.step(1);
      map.update(0.5f);
      map.removeDestroyedObject();
    }
  }
  return 0;
}

}  // namespace fuzz
