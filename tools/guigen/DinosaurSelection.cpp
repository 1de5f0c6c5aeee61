// The dinosaur selection and the upgrade pop-up: the sidekick cards (owned, chosen, not
// owned), the crate of a locked sidekick, the stage and spotlight of the large display and
// the glow behind the chosen main dinosaur.

#include <cmath>

#include "guigen/Catalogue.h"
#include "guigen/GuiDraw.h"
#include "guigen/Icons.h"

namespace guigen {

using artgen::darker;
using artgen::hex;
using artgen::lightOf;
using artgen::setColour;

namespace {

constexpr int kCard = 184;

enum class CardLook { OWNED, CHOSEN, NOT_OWNED };

void drawCard(cairo_t* cr, CardLook look) {
  const double m = 10;  // room for the chosen card's glow
  const double x = m, y = m, w = kCard - 2 * m, h = kCard - 2 * m;
  if (look == CardLook::CHOSEN) {
    for (int i = 4; i >= 1; --i) {
      cairo_new_path(cr);
      roundRect(cr, x - i * 2.2, y - i * 2.2, w + i * 4.4, h + i * 4.4, 26 + i * 2);
      setColour(cr, ui::glowGold, 0.14 * i);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    }
  }
  const Rgb rim =
      look == CardLook::NOT_OWNED ? hex(0x6d7480) : (look == CardLook::CHOSEN ? hex(0xf2b632) : ui::woodDark);
  cairo_new_path(cr);
  roundRect(cr, x, y, w, h, 24);
  setColour(cr, rim);
  cairo_fill_preserve(cr);
  setColour(cr, artgen::ink::outline);
  cairo_set_line_width(cr, kOutline);
  cairo_stroke(cr);

  const double i = 9;
  cairo_new_path(cr);
  roundRect(cr, x + i, y + i, w - 2 * i, h - 2 * i, 16);
  cairo_pattern_t* g =
      cairo_pattern_create_radial(kCard / 2.0, y + h * 0.45, 10, kCard / 2.0, y + h * 0.5, h * 0.7);
  const Rgb centre = look == CardLook::NOT_OWNED ? hex(0x4a5566)
                                                 : (look == CardLook::CHOSEN ? hex(0xfff1b8) : hex(0xd6f0fb));
  const Rgb edge = look == CardLook::NOT_OWNED ? hex(0x2c3340)
                                               : (look == CardLook::CHOSEN ? hex(0xf5b84a) : hex(0x72b9e0));
  cairo_pattern_add_color_stop_rgb(g, 0, centre.r, centre.g, centre.b);
  cairo_pattern_add_color_stop_rgb(g, 1, edge.r, edge.g, edge.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColour(cr, artgen::ink::outline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The ground the sidekick stands on.
  cairo_save(cr);
  cairo_new_path(cr);
  roundRect(cr, x + i, y + i, w - 2 * i, h - 2 * i, 16);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, kCard / 2.0, y + h - i - 4);
  cairo_scale(cr, w * 0.5, 26);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  setColour(cr, look == CardLook::NOT_OWNED ? hex(0x3a4250) : hex(0x7fbf4a));
  cairo_fill(cr);
  cairo_restore(cr);
  // A gloss across the top corner.
  cairo_new_path(cr);
  cairo_move_to(cr, x + 26, y + 16);
  cairo_line_to(cr, x + w * 0.55, y + 16);
  setColour(cr, hex(0xffffff), 0.35);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

}  // namespace

void addDinosaurSelection(Catalogue& gui) {
  gui.picture("gui/DinoSelect/gui_dino_select_bg.png", kCard, kCard,
              [](cairo_t* cr) { drawCard(cr, CardLook::OWNED); });
  gui.picture("gui/DinoSelect/gui_dino_select_bg_glow.png", kCard, kCard,
              [](cairo_t* cr) { drawCard(cr, CardLook::CHOSEN); });
  gui.picture("gui/DinoSelect/gui_dino_select_bg_disable.png", kCard, kCard,
              [](cairo_t* cr) { drawCard(cr, CardLook::NOT_OWNED); });
  gui.picture("gui/DinoSelect/gui_wooden_box.png", 128, 124,
              [](cairo_t* cr) { emblemCrate(cr, 64, 62, 118, true); });

  // Behind the chosen main dinosaur of the upgrade pop-up: a sunburst (round, so that it
  // looks the same on the pop-up's turned pages).
  gui.picture("gui/gui_list_dino_select.png", 280, 280, [](cairo_t* cr) {
    softGlow(cr, 140, 140, 138, ui::glowGold, 0.7);
    rays(cr, 140, 140, 30, 138, 16, hex(0xfff3c4), 0.55);
  });

  // The large display: a round stage and the spotlight falling on it.
  gui.frame("gui/stage.png", 380, 112, [](cairo_t* cr) {
    auto ellipse = [cr](double cx, double cy, double rx, double ry) {
      cairo_new_path(cr);
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, rx, ry);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
    };
    ellipse(190, 62, 184, 46);
    setColour(cr, darker(ui::woodDark, 0.8));
    cairo_fill_preserve(cr);
    setColour(cr, artgen::ink::outline);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
    ellipse(190, 46, 180, 40);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 86);
    const Rgb top = lightOf(ui::wood, 0.25), bottom = ui::wood;
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, artgen::ink::outline);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
    ellipse(190, 46, 140, 28);
    setColour(cr, hex(0xffffff), 0.18);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
  gui.frame("gui/light_beam.png", 300, 420, [](cairo_t* cr) {
    // Many faint nested cones, each a little wider: a beam that fades smoothly to nothing at
    // its sides, faint where it leaves the lamp, brightest on the stage, fading into the
    // floor. The screen adds it to what is behind: at its brightest it adds about a third
    // of white, so a pale building behind it is lit, not burnt into a white block.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 420);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.96, 0.8, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.25, 1, 0.96, 0.8, 0.01);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 1, 0.96, 0.8, 0.016);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.96, 0.8, 0.0);
    constexpr int kCones = 24;
    for (int i = 0; i < kCones; ++i) {
      const double t = double(i) / (kCones - 1);
      const double top = 8 + t * 22, bottom = 24 + t * 124;
      cairo_new_path(cr);
      cairo_move_to(cr, 150 - top, 0);
      cairo_line_to(cr, 150 + top, 0);
      cairo_line_to(cr, 150 + bottom, 420);
      cairo_line_to(cr, 150 - bottom, 420);
      cairo_close_path(cr);
      cairo_set_source(cr, g);
      cairo_fill(cr);
    }
    cairo_pattern_destroy(g);
  });
}

}  // namespace guigen
