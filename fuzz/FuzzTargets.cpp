/*
 * Lists the target functions under their names, so that a caller can loop over them. The table is
 * built on the first call and shared by later ones.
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
      {"text_table", textTable},
      {"data_table", dataTable},
      {"sprite_sheet", spriteSheet},
      {"command_line", commandLine},
      {"content_index", contentIndex},
  };
  return targets;
}

}  // namespace fuzz
