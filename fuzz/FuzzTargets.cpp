/*
 * Pairs each target function with its name in one table, built on the first call and shared
 * afterwards.
 */
#include "fuzz/FuzzTargets.h"

namespace fuzz {

const std::vector<NamedTarget>& allTargets() {
  static const std::vector<NamedTarget> targets = {
      {"property_list", propertyList},
      {"layout", layout},
      {"level", level},
      {"animation_pack", animationPack},
      {"particle", particle},
      {"save", save},
      {"picture", picture},
  };
  return targets;
}

}  // namespace fuzz
