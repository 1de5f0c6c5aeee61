// The level map: the city card on every level page and the icons of the mini game and of
// the endless city.

#include <cmath>

#include "artgen/Look.h"
#include "guigen/Catalogue.h"
#include "guigen/GuiDraw.h"
#include "guigen/Icons.h"

namespace guigen {

using artgen::darker;
using artgen::hex;
using artgen::lightOf;
using artgen::setColour;

namespace {

// One block of the card's skyline with its windows.
void tower(cairo_t* cr, double x, double ground, double w, double h, Rgb wall) {
  // `ground` is the foot line and y grows downwards, so the wall rises from it to ground - h.
  paint(
      cr, [=](cairo_t* c) { cairo_rectangle(c, x, ground - h, w, h); }, wall, 3);
  // The roof slab overhangs the wall by 3 on both sides and laps one pixel over its top edge, so
  // no sky shows between them.
  paint(
      cr, [=](cairo_t* c) { cairo_rectangle(c, x - 3, ground - h - 7, w + 6, 8); }, darker(wall, 0.78), 2.5);
  const int cols = int(w / 16);
  // Shares the width the windows leave equally between and beside the columns: w = 40 gives 2
  // columns and gaps of (40 - 18) / 3 = 7.33.
  const double gap = (w - cols * 9.0) / (cols + 1);
  // A row must start more than 20 above the ground, which keeps over 10 pixels of bare wall under
  // its windows. With h = 92 the rows start 10, 27, 44 and 61 below the wall's top.
  for (int row = 0; ground - h + 10 + row * 17 < ground - 20; ++row)
    for (int col = 0; col < cols; ++col) {
      cairo_new_path(cr);
      cairo_rectangle(cr, x + gap + col * (9 + gap), ground - h + 10 + row * 17, 9, 10);
      // Lit windows follow a fixed pattern, not chance, so every bake gives the same picture: row
      // 0 lights column 1, row 2 column 0.
      setColour(cr, (row * 3 + col) % 5 == 1 ? hex(0xffe7a0) : artgen::paint::window);
      cairo_fill_preserve(cr);
      setColour(cr, artgen::ink::outline);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
}

// Paints back to front, each layer covering the one before. At 300 × 214 the picture window spans
// 14 to 280 across and 14 to 192 down, with the ground line at 166.
void drawCityCard(cairo_t* cr, double w, double h) {
  // A postcard: white border, the city under a blue sky, the street in front.
  cairo_new_path(cr);
  // The shadow lies 4 right of the card and 8 below it, ending at w - 2 and h - 2, still inside
  // the picture.
  roundRect(cr, 6, 10, w - 8, h - 12, 22);
  setColour(cr, artgen::ink::outline, 0.35);
  cairo_fill(cr);
  cairo_new_path(cr);
  roundRect(cr, 2, 2, w - 10, h - 12, 22);
  setColour(cr, ui::paper);
  cairo_fill_preserve(cr);
  setColour(cr, artgen::ink::outline);
  cairo_set_line_width(cr, kOutline);
  cairo_stroke(cr);

  const double ix = 14, iy = 14, iw = w - 34, ih = h - 36;
  cairo_save(cr);
  cairo_new_path(cr);
  roundRect(cr, ix, iy, iw, ih, 14);
  // Lets the scenery below overshoot the window's rounded edge. The clip stays in force until the
  // matching restore.
  cairo_clip(cr);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, iy, 0, iy + ih);
  const Rgb high = artgen::paint::skyHigh, low = lightOf(artgen::paint::sky, 0.35);
  cairo_pattern_add_color_stop_rgb(sky, 0, high.r, high.g, high.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, low.r, low.g, low.b);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  softGlow(cr, ix + iw * 0.78, iy + 30, 44, hex(0xfff3c4), 0.9);
  cairo_new_path(cr);
  cairo_arc(cr, ix + iw * 0.78, iy + 30, 16, 0, 2 * M_PI);
  setColour(cr, hex(0xfff3c4));
  cairo_fill(cr);
  // A pale skyline far away, then the city's blocks.
  cairo_new_path(cr);
  const double ground = iy + ih - 26;
  double x = ix - 4;
  // Starts left of the window and runs until its right edge is passed, so any card width is
  // filled. The remainders vary the blocks without chance: widths 22, 29, 36, 28, heights
  // alternating between 50 and 73.
  for (int i = 0; x < ix + iw; ++i) {
    const double bw = 22 + (i * 7) % 15, bh = 50 + (i * 23) % 46;
    cairo_rectangle(cr, x, ground - bh, bw, bh);
    x += bw + 2;
  }
  setColour(cr, hex(0xaecde6));
  cairo_fill(cr);
  // The three arrays are read in step by the loop below, so they need one entry per block.
  const Rgb walls[] = {hex(0xb9503a), hex(0x4f7fc0), hex(0xa9aab0),
                       hex(0xeec35a), hex(0x8a5aa8), hex(0xb9503a)};
  const double heights[] = {92, 128, 74, 110, 86, 118};
  const double widths[] = {40, 44, 36, 46, 38, 42};
  x = ix + 6;
  for (int i = 0; i < 6; ++i) {
    // At a width of 300 the last block runs from 244 to 286 and the clip cuts it at 280.
    tower(cr, x, ground, widths[i], heights[i], walls[i]);
    x += widths[i] + 4;
  }
  // The street.
  cairo_new_path(cr);
  cairo_rectangle(cr, ix, ground, iw, 6);
  setColour(cr, artgen::paint::pavement);
  cairo_fill(cr);
  cairo_new_path(cr);
  // Reaches 10 pixels below the window, so the clip forms the street's rounded lower corners.
  cairo_rectangle(cr, ix, ground + 6, iw, 30);
  setColour(cr, artgen::paint::asphalt);
  cairo_fill(cr);
  cairo_new_path(cr);
  for (double dx = ix + 10; dx < ix + iw; dx += 44) cairo_rectangle(cr, dx, ground + 17, 22, 4);
  setColour(cr, artgen::ink::white, 0.85);
  cairo_fill(cr);
  // The clip must go before the edge is stroked, or the outer half of the line would be lost.
  cairo_restore(cr);
  cairo_new_path(cr);
  roundRect(cr, ix, iy, iw, ih, 14);
  setColour(cr, artgen::ink::outline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

}  // namespace

void addLevelSelection(Catalogue& gui) {
  gui.frame("gui/gui_city.png", 300, 214, [](cairo_t* cr) { drawCityCard(cr, 300, 214); });

  // The mini game: a leap over a brick wall.
  gui.frame("gui/icon_minigame.png", 96, 96, [](cairo_t* cr) {
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 2; ++col) {
        // Rows stack upwards from y = 84, and the odd row shifts left by half a brick, giving a
        // mason's bond.
        const double x = 52 + col * 20 - (row % 2) * 10, y = 84 - (row + 1) * 14;
        paint(
            cr, [=](cairo_t* c) { cairo_rectangle(c, x, y, 20, 14); }, hex(0xb9503a), 2.5);
      }
    pictogramStroke(
        cr,
        [](cairo_t* c) {
          cairo_move_to(c, 10, 84);
          cairo_curve_to(c, 20, 14, 70, 4, 86, 38);
        },
        7, ui::glowGold, 3);
    // The base of the arrowhead straddles the curve's end at (86, 38) and its tip follows the
    // curve's final direction, down and to the right.
    pictogramFill(
        cr,
        [](cairo_t* c) {
          artgen::polyPath(c, {{78, 40}, {92, 30}, {94, 50}});
        },
        ui::glowGold, 3);
    emblemFootprint(cr, 20, 70, 30);
  });
  // The endless city: a loop without end.
  gui.frame("gui/icon_endless.png", 96, 96, [](cairo_t* cr) {
    pictogramStroke(
        cr,
        [](cairo_t* c) {
          cairo_move_to(c, 48, 48);
          // Control points mirror each other through (48, 48), so the line crosses its own middle
          // without a kink.
          cairo_curve_to(c, 62, 26, 88, 26, 88, 48);
          cairo_curve_to(c, 88, 70, 62, 70, 48, 48);
          cairo_curve_to(c, 34, 26, 8, 26, 8, 48);
          cairo_curve_to(c, 8, 70, 34, 70, 48, 48);
        },
        11, ui::glowGold, 3.5);
  });

  // The padlock over a city not yet won: a steel shackle over a gold body with its keyhole.
  gui.frame("gui/icon_lock.png", 96, 112, [](cairo_t* cr) {
    pictogramStroke(
        cr,
        [](cairo_t* c) {
          cairo_move_to(c, 26, 58);
          cairo_line_to(c, 26, 36);
          // With y down, the arc from π to 2π passes over the top, joining both legs at y = 36.
          cairo_arc(c, 48, 36, 22, M_PI, 2 * M_PI);
          cairo_line_to(c, 70, 58);
        },
        11, ui::steel, 3.5);
    // Drawn after the shackle to hide the ends of its legs, which reach 6 pixels into the body.
    paint(
        cr, [](cairo_t* c) { roundRect(c, 12, 52, 72, 54, 12); }, ui::glowGold, 4);
    paint(
        cr,
        [](cairo_t* c) {
          cairo_arc(c, 48, 72, 8, 0, 2 * M_PI);
          // Ends the circle as its own subpath before the slot is added. The two overlap from y =
          // 76 to 80 and so fill as one keyhole.
          cairo_close_path(c);
          artgen::polyPath(c, {{44, 76}, {52, 76}, {55, 94}, {41, 94}});
        },
        ui::slot, 0);
  });
}

}  // namespace guigen
