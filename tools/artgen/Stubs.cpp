/*
 * Gives addSidekicks an empty body, so calling it adds nothing.
 */
#include "artgen/Bake.h"
#include "artgen/Content.h"
namespace artgen {
void addSidekicks(Bake&) {}
}
