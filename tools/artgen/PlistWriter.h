#pragma once
// Writes a sprite-sheet property list: every frame's place in its page, its trim offset and
// its untrimmed size, and the sheet's metadata.

#include <string>
#include <vector>

namespace artgen {

struct SheetEntry {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;   // place of the trimmed picture in its page
  double offsetX = 0, offsetY = 0;  // trimmed centre minus untrimmed centre, y up
  int sourceW = 0, sourceH = 0;
  std::string page;  // page file when the sheet has several pages, else empty
};

struct SheetMeta {
  std::string textureFileName;  // the first page, relative to the plist's folder
  int w = 0, h = 0;
};

// The property list text; entries are written sorted by name so output never depends on
// the order of rendering.
std::string sheetPlist(std::vector<SheetEntry> entries, const SheetMeta& meta);
std::string xmlEscape(const std::string& text);
// "12", "-3.5": the shortest decimal form of a half-integer or other number.
std::string number(double v);

}  // namespace artgen
