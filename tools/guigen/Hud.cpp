// The head-up display: bars, the movement pad, the objective icons, the recharge ring of the
// skill and the digits of the money effect.

#include <cmath>
#include <string>

#include "artgen/StrokeFont.h"
#include "guigen/Catalogue.h"
#include "guigen/GuiDraw.h"
#include "guigen/Icons.h"

namespace guigen {

using artgen::darker;
using artgen::hex;
using artgen::lightOf;
using artgen::setColour;

namespace {

// The fill of a bar: a rounded strip lit from the top with a gloss line.
void barFill(cairo_t* cr, double w, double h, Rgb colour) {
  cairo_new_path(cr);
  roundRect(cr, 0, 0, w, h, h / 2);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  const Rgb top = lightOf(colour, 0.35), bottom = darker(colour, 0.8);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, colour.r, colour.g, colour.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
  cairo_move_to(cr, h / 2, h * 0.3);
  cairo_line_to(cr, w - h / 2, h * 0.3);
  setColour(cr, hex(0xffffff), 0.4);
  cairo_set_line_width(cr, h * 0.16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A round medallion behind an objective emblem.
void modeMedallion(cairo_t* cr, double size, Rgb colour, void (*emblem)(cairo_t*, double, double, double)) {
  const double c = size / 2, r = size * 0.46;
  cairo_new_path(cr);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.35, r * 0.1, c, c, r);
  const Rgb light = lightOf(colour, 0.3), dark = darker(colour, 0.72);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColour(cr, artgen::ink::outline);
  cairo_set_line_width(cr, kOutline);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, c, c, r - 6, 0, 2 * M_PI);
  setColour(cr, hex(0xffffff), 0.35);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  emblem(cr, c, c, size * 0.62);
}

}  // namespace

void addHud(Catalogue& gui) {
  // Bars: a frame (a dark slot with a steel rim) and the fills that the loading bars cut.
  gui.frame("gui/hud_bar_frame.png", 324, 46, [](cairo_t* cr) {
    cairo_new_path(cr);
    roundRect(cr, 2, 2, 320, 42, 21);
    setColour(cr, ui::steel);
    cairo_fill_preserve(cr);
    setColour(cr, artgen::ink::outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    drawSlot(cr, 9, 8, 306, 30, 15, 0.92);
  });
  gui.frame("gui/hud_bar_hp.png", 300, 26, [](cairo_t* cr) { barFill(cr, 300, 26, hex(0x6fd23c)); });
  gui.frame("gui/hud_bar_score.png", 300, 26, [](cairo_t* cr) { barFill(cr, 300, 26, hex(0xff8a1e)); });

  // The wave timeline: a track exactly 260 points long (the marker travels its length),
  // with a tick at every quarter.
  gui.frame("gui/hud_wave_track.png", 260, 26, [](cairo_t* cr) {
    drawSlot(cr, 1, 3, 258, 20, 10, 0.9);
    cairo_new_path(cr);
    for (int i = 1; i < 4; ++i) {
      cairo_move_to(cr, 260.0 * i / 4, 8);
      cairo_line_to(cr, 260.0 * i / 4, 18);
    }
    setColour(cr, hex(0xffffff), 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  });
  // The marker riding the timeline: a pin with the dinosaur's footprint.
  gui.frame("gui/hud_wave_marker.png", 46, 56, [](cairo_t* cr) {
    paint(
        cr,
        [](cairo_t* c) {
          cairo_move_to(c, 23, 54);
          cairo_curve_to(c, 14, 40, 4, 32, 4, 22);
          cairo_arc(c, 23, 21, 19, M_PI, 2 * M_PI);
          cairo_curve_to(c, 42, 32, 32, 40, 23, 54);
          cairo_close_path(c);
        },
        hex(0xe5473b), kIconOutline);
    cairo_new_path(cr);
    cairo_arc(cr, 23, 21, 12, 0, 2 * M_PI);
    setColour(cr, ui::icon);
    cairo_fill(cr);
    emblemFootprint(cr, 23, 22, 20);
  });
  gui.frame("gui/icon_sheriff.png", 56, 56, [](cairo_t* cr) { emblemSheriffStar(cr, 28, 28, 52); });
  // Drawn large: the counter shows it at 0.6, the scale its pulse comes back to.
  gui.frame("gui/icon_building.png", 96, 96, [](cairo_t* cr) { emblemBuilding(cr, 48, 48, 90); });

  // The movement pad: a translucent base with arrow marks, and the knob.
  gui.frame("gui/pad_base.png", 240, 240, [](cairo_t* cr) {
    const double c = 120;
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 114, 0, 2 * M_PI);
    setColour(cr, ui::slot, 0.45);
    cairo_fill_preserve(cr);
    setColour(cr, ui::icon, 0.8);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 80, 0, 2 * M_PI);
    setColour(cr, ui::icon, 0.25);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i)
      iconArrow(cr, c + std::cos(i * M_PI / 2) * 94, c + std::sin(i * M_PI / 2) * 94, 30, i * 90);
  });
  gui.frame("gui/pad_knob.png", 112, 112, [](cairo_t* cr) {
    paint(
        cr, [](cairo_t* c) { cairo_arc(c, 56, 56, 50, 0, 2 * M_PI); }, hex(0xe9edf2), kOutline);
    cairo_new_path(cr);
    cairo_arc(cr, 56, 56, 30, 0, 2 * M_PI);
    setColour(cr, ui::steelDark, 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 40, 36);
    cairo_scale(cr, 16, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColour(cr, hex(0xffffff), 0.7);
    cairo_fill(cr);
  });

  // The skill's recharge: a ring that a radial progress reveals round the skill button.
  gui.picture("gui/bar_skill.png", 132, 132, [](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 66, 66, 58, 0, 2 * M_PI);
    setColour(cr, artgen::ink::outline);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xffc83a));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  });

  // The objectives' icons (level pages, the dinosaur selection, the finish of a level).
  gui.picture("gui/gui_icon_mode_building.png", 96, 96,
              [](cairo_t* cr) { modeMedallion(cr, 96, hex(0xf08a2a), emblemBuilding); });
  gui.picture("gui/gui_icon_mode_destroy.png", 96, 96,
              [](cairo_t* cr) { modeMedallion(cr, 96, hex(0xd83a3a), emblemBurst); });
  gui.picture("gui/gui_icon_mode_wave.png", 96, 96,
              [](cairo_t* cr) { modeMedallion(cr, 96, hex(0x3a78d0), emblemSheriffStar); });

  // The digits of the flying money: 26 × 35 cells from "." on. The game writes a gain as
  // "/%d", so the "/" cell shows a plus sign.
  gui.picture("gui/atlas_money.png", 12 * 26, 35, [](cairo_t* cr) {
    artgen::Lettering digits;
    digits.height = 25;
    digits.weight = 0.26;
    digits.outline = 3;
    digits.fill = hex(0xffd84a);
    const std::string cells = "./0123456789";
    for (size_t i = 0; i < cells.size(); ++i) {
      const double cx = 13 + 26.0 * double(i);
      if (cells[i] == '/') {
        pictogramStroke(
            cr,
            [cx](cairo_t* c) {
              cairo_move_to(c, cx - 8, 18);
              cairo_line_to(c, cx + 8, 18);
              cairo_move_to(c, cx, 10);
              cairo_line_to(c, cx, 26);
            },
            5.5, digits.fill, 3);
      } else {
        artgen::drawTextCentred(cr, std::string(1, cells[i]), cx, 30, digits);
      }
    }
  });
}

}  // namespace guigen
