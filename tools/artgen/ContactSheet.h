#pragma once
// The contact sheet: every character's idle and main attack side by side at game scale on
// one picture, so the look of the game can be seen without running it.

#include <string>

namespace artgen {

class Bake;

bool writeContactSheet(const Bake& bake, const std::string& path);

}  // namespace artgen
