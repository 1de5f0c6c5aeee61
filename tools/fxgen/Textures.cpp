/*
 * Holds the table of particle textures and the functions that draw them. A caller looks a design
 * up by name, makes a canvas of its size and passes that to its draw function. The drawing
 * functions share small helpers that work on Cairo's current path: polygon and starPath build one,
 * fillShaded paints it but keeps it, and outline strokes and clears it. That makes the order of
 * calls matter, since a path left pending would be picked up by the next shape.
 */
#include "Textures.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace fxgen {
namespace {

constexpr double kTau = 6.283185307179586;

// A tiny deterministic generator, so every bake draws the same irregular shapes.
class Random {
 public:
  // The + 1 keeps seed 0 from giving state 0, which the shifts in uniform() could never leave.
  explicit Random(uint32_t seed) : state(seed * 2654435761u + 1u) {}
  double uniform() {
    state ^= state << 13u;
    state ^= state >> 17u;
    state ^= state << 5u;
    // Dividing by 2^32 keeps the result below 1. Every call advances the state, so an added or
    // removed draw changes all the random values after it.
    return static_cast<double>(state) / 4294967296.0;
  }
  double range(double low, double high) { return low + (high - low) * uniform(); }

 private:
  uint32_t state;
};

struct Point {
  double x;
  double y;
};

// Needs at least one point. The closed path is left on the context for the caller to paint.
void polygon(cairo_t* cr, const std::vector<Point>& points) {
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) {
    cairo_line_to(cr, points[i].x, points[i].y);
  }
  cairo_close_path(cr);
}

// An irregular convex-ish outline around (cx, cy): the shape of a chip or a shard.
std::vector<Point> jaggedOutline(Random& random, double cx, double cy, int corners, double minRadius,
                                 double maxRadius, double stretchX = 1.0) {
  std::vector<Point> points;
  for (int i = 0; i < corners; ++i) {
    // The jitter is at most a quarter step either way, so corners keep their order. With 7 corners
    // a step is about 51 degrees, and neighbours stay at least half of that apart.
    const double angle = kTau * (i + random.range(-0.25, 0.25)) / corners;
    const double radius = random.range(minRadius, maxRadius);
    points.push_back({cx + std::cos(angle) * radius * stretchX, cy + std::sin(angle) * radius});
  }
  return points;
}

// Light from the top left: a linear gradient across the shape.
void fillShaded(cairo_t* cr, double size, double r, double g, double b, double light, double shade) {
  // The gradient's ends are in the coordinates in force here, so callers undo any rotation first
  // to keep the light at the picture's top left.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, 0.0, size, size);
  cairo_pattern_add_color_stop_rgb(gradient, 0.0, r * light, g * light, b * light);
  cairo_pattern_add_color_stop_rgb(gradient, 1.0, r * shade, g * shade, b * shade);
  cairo_set_source(cr, gradient);
  // Preserving the path lets outline() stroke the same shape afterwards.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
}

