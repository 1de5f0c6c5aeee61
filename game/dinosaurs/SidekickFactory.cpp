/*
 * Binds each sidekick kind to a function that makes its dinosaur, so the unit factory can create
 * one by kind without knowing the classes.
 */
#include "game/dinosaurs/SidekickFactory.h"

#include "game/data/GameTypes.h"
#include "game/dinosaurs/DinoAnkylosaurus.h"
#include "game/dinosaurs/DinoDimorphodon.h"
#include "game/dinosaurs/DinoPteranodon.h"
#include "game/dinosaurs/DinoStegosaurus.h"
#include "game/dinosaurs/DinoTriceratops.h"
#include "game/dinosaurs/DinoVelociraptor.h"
#include "game/world/UnitFactory.h"

// The lambdas capture nothing and are handed over uncalled, so they stay valid for as long as the
// factory keeps them.
void registerSidekicks(UnitFactory& factory) {
  factory.setSidekickCreator(SIDEKICK_VELOCIRAPTOR, [] { return DinoVelociraptor::create(); });
  factory.setSidekickCreator(SIDEKICK_TRICERATOPS, [] { return DinoTriceratops::create(); });
  factory.setSidekickCreator(SIDEKICK_PTERANODON, [] { return DinoPteranodon::create(); });
  factory.setSidekickCreator(SIDEKICK_ANKYLOSAURUS, [] { return DinoAnkylosaurus::create(); });
  factory.setSidekickCreator(SIDEKICK_DIMORPHODON, [] { return DinoDimorphodon::create(); });
  factory.setSidekickCreator(SIDEKICK_STEGOSAURUS, [] { return DinoStegosaurus::create(); });
}
