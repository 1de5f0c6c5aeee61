// The tutorial's hint pictures. The game draws them with additive blending and blinks them,
// so they are light only: glowing lines on nothing, brightest at their core.

#include <cmath>
#include <functional>

#include "guigen/Catalogue.h"
#include "guigen/GuiDraw.h"
#include "guigen/Icons.h"

namespace guigen {

using artgen::hex;
using artgen::setColour;

namespace {

const Rgb kHintLight = hex(0xffe27a);

// Strokes the path three times, wide and faint to thin and bright: a neon line.
void glowLine(cairo_t* cr, const std::function<void(cairo_t*)>& path, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const struct {
    double widthScale, alpha;
    Rgb colour;
  } passes[] = {{3.2, 0.2, kHintLight}, {1.9, 0.4, kHintLight}, {1.0, 0.9, hex(0xffd94a)}};
  for (const auto& pass : passes) {
    cairo_new_path(cr);
    path(cr);
    setColour(cr, pass.colour, pass.alpha);
    cairo_set_line_width(cr, width * pass.widthScale);
    cairo_stroke(cr);
  }
}

void chevron(cairo_t* cr, double x, double y, double size, double dir) {
  glowLine(
      cr,
      [=](cairo_t* c) {
        cairo_move_to(c, x - dir * size * 0.5, y - size);
        cairo_line_to(c, x + dir * size * 0.5, y);
        cairo_line_to(c, x - dir * size * 0.5, y + size);
      },
      7);
}

}  // namespace

void addTutorialHints(Catalogue& gui) {
  // Round the movement pad, with arrows to both sides, close enough that their glow stays
  // inside the picture (the pad sits 175 points from the screen's left edge).
  gui.frame("gui/tut_pad.png", 340, 280, [](cairo_t* cr) {
    glowLine(
        cr, [](cairo_t* c) { cairo_arc(c, 170, 140, 118, 0, 2 * M_PI); }, 6);
    for (double dir : {-1.0, 1.0}) {
      chevron(cr, 170 + dir * 128, 140, 18, dir);
      chevron(cr, 170 + dir * 142, 140, 14, dir);
    }
  });
  // Round a button, with a finger pressing it.
  gui.frame("gui/tut_press.png", 230, 230, [](cairo_t* cr) {
    glowLine(
        cr, [](cairo_t* c) { cairo_arc(c, 115, 115, 96, 0, 2 * M_PI); }, 6);
    softGlow(cr, 115, 115, 90, kHintLight, 0.22);
    iconTap(cr, 150, 150, 90);
  });
  // Jump onto the side of a building.
  gui.frame("gui/tut_climb.png", 340, 280, [](cairo_t* cr) {
    glowLine(
        cr,
        [](cairo_t* c) {
          cairo_move_to(c, 200, 270);
          cairo_line_to(c, 200, 30);
          cairo_line_to(c, 320, 30);
          cairo_line_to(c, 320, 270);
        },
        5);
    glowLine(
        cr,
        [](cairo_t* c) {
          for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 2; ++col) cairo_rectangle(c, 222 + col * 52, 56 + row * 52, 26, 26);
        },
        3);
    glowLine(
        cr,
        [](cairo_t* c) {
          cairo_move_to(c, 10, 270);
          cairo_line_to(c, 330, 270);
        },
        4);
    // The leap: from the street up against the wall.
    glowLine(
        cr,
        [](cairo_t* c) {
          cairo_move_to(c, 40, 250);
          cairo_curve_to(c, 60, 120, 130, 80, 178, 100);
        },
        8);
    glowLine(
        cr,
        [](cairo_t* c) {
          cairo_move_to(c, 150, 78);
          cairo_line_to(c, 184, 102);
          cairo_line_to(c, 150, 124);
        },
        8);
  });
}

}  // namespace guigen