// The stroke is centred on the path, so half the width falls outside the filled shape.
void outline(cairo_t* cr, double r, double g, double b, double width) {
  cairo_set_source_rgb(cr, r, g, b);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A four-pointed star whose sides curve in towards the centre.
void starPath(cairo_t* cr, double cx, double cy, double radius, double waist) {
  for (int i = 0; i < 4; ++i) {
    const double tip = kTau * i / 4.0;
    const double next = kTau * (i + 1) / 4.0;
    const double middle = (tip + next) / 2.0;
    if (i == 0) {
      cairo_move_to(cr, cx + std::cos(tip) * radius, cy + std::sin(tip) * radius);
    }
    // Both control points sit at the same spot on the diagonal between two tips, pulling the side
    // inwards. The curve doesn't reach waist itself: with radius 30.5 and waist 3.84 it passes
    // about 8.3 px from the centre.
    cairo_curve_to(cr, cx + std::cos(middle) * waist, cy + std::sin(middle) * waist, cx + std::cos(middle) * waist,
                   cy + std::sin(middle) * waist, cx + std::cos(next) * radius, cy + std::sin(next) * radius);
  }
  cairo_close_path(cr);
}

void drawDot(Canvas& canvas) { canvas.softDot(canvas.centre(), canvas.centre(), canvas.centre() - 1.0, 1, 1, 1, 1, 0.1); }

void drawSpark(Canvas& canvas) {
  cairo_t* cr = canvas.context();
  const double c = canvas.centre();
  // Two crossed streaks of light, then a hot core.
  for (double angle : {0.0, kTau / 4.0}) {
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, angle);
    // The squash must come before the source is set, so that it flattens the gradient along with
    // the circle: 31 px long and about 3.7 px thick each way from the centre.
    cairo_scale(cr, 1.0, 0.12);
    cairo_pattern_t* streak = cairo_pattern_create_radial(0.0, 0.0, 0.0, 0.0, 0.0, c - 1.0);
    cairo_pattern_add_color_stop_rgba(streak, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(streak, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, streak);
    cairo_arc(cr, 0.0, 0.0, c - 1.0, 0.0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(streak);
    // Undoes the rotation and squash, so the next streak starts upright and the core below stays
    // round.
    cairo_restore(cr);
  }
  canvas.softDot(c, c, c * 0.55, 1, 1, 1, 1, 0.15);
}

void drawGlint(Canvas& canvas) {
  cairo_t* cr = canvas.context();
  const double c = canvas.centre();
  // The halo goes before the star's path is built, because softDot fills and clears whatever path
  // is pending.
  canvas.softDot(c, c, c * 0.7, 1, 1, 1, 0.45);
  starPath(cr, c, c, c - 1.5, c * 0.12);
  cairo_pattern_t* shine = cairo_pattern_create_radial(c, c, 0.0, c, c, c);
  cairo_pattern_add_color_stop_rgba(shine, 0.0, 1, 1, 1, 1.0);
  cairo_pattern_add_color_stop_rgba(shine, 0.6, 1, 1, 1, 0.9);
  // The star's tips stop at 30.5 of the gradient's 32 px, so they end at an alpha of about 0.28,
  // not 0.2.
  cairo_pattern_add_color_stop_rgba(shine, 1.0, 1, 1, 1, 0.2);
  cairo_set_source(cr, shine);
  cairo_fill(cr);
  cairo_pattern_destroy(shine);
}

void drawSmoke(Canvas& canvas) {
  Random random(7);
  const double c = canvas.centre();
  // Overlapping soft puffs make a billow; each stays inside the picture.
  for (int puff = 0; puff < 16; ++puff) {
    const double angle = random.range(0.0, kTau);
    const double distance = random.range(0.0, c * 0.4);
    // The largest distance plus the largest radius is 0.98 of c, about 62.7 of 64 px, which keeps
    // a puff off the picture's edge.
    const double radius = random.range(c * 0.4, c * 0.58);
    const double grey = random.range(0.85, 1.0);
    // Puffs build up where they overlap: two full cores at alpha 0.6 give 1 - 0.4 * 0.4 = 0.84.
    canvas.softDot(c + std::cos(angle) * distance, c + std::sin(angle) * distance, radius, grey, grey, grey, 0.6, 0.2);
  }
}

void drawFlame(Canvas& canvas) {
  const double c = canvas.centre();
  const double size = canvas.size();
  // A teardrop of stacked glows: wide and bright at the root, thin at the tip (up).
  for (int i = 0; i < 10; ++i) {
    // Dividing by 9 makes the tenth glow land on t = 1. At 64 px the centre climbs from y 42.2 to
    // 12.8 while the radius shrinks from 23 to 7.
    const double t = i / 9.0;
    canvas.softDot(c, size * (0.66 - 0.46 * t), c * (0.72 - 0.5 * t), 1, 1, 1, 0.6 - 0.25 * t, 0.2);
  }
}

void drawDebris(Canvas& canvas) {
  cairo_t* cr = canvas.context();
  Random random(21);
  const double c = canvas.centre();
  polygon(cr, jaggedOutline(random, c, c, 7, c * 0.55, c * 0.85));
  fillShaded(cr, canvas.size(), 0.95, 0.93, 0.9, 1.0, 0.62);
  outline(cr, 0.32, 0.3, 0.28, 2.5);
  // A crack across the chip.
  cairo_move_to(cr, c * 0.7, c * 0.75);
  // The crack's ends lie within 12.5 px of the centre. The chip's corners are at least 17.6 px out
  // and its edges never come nearer than about 13.7, so the crack stays inside.
  cairo_line_to(cr, c * 1.0, c * 1.0);
  cairo_line_to(cr, c * 1.15, c * 1.35);
  outline(cr, 0.45, 0.43, 0.4, 1.5);
}

void drawSnowflake(Canvas& canvas) {
  cairo_t* cr = canvas.context();
  const double c = canvas.centre();
  canvas.softDot(c, c, c - 1.0, 1, 1, 1, 0.35);
  // Set after softDot, which leaves its own gradient as the source.
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, canvas.size() * 0.06);
  const double arm = c * 0.78;
  for (int i = 0; i < 6; ++i) {
    const double angle = kTau * i / 6.0;
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c + dx * arm, c + dy * arm);
    // Two little branches on each arm.
    for (double along : {0.45, 0.7}) {
      const double bx = c + dx * arm * along;
      const double by = c + dy * arm * along;
      for (double side : {-1.0, 1.0}) {
        // Branches leave the arm at 45 degrees to either side. Those at 0.7 reach about 22 px
        // outwards, short of the arm's 25 px tip.
        const double branch = angle + side * kTau / 8.0;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + std::cos(branch) * arm * 0.28, by + std::sin(branch) * arm * 0.28);
      }
    }
  }
  // Arms and branches form one path, painted in a single stroke.
  cairo_stroke(cr);
}

