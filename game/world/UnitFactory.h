#pragma once

#include <array>
#include <functional>

#include "game/data/GameTypes.h"
#include "game/world/InfoObjectType.h"

class MapObject;
class MapServices;

// Builds the units that the map places but that other subsystems define: the kinds of
// the spawn rules (people and vehicles of the forces subsystem, aircraft), the sidekicks of
// the dinosaurs subsystem and the sheriff. Filled by those subsystems when a level is set
// up; each map owns one. A kind without a creator produces nothing, and the first request
// for it is logged.
class UnitFactory {
 public:
  // Returns a new unit, constructed but not initialised, autoreleased (as create() does);
  // the caller sets it up and calls init().
  using Creator = std::function<MapObject*()>;

  void setCreator(InfoObjectType type, Creator creator);
  void setSidekickCreator(DinoType type, Creator creator);
  void setSheriffCreator(Creator creator);
  // The services every unit made from now on is handed before it is set up (not owned; the
  // map's, see MapGame::setServices).
  void setServices(MapServices* value) { services = value; }

  // A new unit of the kind, or none (OBJECT_NONE, OBJECT_ROCKET and kinds without a creator).
  [[nodiscard]] MapObject* createUnit(int type) const;
  // A new sidekick, or none (-1, values outside the six kinds, kinds without a creator).
  [[nodiscard]] MapObject* createSidekick(int type) const;
  [[nodiscard]] MapObject* createSheriff() const;

 private:
  [[nodiscard]] MapObject* createWith(const Creator& creator, bool& reported, const char* what) const;

  std::array<Creator, INFO_OBJECT_TYPE_COUNT> unitCreators;
  std::array<Creator, SIDEKICK_COUNT> sidekickCreators;
  Creator sheriffCreator;
  MapServices* services = nullptr;
  mutable std::array<bool, INFO_OBJECT_TYPE_COUNT> reportedUnits{};
  mutable std::array<bool, SIDEKICK_COUNT> reportedSidekicks{};
  mutable bool reportedSheriff = false;
};
