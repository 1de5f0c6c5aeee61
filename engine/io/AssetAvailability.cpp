/*
 * Applies the one-group calls to a list: an empty list counts as available, and the check stops at
 * the first missing group.
 */
#include "engine/io/AssetAvailability.h"

namespace engine {

bool AssetAvailability::areAvailable(const std::vector<std::string>& groups) {
  for (const std::string& group : groups) {
    if (!isAvailable(group)) return false;
  }
  return true;
}

void AssetAvailability::requestAll(const std::vector<std::string>& groups) {
  for (const std::string& group : groups) request(group);
}

}  // namespace engine
