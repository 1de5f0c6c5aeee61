#pragma once

#include <span>
#include <string_view>

#include "Canvas.h"

namespace fxgen {

// One particle texture: its name (the file is "particles/<name>.png" in the content
// folder), its size in pixels and the function that draws it. Textures are drawn white
// or light wherever the particle definition tints them, in their own colours otherwise.
struct TextureDesign {
  std::string_view name;
  int size;
  void (*draw)(Canvas& canvas);
};

std::span<const TextureDesign> textureDesigns();
// nullptr when no texture has that name.
const TextureDesign* findTextureDesign(std::string_view name);

}  // namespace fxgen
