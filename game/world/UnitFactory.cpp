/*
 * Keeps one creator per unit kind and turns a kind number into a new unit. The int-based calls
 * check the range first, then share createWith, which runs the creator and passes on the services
 * set last. A kind out of range or an empty creator yields null.
 */
#include "game/world/UnitFactory.h"

#include <string>

#include "engine/base/Log.h"
#include "game/world/MapObject.h"

void UnitFactory::setCreator(InfoObjectType type, Creator creator) {
  ENGINE_ASSERT(type > OBJECT_NONE && type < INFO_OBJECT_TYPE_COUNT && type != OBJECT_ROCKET,
                "only spawn kinds that are units have creators");
  unitCreators[type] = std::move(creator);
}

void UnitFactory::setSidekickCreator(DinoType type, Creator creator) {
  ENGINE_ASSERT(type >= 0 && type < SIDEKICK_COUNT, "sidekick kinds are 0..5");
  sidekickCreators[type] = std::move(creator);
}

void UnitFactory::setSheriffCreator(Creator creator) { sheriffCreator = std::move(creator); }

MapObject* UnitFactory::createUnit(int type) const {
  // The check must come before the arrays are indexed, since the kind arrives as a plain int.
  if (type <= OBJECT_NONE || type >= INFO_OBJECT_TYPE_COUNT || type == OBJECT_ROCKET) return nullptr;
  const std::string what = std::string("units of kind \"") + getInfoObjectTypeName(type) + "\"";
  return createWith(unitCreators[type], reportedUnits[type], what.c_str());
}

MapObject* UnitFactory::createSidekick(int type) const {
  if (type < 0 || type >= SIDEKICK_COUNT) return nullptr;
  const std::string what = "sidekicks of kind " + std::to_string(type);
  return createWith(sidekickCreators[type], reportedSidekicks[type], what.c_str());
}

MapObject* UnitFactory::createSheriff() const {
  return createWith(sheriffCreator, reportedSheriff, "the sheriff");
}

MapObject* UnitFactory::createWith(const Creator& creator, bool& reported, const char* what) const {
  if (creator) {
    MapObject* unit = creator();
    // A creator may itself return null, which goes back to the caller without a warning.
    if (unit) unit->setServices(services);
    return unit;
  }
  // The flag belongs to this one kind, so a hundred requests for it log a single line.
  if (!reported) {
    reported = true;
    engine::logWarning("WORLD", "no unit class builds %s yet; none is placed", what);
  }
  return nullptr;
}
