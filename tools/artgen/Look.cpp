#include "artgen/Look.h"

#include <algorithm>

namespace artgen {

Rgb mix(Rgb a, Rgb b, double t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb shadowOf(Rgb base) {
  // Multiply towards a violet shade; keeps saturated colours rich instead of muddy.
  const Rgb shade = hex(0x3a2f5c);
  Rgb dark{base.r * 0.70, base.g * 0.68, base.b * 0.78};
  return mix(dark, shade, 0.18);
}

Rgb lightOf(Rgb base, double amount) { return mix(base, hex(0xfffbe8), amount); }

Rgb darker(Rgb base, double k) {
  return Rgb{std::clamp(base.r * k, 0.0, 1.0), std::clamp(base.g * k, 0.0, 1.0),
             std::clamp(base.b * k, 0.0, 1.0)};
}

}  // namespace artgen
