#include "engine/io/AssetAvailability.h"

namespace engine {
namespace {
std::unique_ptr<AssetAvailability>& current() {
  static std::unique_ptr<AssetAvailability> service;
  return service;
}
}  // namespace

AssetAvailability* AssetAvailability::getInstance() {
  std::unique_ptr<AssetAvailability>& service = current();
  if (!service) service = std::make_unique<LocalAssets>();
  return service.get();
}

void AssetAvailability::install(std::unique_ptr<AssetAvailability> service) { current() = std::move(service); }

void AssetAvailability::destroyInstance() { current().reset(); }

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
