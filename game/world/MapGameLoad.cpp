// The loaders of MapGame: level-file entries turned into buildings, placed sprites, spawn
// rules and waves.

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/core/CameraMasks.h"
#include "game/world/Block.h"
#include "game/world/LevelFile.h"
#include "game/world/MapGame.h"
#include "game/world/MyCamera.h"

namespace {

using engine::ValueMap;

// File coordinates run downwards from the top of the design frame.
constexpr float kDesignHeight = 720;
// The street level lies this far above a "ground" sprite's position.
constexpr float kGroundSurface = 75;
// The street level before any "ground" entry: this far above the camera's lower bound.
constexpr float kDefaultGroundAboveFloor = 240;
constexpr int kGroundDepth = 0;
constexpr int kBlockDepth = 1;

engine::Vec2 toLayer(engine::Vec2 filePoint) {
  return engine::Vec2(filePoint.x, kDesignHeight - filePoint.y);
}

// The hit box of an entry, in the units' convention (relative to the sprite, y up).
engine::Rect readHitBox(const ValueMap& entry) {
  // The file gives the box's upper corner with y down, so negating it and taking off the height
  // yields the lower edge: corner y -60 with height 50 becomes 60 - 50 = 10, a box from 10 to 60
  // above the sprite's position.
  const engine::Vec2 corner = readPoint(entry, "bound_position");
  const engine::Vec2 size = readPoint(entry, "bound_size");
  return engine::Rect(corner.x, -corner.y - size.y, size.x, size.y);
}

[[nodiscard]] engine::Sprite* createEntrySprite(const std::string& texture) {
  // A name starting with an underscore never reaches the frame cache: the entry gets an empty
  // sprite that still carries its position, name and scale.
  if (!texture.empty() && texture[0] == '_') return engine::Sprite::create();
  // An unknown frame is reported by the frame cache; the entry still takes its place.
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(texture);
  return sprite ? sprite : engine::Sprite::create();
}

[[nodiscard]] MapObject* createPlainObject() {
  auto* object = new MapObject();
  object->autorelease();
  return object;
}

}  // namespace

engine::Sprite* MapGame::loadLevel(const LevelFile& file) {
  // The order of the three passes matters: blocks pick their building by index, so the groups come
  // first, and waves look up spawn rules by id, so they come after the objects. With a y_max of
  // 720 the street starts at 720 - 720 + 240 = 240.
  groundLevel = static_cast<int>(kDesignHeight - file.getYMax() + kDefaultGroundAboveFloor);
  for (const engine::Value& group : file.getGroups()) loadGroup(group.asValueMap());
  engine::Sprite* dinoSprite = nullptr;
  for (const engine::Value& object : file.getObjects()) {
    engine::Sprite* sprite = loadObject(object.asValueMap());
    // Only the first "dino" entry counts. The street level is taken at that moment, so a "ground"
    // entry further down the file no longer changes the start level.
    if (sprite && sprite->getName() == "dino" && !dinoSprite) {
      dinoSprite = sprite;
      startGroundLevel = groundLevel;
    }
  }
  for (const engine::Value& wave : file.getWaves()) loadWave(wave.asValueMap());
  return dinoSprite;
}

void MapGame::loadGroup(const ValueMap& entry) {
  const engine::Vec2 centre = readPoint(entry, "position");
  const engine::Vec2 size = readPoint(entry, "size");
  Building* building = Building::create();
  // The file gives the centre and the building wants its lower-left corner: centre (300, 500) with
  // size (200, 100) gives x = 300 - 100 = 200 and y = 720 - 500 - 50 = 170.
  building->init(engine::Vec2(centre.x - size.x / 2, kDesignHeight - centre.y - size.y / 2),
                 engine::Size(size.x, size.y));
  building->setServices(services);
  if (layer) building->setParent(layer.get());
  buildings.pushBack(building);
}

