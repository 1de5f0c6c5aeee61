/*
 * Builds cairo paths in the caller's user space and paints them in the shared picture styles. The
 * path builders add to the current path, while the painters take a path as a callback, start a new
 * path, run the callback and then fill, stroke or clip. Painters bracket their work with save and
 * restore, but cairo does not save the current path that way, so a path the caller had under
 * construction is lost. Outline widths and shading depth are in device pixels, so they hold under
 * scaling and mirroring.
 */
#include "artgen/Draw.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Adds the piece from p1 to p2, and needs the current point to be at p1 already. Each handle
// follows the line between the neighbours: with p0 (0,0), p1 (6,0), p2 (12,6) and tension 1, the
// first handle is (8,1). Tension 0 puts the handles on the end points and gives a straight line.
void catmullSegment(cairo_t* cr, Pt p0, Pt p1, Pt p2, Pt p3, double tension) {
  const double k = tension / 6.0;
  cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                 p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
}

}  // namespace

void setColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void blobPath(cairo_t* cr, const std::vector<Pt>& pts, double tension) {
  const size_t n = pts.size();
  if (n < 3) return;
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 0; i < n; ++i) {
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero; with four
    // points, i = 0 uses 3, 0, 1, 2.
    catmullSegment(cr, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n], tension);
  }
  cairo_close_path(cr);
}

void curvePath(cairo_t* cr, const std::vector<Pt>& pts) {
  const size_t n = pts.size();
  if (n < 2) return;
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 0; i + 1 < n; ++i) {
    // An open curve has no neighbour beyond its ends, so the end point itself stands in for it.
    Pt p0 = i == 0 ? pts[0] : pts[i - 1];
    Pt p3 = i + 2 < n ? pts[i + 2] : pts[n - 1];
    catmullSegment(cr, p0, pts[i], pts[i + 1], p3, 1.0);
  }
}

void polyPath(cairo_t* cr, const std::vector<Pt>& pts) {
  if (pts.empty()) return;
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  cairo_close_path(cr);
}

// Equal radii give an offset of 90 degrees and two half circles. With radii 3 and 2 over length 14
// it is about 85.9 degrees, so the larger end gets the longer arc. The clamp keeps acos in its
// domain when one circle contains the other, and cairo joins the arcs with straight sides.
void taperPath(cairo_t* cr, Pt a, Pt b, double ra, double rb) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::max(1e-6, std::hypot(dx, dy));
  const double ang = std::atan2(dy, dx);
  // Tangent offset so the sides touch both circles even when the radii differ.
  const double s = std::clamp((ra - rb) / len, -0.99, 0.99);
  const double off = std::acos(s);
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.x, b.y, rb, ang - off, ang + off);
  cairo_arc(cr, a.x, a.y, ra, ang + off, ang + 2 * M_PI - off);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A zero scale would make the matrix singular and put the cairo context into an error state,
  // hence the tiny minimum.
  cairo_scale(cr, std::max(rx, 1e-6), std::max(ry, 1e-6));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Points are transformed as they are added, so undoing the scale here leaves the ellipse as
  // built.
  cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void paintShape(cairo_t* cr, const PathFn& path, Rgb base, double line, double shadeAmount) {
  paintShape2(cr, path, base, shadowOf(base), line, shadeAmount);
}

