#pragma once
// Previews for the artist: every frame whose name contains a text, at its untrimmed size on
// a checkerboard, with its anchor and the game's boxes drawn over it.

#include <string>

namespace artgen {

class Bake;

bool writePreview(const Bake& bake, const std::string& filter, const std::string& path);

}  // namespace artgen
