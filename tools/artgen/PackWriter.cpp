/*
 * Builds an animation pack as one string, sheets first and then animations, both in the order
 * given. Sheet, animation and frame names go through xmlEscape to keep special characters from
 * breaking the markup; empty lists still get their enclosing elements.
 */
#include "artgen/PackWriter.h"

#include "artgen/PlistWriter.h"

namespace artgen {

std::string animationPackXml(const std::vector<std::string>& sheets,
                             const std::vector<PackAnimation>& animations) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pack>\n  <sheets>\n";
  for (const std::string& sheet : sheets) s += "    <sheet>" + xmlEscape(sheet) + "</sheet>\n";
  s += "  </sheets>\n  <animations>\n";
  for (const PackAnimation& a : animations) {
    s += "    <animation>\n      <name>" + xmlEscape(a.name) + "</name>\n";
    s += "      <delay>" + number(a.delay) + "</delay>\n";
    for (const std::string& f : a.frames) s += "      <spriteFrame>" + xmlEscape(f) + "</spriteFrame>\n";
    s += "    </animation>\n";
  }
  s += "  </animations>\n</pack>\n";
  return s;
}

}  // namespace artgen