engine::Sprite* MapGame::loadObject(const ValueMap& entry) {
  // Counted for every entry, including the dinosaur and plain scenery, because waves name their
  // rules by this number. Skipping an entry here would shift all later ids.
  ++nextObjectId;
  engine::Sprite* sprite = createEntrySprite(readString(entry, "texture"));
  const std::string name = readString(entry, "name");
  sprite->setName(name);
  sprite->setTag(readInt(entry, "tag"));
  const int groupId = readInt(entry, "group_id");
  sprite->setRotation(readFloat(entry, "rotation"));
  sprite->setScaleX(readFloat(entry, "scaleX"));
  sprite->setScaleY(readFloat(entry, "scaleY"));
  sprite->setFlippedX(readBool(entry, "flip"));
  const engine::Vec2 anchor = readPoint(entry, "anchor");
  // The anchor is a fraction of the sprite's height, so it is flipped against 1 and not against
  // the design height: 0.25 from the top becomes 0.75 from the bottom.
  sprite->setAnchorPoint(engine::Vec2(anchor.x, 1 - anchor.y));
  sprite->setPosition(toLayer(readPoint(entry, "position")));
  sprite->setCameraMask(kWorldCameraMask, true);
  if (name == "dino") return sprite;

  const bool hasHitBox = readString(entry, "boundbox") == "box";
  const InfoObjectType type = InfoCreateObject::getObjectType(name);
  // A spawn entry becomes a rule and no map object. The rule copies the sprite's position and
  // flip, so both must be set on the sprite before this point.
  if (type != OBJECT_NONE) {
    InfoCreateObject* rule = InfoCreateObject::create();
    rule->setType(type);
    // A count of zero or less still spawns one unit.
    rule->setUnitCount(std::max(1, readInt(entry, "attribute_2")));
    rule->setInterval(readInt(entry, "attribute_3"));
    rule->setFirstDelay(static_cast<float>(readInt(entry, "attribute_1")));
    rule->setPosition(sprite->getPosition());
    rule->setIsAirDrop(readInt(entry, "triger") == 1);
    rule->setIsFlipped(sprite->isFlippedX());
    rule->setBounding(hasHitBox ? readHitBox(entry) : engine::Rect::ZERO);
    rule->setId(nextObjectId);
    infoCreateObjects.pushBack(rule);
    return sprite;
  }

  MapObject* object = nullptr;
  if (name == "ground") {
    object = createPlainObject();
    // Entries are read in file order, so this level holds for the blocks and the dinosaur that
    // follow, until the next "ground". A sprite at file y 600 lies at 120 in the layer and puts
    // the street at 195.
    groundLevel = static_cast<int>(sprite->getPositionY() + kGroundSurface);
    object->setZOrder(kGroundDepth);
  } else if (name == "block") {
    Block* block = Block::create();
    block->setTextureName(readString(entry, "texture"));
    block->setGroundLevel(static_cast<float>(groundLevel));
    block->setServices(services);
    // The index follows the order of the file's groups, and -1 marks a block without a building.
    // The lower bound is tested before the cast, which would turn a negative id into a huge index.
    if (groupId >= 0 && groupId < static_cast<int>(buildings.size())) {
      buildings[static_cast<std::size_t>(groupId)]->pushBlock(block);
    } else if (groupId != -1) {
      // A checked file never gets here; the block then stands on its own.
      engine::logError("CONTENT", "objects[%d]: \"group_id\" %d names no building (there are %zu)",
                       nextObjectId, groupId, buildings.size());
    }
    block->setZOrder(kBlockDepth);
    object = block;
  } else {
    object = createPlainObject();
  }
  if (hasHitBox) object->setBounding(readHitBox(entry));
  object->setSprite(sprite);
  object->setMap(this);
  mapObjects.pushBack(object);
  return sprite;
}

void MapGame::loadWave(const ValueMap& entry) {
  InfoCreateWave* wave = InfoCreateWave::create();
  wave->setStartTime(readFloat(entry, "start_time"));
  wave->setCycleTime(readFloat(entry, "cycle_time"));
  wave->setType(readInt(entry, "type"));
  wave->setLoopTo(readInt(entry, "number_of_circle"));
  waves.pushBack(wave);
  // The wave is already stored, so an entry without "objects" keeps its times but has no rules.
  auto ids = entry.find("objects");
  if (ids == entry.end()) return;
  for (const engine::Value& id : ids->second.asValueVector()) {
    for (InfoCreateObject* rule : infoCreateObjects) {
      // Ids come from one counter, so the first match is the only one. An id that belongs to no
      // spawn rule, such as a block's, adds nothing to the wave.
      if (rule->getId() != id.asInt()) continue;
      rule->stop();
      wave->addInfoCreateObject(rule);
      break;
    }
  }
}
