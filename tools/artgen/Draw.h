#pragma once
// Drawing helpers shared by every picture: path builders for organic and mechanical shapes
// and the two painting styles of the game (shaded part with outline, flat detail).
// All paths are built in the caller's current user space; the light always comes from the
// upper left of the finished picture, whatever transform (mirroring included) is active.

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "artgen/Look.h"

namespace artgen {

struct Pt {
  double x = 0, y = 0;
};

using PathFn = std::function<void(cairo_t*)>;

// Closed smooth curve through the points (Catmull-Rom turned into Bézier segments).
void blobPath(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1.0);
// Open smooth curve through the points.
void curvePath(cairo_t* cr, const std::vector<Pt>& pts);
// Closed polygon.
void polyPath(cairo_t* cr, const std::vector<Pt>& pts);
// A capsule from a to b whose radius goes from ra to rb.
void taperPath(cairo_t* cr, Pt a, Pt b, double ra, double rb);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);

// Fills the path in two tones (base lit from the upper left, shadow on the far side) and
// strokes it with the outline. `line` is the outline width; 0 leaves it out.
void paintShape(cairo_t* cr, const PathFn& path, Rgb base, double line, double shadeAmount = 1.0);
// Same with an explicit shadow colour.
void paintShape2(cairo_t* cr, const PathFn& path, Rgb base, Rgb shadow, double line,
                 double shadeAmount = 1.0);
// One flat colour, optional outline.
void paintFlat(cairo_t* cr, const PathFn& path, Rgb colour, double line = 0, double alpha = 1.0);
// Strokes the path with the outline ink (inner detail lines, creases, seams).
void strokeInk(cairo_t* cr, const PathFn& path, double width, Rgb colour = ink::outline, double alpha = 1.0);
// Runs `inner` clipped to `clip`: stripes, bellies and markings that must stay inside a part.
void withClip(cairo_t* cr, const PathFn& clip, const std::function<void()>& inner);

// A round eye with pupil and glint; `look` moves the pupil towards +x.
// `lid` 0 open … 1 shut, drawn in `lidColour` (the skin around the eye).
void drawEye(cairo_t* cr, double cx, double cy, double r, double look = 0.3, double lid = 0.0,
             Rgb lidColour = ink::outline);

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Deterministic pseudo random numbers for variations (never the C library's generator).
class Dice {
 public:
  explicit Dice(unsigned seed) : state(seed * 2654435761u + 0x9e3779b9u) {}
  unsigned next();
  double unit();  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

 private:
  unsigned state;
};

}  // namespace artgen
