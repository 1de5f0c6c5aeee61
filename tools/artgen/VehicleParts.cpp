/*
 * Builds small vehicle pieces by painting layers from back to front, so the order of the calls is
 * the stacking order. The draw functions paint straight onto the context they are given, with
 * sizes scaled from a radius or from the bounds of the caller's path. Lettering works differently:
 * it registers a frame whose callback draws the word.
 */
#include "artgen/VehicleParts.h"

#include <cmath>

namespace artgen {

void drawWheel(cairo_t* cr, double cx, double cy, double r, double turn, Rgb hub) {
  paintShape(
      cr, [&](cairo_t* k) { ellipsePath(k, cx, cy, r, r); }, paint::tyre, weight::large, 0.6);
  paintShape(
      cr, [&](cairo_t* k) { ellipsePath(k, cx, cy, r * 0.56, r * 0.56); }, hub, weight::detail, 0.8);
  for (int i = 0; i < 5; ++i) {
    // Bolts sit 72 degrees apart, so the hub looks the same again after each fifth of a turn.
    const double a = turn + i * 2 * M_PI / 5;
    paintFlat(
        cr,
        [&](cairo_t* k) {
          // The fixed 0.6 keeps bolts visible on small wheels: r = 8 gives 1.24, r = 13 gives
          // 1.64.
          ellipsePath(k, cx + std::cos(a) * r * 0.33, cy + std::sin(a) * r * 0.33, r * 0.08 + 0.6,
                      r * 0.08 + 0.6);
        },
        shadowOf(hub));
  }
  paintFlat(
      cr, [&](cairo_t* k) { ellipsePath(k, cx, cy, r * 0.14, r * 0.14); }, shadowOf(shadowOf(hub)));
  // Tread marks on the rim show the roll too.
  strokeInk(
      cr,
      [&](cairo_t* k) {
        for (int i = 0; i < 8; ++i) {
          // The marks turn at half the bolts' rate and repeat every 45 degrees, so they look
          // unchanged after a quarter turn of `turn`.
          const double a = turn * 0.5 + i * M_PI / 4;
          cairo_move_to(k, cx + std::cos(a) * r * 0.78, cy + std::sin(a) * r * 0.78);
          cairo_line_to(k, cx + std::cos(a) * r * 0.95, cy + std::sin(a) * r * 0.95);
        }
      },
      1.2, hex(0x45454c));
}

void drawGlass(cairo_t* cr, const PathFn& shape, Rgb tint) {
  paintShape2(cr, shape, tint, mix(paint::windowDark, tint, 0.35), weight::detail, 1.2);
  withClip(cr, shape, [&] {
    double x1, y1, x2, y2;
    // Clearing the path before and after measuring keeps other outlines out of the extents and
    // this one out of the next fill.
    cairo_new_path(cr);
    shape(cr);
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    const double w = x2 - x1, h = y2 - y1;
    paintFlat(
        cr,
        [&](cairo_t* k) {
          // On a pane 100 wide the streak covers 18 to 34 at the bottom and 42 to 58 at the top;
          // the clip trims it to slanted sides.
          polyPath(k, {{x1 + w * 0.18, y2}, {x1 + w * 0.42, y1}, {x1 + w * 0.58, y1}, {x1 + w * 0.34, y2}});
        },
        ink::white, 0, 0.45);
    paintFlat(
        cr,
        [&](cairo_t* k) {
          polyPath(k, {{x1 + w * 0.5, y2},
                       {x1 + w * 0.66, y1 + h * 0.1},
                       {x1 + w * 0.7, y1 + h * 0.1},
                       {x1 + w * 0.56, y2}});
        },
        ink::white, 0, 0.3);
  });
  // Inked last and outside the clip, because the streaks reach the pane's edges and the clip would
  // cut the line's outer half.
  strokeInk(cr, shape, weight::detail);
}

void drawLamp(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  paintFlat(
      cr, [&](cairo_t* k) { ellipsePath(k, cx, cy, r * 2.2, r * 2.2); }, colour, 0, 0.18);
  paintShape(
      cr, [&](cairo_t* k) { ellipsePath(k, cx, cy, r, r); }, colour, weight::detail, 0.5);
  paintFlat(
      cr, [&](cairo_t* k) { ellipsePath(k, cx - r * 0.3, cy - r * 0.3, r * 0.35, r * 0.35); }, ink::white, 0,
      0.8);
}

void drawBolt(cairo_t* cr, double cx, double cy, double r) {
  paintFlat(
      cr, [&](cairo_t* k) { ellipsePath(k, cx, cy, r, r); }, hex(0x2b2b30), 0, 0.55);
}

// `weight` is a fraction of the height: 0.26 at height 12 gives strokes 3.12 pixels thick.
Lettering letteringStyle(double height, double outline, double weight, Rgb fill) {
  Lettering style;
  style.height = height;
  style.outline = outline;
  style.weight = weight;
  style.fill = fill;
  return style;
}

void addLettering(Bake& bake, const std::string& sheet, const std::string& frame, const std::string& text,
                  const Lettering& style) {
  // Room for the strokes, the rim and its drop to the lower right on every side.
  const double pad = style.height * style.weight / 2 + 2 * style.outline + 2;
  const int w = static_cast<int>(std::ceil(textWidth(text, style) + 2 * pad));
  // For height 12, outline 2 and weight 0.26, pad is 7.56 and the frame is 28 high.
  const int h = static_cast<int>(std::ceil(style.height + 2 * pad));
  // Captures by value, since callers pass a temporary style that the callback must not refer to
  // later.
  bake.addFrame(sheet, frame, w, h, 0.5, 0.5, [=](cairo_t* cr) {
    drawTextCentred(cr, text, w / 2.0, h / 2.0 + style.height / 2, style);
  });
}

}  // namespace artgen
