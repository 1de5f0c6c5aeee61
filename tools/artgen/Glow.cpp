/*
 * Paints a radial-gradient disc directly, and hands a star outline to polyPath without painting
 * it.
 */
#include "artgen/Glow.h"

#include <cmath>
#include <vector>

namespace artgen {

void drawGlow(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alpha) {
  cairo_save(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, alpha);
  // At 45% of the radius the colour is already outer; alpha 1 gives 0.55 here.
  cairo_pattern_add_color_stop_rgba(g, 0.45, outer.r, outer.g, outer.b, alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, 0);
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double r0, double r1, int points, double turn) {
  std::vector<Pt> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Even steps lie on r1 and odd ones on r0: 5 points give 10 corners, 36 degrees apart.
    const double a = turn + i * M_PI / points, r = i % 2 ? r0 : r1;
    pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  polyPath(cr, pts);
}

}  // namespace artgen
