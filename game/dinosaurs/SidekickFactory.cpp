#include "game/dinosaurs/SidekickFactory.h"

#include "game/data/GameTypes.h"
#include "game/dinosaurs/DinoAnkylosaurus.h"
#include "game/dinosaurs/DinoDimorphodon.h"
#include "game/dinosaurs/DinoPteranodon.h"
#include "game/dinosaurs/DinoStegosaurus.h"
#include "game/dinosaurs/DinoTriceratops.h"
#include "game/dinosaurs/DinoVelociraptor.h"
#include "game/world/MapGame.h"

namespace {
template <typename Kind>
void registerKind(MapGame& map, DinoType type) {
  map.getUnitFactory().setSidekickCreator(type, [&map]() -> MapObject* {
    Kind* sidekick = Kind::create();
    sidekick->setMap(&map);
    return sidekick;
  });
}
}  // namespace

void registerSidekicks(MapGame& map) {
  registerKind<DinoVelociraptor>(map, SIDEKICK_VELOCIRAPTOR);
  registerKind<DinoTriceratops>(map, SIDEKICK_TRICERATOPS);
  registerKind<DinoPteranodon>(map, SIDEKICK_PTERANODON);
  registerKind<DinoAnkylosaurus>(map, SIDEKICK_ANKYLOSAURUS);
  registerKind<DinoDimorphodon>(map, SIDEKICK_DIMORPHODON);
  registerKind<DinoStegosaurus>(map, SIDEKICK_STEGOSAURUS);
}
