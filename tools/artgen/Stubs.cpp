#include "artgen/Bake.h"
#include "artgen/Content.h"
namespace artgen {
void addSidekicks(Bake&) {}
void addProjectiles(Bake&) {}
void addEffects(Bake&) {}
void addPickups(Bake&) {}
void addMapProps(Bake&) {}
void addPictures(Bake&) {}
}
