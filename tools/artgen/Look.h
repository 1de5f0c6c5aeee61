#pragma once
// The one look of the game: a fixed palette, bold dark outlines and two-tone shading lit
// from the upper left. Every drawing in the baker takes its colours and line weights from
// here so that dinosaurs, people, vehicles and buildings read as one world.

#include <cstdint>

namespace artgen {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// 0xRRGGBB → colour.
constexpr Rgb hex(std::uint32_t v) {
  return Rgb{((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t);
// The shadow tone of a colour: darker and pushed towards a cool violet, as in the shade of
// a sunny street.
Rgb shadowOf(Rgb base);
// A lighter tone for highlights and glints.
Rgb lightOf(Rgb base, double amount = 0.35);
Rgb darker(Rgb base, double k);

namespace ink {
// Outline colour of everything: a warm near-black, never pure black.
constexpr Rgb outline = hex(0x24191a);
constexpr Rgb white = hex(0xfffdf6);
constexpr Rgb eye = hex(0xfff3c4);
constexpr Rgb pupil = hex(0x1a1212);
constexpr Rgb tooth = hex(0xf7f1de);
constexpr Rgb mouth = hex(0x7a1f2b);
constexpr Rgb tongue = hex(0xd8505f);
constexpr Rgb claw = hex(0xe9dfc7);
}  // namespace ink

namespace paint {
// People and uniforms.
constexpr Rgb policeBlue = hex(0x2f5fb3);
constexpr Rgb policeDark = hex(0x1d3770);
constexpr Rgb soldierOlive = hex(0x6b7a34);
constexpr Rgb soldierDark = hex(0x485223);
constexpr Rgb khaki = hex(0xb99c62);
constexpr Rgb sheriffBrown = hex(0x8a5a2e);
constexpr Rgb gold = hex(0xf2c23a);
constexpr Rgb metal = hex(0x8c96a3);
constexpr Rgb gunmetal = hex(0x434a55);
constexpr Rgb glass = hex(0x9fd6ee);
constexpr Rgb tyre = hex(0x2b2b30);
constexpr Rgb hubcap = hex(0xc8ccd2);
constexpr Rgb sirenRed = hex(0xff3b3b);
constexpr Rgb sirenBlue = hex(0x3b8bff);
constexpr Rgb fire = hex(0xff8a1e);
constexpr Rgb fireHot = hex(0xffe45c);
constexpr Rgb smoke = hex(0x5b5560);
// City.
constexpr Rgb asphalt = hex(0x4b4a55);
constexpr Rgb kerb = hex(0xa9a6a0);
constexpr Rgb pavement = hex(0xc9bfae);
constexpr Rgb leaf = hex(0x5aa33c);
constexpr Rgb bark = hex(0x7a5233);
constexpr Rgb window = hex(0x7fc3e6);
constexpr Rgb windowDark = hex(0x2f4a66);
constexpr Rgb sky = hex(0x8fd3f4);
constexpr Rgb skyHigh = hex(0x4aa5e0);
}  // namespace paint

// Line weights in pixels (one pixel is one design point).
namespace weight {
constexpr double giant = 4.0;   // main dinosaurs, buildings, backgrounds
constexpr double large = 3.0;   // sidekicks, vehicles, boxes
constexpr double small = 2.0;   // people, projectiles, pickups
constexpr double detail = 1.5;  // inner lines at any size
}  // namespace weight

}  // namespace artgen