void drawPlus(Canvas& canvas) {
  cairo_t* cr = canvas.context();
  const double c = canvas.centre();
  const double size = canvas.size();
  canvas.softDot(c, c, c - 1.0, 1, 1, 1, 0.4);
  const double arm = size * 0.34;
  const double half = size * 0.11;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Both bars are wound the same way, so the default winding rule fills the square where they
  // cross instead of leaving a hole.
  cairo_rectangle(cr, c - half, c - arm, 2 * half, 2 * arm);
  cairo_rectangle(cr, c - arm, c - half, 2 * arm, 2 * half);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
}

void drawIceShard(Canvas& canvas) {
  cairo_t* cr = canvas.context();
  const double size = canvas.size();
  // A long six-sided crystal, pointed at both ends, lying diagonally.
  cairo_save(cr);
  cairo_translate(cr, size / 2.0, size / 2.0);
  // Y grows downwards, so a negative angle lifts the right-hand end: the crystal points to the
  // upper right.
  cairo_rotate(cr, -kTau / 8.0);
  const double length = size * 0.46;
  const double width = size * 0.13;
  polygon(cr, {{-length, 0.0}, {-length * 0.55, -width}, {length * 0.6, -width}, {length, 0.0},
               {length * 0.6, width}, {-length * 0.55, width}});
  // Cairo has already transformed the path's points, so the shape stays rotated while the gradient
  // and line width return to picture coordinates.
  cairo_restore(cr);
  fillShaded(cr, size, 0.85, 0.95, 1.0, 1.0, 0.75);
  outline(cr, 0.55, 0.8, 1.0, 1.5);
  // The bright facet down the middle.
  cairo_save(cr);
  cairo_translate(cr, size / 2.0, size / 2.0);
  cairo_rotate(cr, -kTau / 8.0);
  cairo_move_to(cr, -length * 0.8, 0.0);
  cairo_line_to(cr, length * 0.8, 0.0);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
}

