/*
 * Builds the property list that describes a packed sprite sheet, as text in memory. sheetPlist
 * sorts the entries by name, writes one dictionary per frame and closes with the sheet's metadata.
 * Names pass through xmlEscape and fractional offsets through number, while whole numbers are
 * written directly.
 */
#include "artgen/PlistWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artgen {

std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      // Working through the input once, character by character, keeps the "&" of a replacement
      // from being escaped again.
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string number(double v) {
  if (std::fabs(v) < 1e-9) v = 0;  // never write "-0"
  char buf[64];
  // Six significant digits without trailing zeros: 12.5 gives "12.5" and 3.0 gives "3".
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

std::string sheetPlist(std::vector<SheetEntry> entries, const SheetMeta& meta) {
  // Sorts the function's own copy, so the caller's order is untouched and the output doesn't
  // depend on it as long as names are unique.
  std::sort(entries.begin(), entries.end(),
            [](const SheetEntry& a, const SheetEntry& b) { return a.name < b.name; });
  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<plist version=\"1.0\">\n<dict>\n";
  s += "  <key>frames</key>\n  <dict>\n";
  for (const SheetEntry& e : entries) {
    s += "    <key>" + xmlEscape(e.name) + "</key>\n    <dict>\n";
    s += "      <key>frame</key>\n      <string>{{" + std::to_string(e.x) + "," + std::to_string(e.y) +
         "},{" + std::to_string(e.w) + "," + std::to_string(e.h) + "}}</string>\n";
    s += "      <key>offset</key>\n      <string>{" + number(e.offsetX) + "," + number(e.offsetY) +
         "}</string>\n";
    s += "      <key>rotated</key>\n      <false/>\n";
    s += "      <key>sourceSize</key>\n      <string>{" + std::to_string(e.sourceW) + "," +
         std::to_string(e.sourceH) + "}</string>\n";
    // Frames without a page get no key of their own.
    if (!e.page.empty())
      s += "      <key>textureFileName</key>\n      <string>" + xmlEscape(e.page) + "</string>\n";
    s += "    </dict>\n";
  }
  s += "  </dict>\n";
  s += "  <key>metadata</key>\n  <dict>\n";
  s += "    <key>format</key>\n    <integer>2</integer>\n";
  s += "    <key>size</key>\n    <string>{" + std::to_string(meta.w) + "," + std::to_string(meta.h) +
       "}</string>\n";
  s += "    <key>textureFileName</key>\n    <string>" + xmlEscape(meta.textureFileName) + "</string>\n";
  s += "  </dict>\n</dict>\n</plist>\n";
  return s;
}

}  // namespace artgen
