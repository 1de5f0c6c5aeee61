#include "artgen/ContactSheet.h"

#include "artgen/Bake.h"

namespace artgen {
bool writeContactSheet(const Bake&, const std::string&) { return true; }
}
