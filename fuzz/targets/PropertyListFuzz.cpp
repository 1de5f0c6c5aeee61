#include <string_view>

#include "engine/io/PropertyList.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

int propertyList(const std::uint8_t* data, std::size_t size) {
  engine::Value root;
  std::string problem;
  if (engine::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), root, problem)) {
    // Whatever was read must write back as a file that reads again.
    engine::Value again;
    if (!engine::parsePropertyList(engine::writePropertyList(root), again, problem)) __builtin_trap();
  }
  return 0;
}

}  // namespace fuzz
