#pragma once
// Previews for the artist: every frame whose name contains a text, at its untrimmed size on
// a checkerboard, with its anchor and the game's boxes drawn over it. "a|b" matches either.

#include <string>

namespace artgen {

class Bake;

// `zoom` enlarges small sprites so their details can be judged.
bool writePreview(const Bake& bake, const std::string& filter, const std::string& path, double zoom = 1.0);

}  // namespace artgen