void drawEggPiece(Canvas& canvas) {
  cairo_t* cr = canvas.context();
  Random random(5);
  const double size = canvas.size();
  // A curved shard of shell: the outer curve of the egg above a broken, zig-zag edge.
  cairo_move_to(cr, size * 0.1, size * 0.62);
  cairo_curve_to(cr, size * 0.18, size * 0.18, size * 0.82, size * 0.18, size * 0.9, size * 0.6);
  const int teeth = 6;
  for (int i = 1; i <= teeth; ++i) {
    // 0.8 * i is evaluated first, so the division isn't an integer one. X runs leftwards from the
    // curve's end: tooth 2 is at 0.63 of the size, tooth 6 at 0.1, under the starting point.
    const double x = size * (0.9 - 0.8 * i / teeth);
    // Odd teeth hang low and even ones sit high, which makes the zig-zag.
    const double y = size * (i % 2 == 0 ? random.range(0.55, 0.65) : random.range(0.7, 0.82));
    cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  fillShaded(cr, size, 0.98, 0.95, 0.84, 1.0, 0.78);
  outline(cr, 0.4, 0.3, 0.2, 2.0);
  // Speckles of the egg's pattern.
  for (int speck = 0; speck < 7; ++speck) {
    // Speck centres stay at or above 0.55 of the size, the highest a tooth can reach, so they land
    // on the shell.
    cairo_arc(cr, random.range(size * 0.3, size * 0.7), random.range(size * 0.35, size * 0.55),
              random.range(1.5, 3.0), 0.0, kTau);
    cairo_set_source_rgba(cr, 0.45, 0.55, 0.3, 0.8);
    cairo_fill(cr);
  }
}

void drawBoxPiece(Canvas& canvas) {
  cairo_t* cr = canvas.context();
  Random random(13);
  const double size = canvas.size();
  cairo_save(cr);
  cairo_translate(cr, size / 2.0, size / 2.0);
  cairo_rotate(cr, 0.35);
  // A splintered plank: one clean end, one broken into points.
  const double half = size * 0.42;
  const double thick = size * 0.14;
  std::vector<Point> plank = {{-half, -thick}, {half * 0.7, -thick}};
  for (int i = 0; i < 5; ++i) {
    // Takes the middle of five equal slots, giving -0.8, -0.4, 0, 0.4 and 0.8 of thick. The points
    // run down the end in order and stay between the plank's two long edges.
    const double y = -thick + 2.0 * thick * (i + 0.5) / 5.0;
    // Even points stick out as splinters, odd ones cut back as notches.
    plank.push_back({half * (i % 2 == 0 ? random.range(0.85, 1.0) : random.range(0.6, 0.72)), y});
  }
  plank.push_back({half * 0.75, thick});
  plank.push_back({-half, thick});
  polygon(cr, plank);
  cairo_restore(cr);
  fillShaded(cr, size, 0.78, 0.55, 0.3, 1.0, 0.75);
  outline(cr, 0.3, 0.18, 0.08, 2.0);
  // Grain along the plank.
  cairo_save(cr);
  cairo_translate(cr, size / 2.0, size / 2.0);
  // Must match the plank's own angle, or the grain would run across it.
  cairo_rotate(cr, 0.35);
  for (double y : {-thick * 0.4, thick * 0.35}) {
    cairo_move_to(cr, -half * 0.85, y);
    // Grain stops at 0.5 of half, short of the deepest possible notch at 0.6.
    cairo_line_to(cr, half * 0.5, y + random.range(-1.5, 1.5));
  }
  cairo_restore(cr);
  outline(cr, 0.5, 0.32, 0.15, 1.2);
}

// Keep the count equal to the entries: a larger one would add blank designs with a null draw
// function. Some line widths and speck radii are in fixed pixels, so changing a size also changes
// a texture's proportions.
constexpr std::array<TextureDesign, 11> kTextures = {{
    {"dot", 64, drawDot},
    {"spark", 64, drawSpark},
    {"glint", 64, drawGlint},
    {"smoke", 128, drawSmoke},
    {"flame", 64, drawFlame},
    {"debris", 64, drawDebris},
    {"snowflake", 64, drawSnowflake},
    {"plus", 64, drawPlus},
    {"ice_shard", 64, drawIceShard},
    {"egg_piece", 64, drawEggPiece},
    {"box_piece", 64, drawBoxPiece},
}};

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const TextureDesign> textureDesigns() { return kTextures; }

// Matches the whole name, case included. The result points into the static table, so callers must
// not free it.
const TextureDesign* findTextureDesign(std::string_view name) {
  for (const TextureDesign& design : kTextures) {
    if (design.name == name) {
      return &design;
    }
  }
  return nullptr;
}

}  // namespace fxgen
