#pragma once
// The game's desktop icon: the T-rex's roaring head over the city at dusk, on a rounded
// tile, drawn for each size it is installed in (small sizes are drawn, not shrunk, so the
// outlines keep their weight).

#include <string>

namespace artgen {

// Writes <folder>/<size>x<size>/apps/<name>.png for each of 48, 128 and 256 pixels, in the
// layout of an icon theme. False (with a message) when a file cannot be written.
bool writeIcons(const std::string& folder, const std::string& name);

// Writes <folder>/icon-192.png and <folder>/icon-512.png, the browser build's app icons.
bool writeWebIcons(const std::string& folder);

}  // namespace artgen
