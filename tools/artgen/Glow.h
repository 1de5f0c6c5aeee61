#pragma once
// Soft light for effects and projectiles: radial glows and flame shapes.

#include <cairo.h>

#include "artgen/Draw.h"

namespace artgen {

// A radial glow fading from `inner` at the centre to transparent `outer` at radius r.
void drawGlow(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alpha = 1.0);
// A burst of `points` spikes between radii r0 and r1, starting at angle `turn`.
void starPath(cairo_t* cr, double cx, double cy, double r0, double r1, int points, double turn);

}  // namespace artgen