void paintShape2(cairo_t* cr, const PathFn& path, Rgb base, Rgb shadow, double line, double shadeAmount) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  cairo_path_t* shape = cairo_copy_path(cr);
  double x1, y1, x2, y2;
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  // Size of the part on the finished picture decides how deep its shadow side is.
  double w = x2 - x1, h = y2 - y1;
  cairo_user_to_device_distance(cr, &w, &h);
  const double size = std::min(std::fabs(w), std::fabs(h));
  // A part 40 pixels across gets a depth of 8; below 6 pixels the minimum of 1.2 applies, above 80
  // the maximum of 16, all before shadeAmount.
  const double depth = std::clamp(size * 0.2, 1.2, 16.0) * shadeAmount;

  setColour(cr, shadow);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // The lit area is the part shifted towards the light (device upper left): what it does
  // not cover is the shadow crescent on the lower right.
  double dx = -depth * 0.75, dy = -depth;
  // The shift is chosen in device pixels and converted back, which keeps the light direction fixed
  // when the part is mirrored or rotated.
  cairo_device_to_user_distance(cr, &dx, &dy);
  cairo_new_path(cr);
  cairo_translate(cr, dx, dy);
  cairo_append_path(cr, shape);
  cairo_translate(cr, -dx, -dy);
  setColour(cr, base);
  cairo_fill(cr);
  cairo_restore(cr);

  if (line > 0) {
    cairo_save(cr);
    // The restore above has lifted the clip, so the outer half of the outline can show. The path
    // must be appended before the matrix is reset, or its user coordinates would be read as
    // pixels.
    cairo_new_path(cr);
    cairo_append_path(cr, shape);
    cairo_identity_matrix(cr);  // line width in pixels whatever the transform
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, ink::outline);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // The copied path belongs to this function and is freed after its last use.
  cairo_path_destroy(shape);
  cairo_new_path(cr);
}

void paintFlat(cairo_t* cr, const PathFn& path, Rgb colour, double line, double alpha) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  setColour(cr, colour, alpha);
  if (line > 0) {
    cairo_fill_preserve(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, ink::outline, alpha);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void strokeInk(cairo_t* cr, const PathFn& path, double width, Rgb colour, double alpha) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  cairo_identity_matrix(cr);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, colour, alpha);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void withClip(cairo_t* cr, const PathFn& clip, const std::function<void()>& inner) {
  cairo_save(cr);
  cairo_new_path(cr);
  clip(cr);
  cairo_clip(cr);
  inner();
  cairo_restore(cr);
}

void drawEye(cairo_t* cr, double cx, double cy, double r, double look, double lid, Rgb lidColour) {
  paintFlat(
      cr, [&](cairo_t* c) { ellipsePath(c, cx, cy, r, r); }, ink::eye);
  paintFlat(
      cr, [&](cairo_t* c) { ellipsePath(c, cx + r * look, cy, r * 0.55, r * 0.62); }, ink::pupil);
  paintFlat(
      cr, [&](cairo_t* c) { ellipsePath(c, cx + r * look - r * 0.18, cy + r * 0.22, r * 0.2, r * 0.2); },
      ink::white);
  // With r = 10 and cy = 0, a lid of 0.5 puts the edge at -0.5 and a lid of 1 at -11, just past
  // the bottom of the eye, so its crease is clipped away.
  if (lid > 0.02) {
    // The lid comes down from the top (puppet space has y up).
    const double edge = cy + r - 2.1 * r * std::min(lid, 1.0);
    withClip(
        cr, [&](cairo_t* c) { ellipsePath(c, cx, cy, r, r); },
        [&] {
          paintFlat(
              cr, [&](cairo_t* c) { cairo_rectangle(c, cx - 2 * r, edge, 4 * r, 4 * r); }, lidColour);
          strokeInk(
              cr,
              [&](cairo_t* c) {
                cairo_move_to(c, cx - 2 * r, edge);
                cairo_line_to(c, cx + 2 * r, edge);
              },
              weight::detail);
        });
  }
  // The rim comes last because pupil, glint and lid may have painted over it.
  strokeInk(
      cr, [&](cairo_t* c) { ellipsePath(c, cx, cy, r, r); }, weight::detail);
}

// A xorshift step: a state of zero would stay zero, and any other state never reaches it.
unsigned Dice::next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// Keeps the low 24 bits and divides by 2^24, so the largest result stays just under 1.
double Dice::unit() { return (next() & 0xffffff) / double(0x1000000); }

}  // namespace artgen
