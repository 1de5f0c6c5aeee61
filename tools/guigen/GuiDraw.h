#pragma once
// The interface's own drawing vocabulary on top of the world's look (artgen/Look.h,
// artgen/Draw.h): chunky buttons with a lip that sinks when pressed, wooden boards, steel
// plates, dark slots for numbers, soft glows. Every interface picture is built from these,
// so the menus, the pop-ups and the head-up display read as one set.
//
// All functions draw in Cairo device space of the picture: pixels, y down.

#include <cairo.h>

#include <functional>

#include "artgen/Draw.h"
#include "artgen/Look.h"

namespace guigen {

using artgen::Pt;
using artgen::Rgb;

// The button colours and what each one means on every screen.
struct Tone {
  Rgb face;  // the top of the button
  Rgb lip;   // the side seen below the face
};
namespace tone {
const Tone green{artgen::hex(0x66c23a), artgen::hex(0x3b7f22)};   // go: play, yes, resume
const Tone orange{artgen::hex(0xf59b2b), artgen::hex(0xb05d17)};  // main actions: next, upgrade
const Tone blue{artgen::hex(0x3f96e0), artgen::hex(0x245c9c)};    // settings, paging, share
const Tone red{artgen::hex(0xe54b3c), artgen::hex(0x962a20)};     // no, quit, close, bite
const Tone yellow{artgen::hex(0xf7c93c), artgen::hex(0xae861b)};  // spending: buy, level up
const Tone purple{artgen::hex(0x9a5fd6), artgen::hex(0x5e3590)};  // specials: endless, gift
}  // namespace tone

namespace ui {
// Wood of the boards.
constexpr Rgb wood = artgen::hex(0xc8843f);
constexpr Rgb woodDark = artgen::hex(0x8a5227);
constexpr Rgb woodLight = artgen::hex(0xe4ab66);
constexpr Rgb grain = artgen::hex(0x6e3f1c);
// Steel of the plates and bolts.
constexpr Rgb steel = artgen::hex(0x9aa5b2);
constexpr Rgb steelDark = artgen::hex(0x5d6673);
constexpr Rgb bolt = artgen::hex(0xd9dee5);
// Slots and backings behind numbers.
constexpr Rgb slot = artgen::hex(0x2b1f1c);
constexpr Rgb paper = artgen::hex(0xf7e9c8);
constexpr Rgb glowGold = artgen::hex(0xffd54a);
constexpr Rgb icon = artgen::hex(0xfffdf6);
}  // namespace ui

// Outline widths of the interface (pixels).
constexpr double kOutline = 4.0;
constexpr double kIconOutline = 3.0;

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);

// A chunky button face of w × h: the face on a lip `lip` pixels deep, outlined, lit from
// the top. Pressed, the face has sunk onto the lip (only a sliver of it shows) and is a
// shade darker. `faceArea` receives the face's rectangle so icons can be drawn on it.
struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
};
Rect drawButton(cairo_t* cr, double w, double h, const Tone& tone, bool pressed, double radius = 26,
                double lip = 9);
// The same as a disc of diameter `size` (the face stays round, the lip shows below it).
Rect drawRoundButton(cairo_t* cr, double size, const Tone& tone, bool pressed, double lip = 8);

// A wooden board: a dark frame of `frame` pixels round planks, brass bolts in the corners.
void drawWoodBoard(cairo_t* cr, double w, double h, double radius = 30, double frame = 18);
// A steel plate with a bevel and four bolts.
void drawSteelPlate(cairo_t* cr, double w, double h, double radius = 22);
// A dark recessed slot (numbers, texts over busy backgrounds).
void drawSlot(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha = 0.78);
// A red ribbon banner for titles, with folded tails, filling w × h.
void drawRibbon(cairo_t* cr, double w, double h, Rgb colour);

// A soft round glow: colour at the centre fading to nothing at `radius`.
void softGlow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha = 1.0);
// Rays around a centre, for bursts and "chosen" marks.
void rays(cairo_t* cr, double cx, double cy, double inner, double outer, int count, Rgb colour, double alpha,
          double turn = 0);

// Paints a closed path in the world's two-tone style with the interface outline.
void paint(cairo_t* cr, const artgen::PathFn& path, Rgb colour, double line = kIconOutline);
// A white pictogram with a dark rim: the path is stroked wide in the outline colour, then
// filled (or stroked, for line icons) in the icon colour.
void pictogramFill(cairo_t* cr, const artgen::PathFn& path, Rgb colour = ui::icon, double rim = 3.5);
void pictogramStroke(cairo_t* cr, const artgen::PathFn& path, double width, Rgb colour = ui::icon,
                     double rim = 3.5);

}  // namespace guigen
