#pragma once
// Writes an animation pack: the sheets it needs (relative to the pack's own folder) and, per
// animation, its name, its delay per frame and its frames in order.

#include <string>
#include <vector>

namespace artgen {

struct PackAnimation {
  std::string name;
  double delay = 0.1;
  std::vector<std::string> frames;
};

std::string animationPackXml(const std::vector<std::string>& sheets,
                             const std::vector<PackAnimation>& animations);

}  // namespace artgen
