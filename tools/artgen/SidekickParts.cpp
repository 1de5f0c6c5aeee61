/*
 * Supplies the pieces a rig builder combines: bones for a pair of legs, the shapes drawn along
 * them, and outlines gathered from several bones. Leg shapes are drawn along positive x and get
 * their direction from the bone, so the lengths given to addLegs and to the drawing functions must
 * agree. The pose enters through the PartContext, which supplies bone positions, axes and the
 * blink channel.
 */
#include "artgen/SidekickParts.h"

#include <algorithm>
#include <cmath>

namespace artgen::sidekick {

Rgb farTone(Rgb c) { return mix(darker(c, 0.78), hex(0x3a2f5c), 0.12); }

// Returns one point per entry in the same order, so the caller's list decides how the outline
// runs.
std::vector<Pt> skinPoints(const PartContext& ctx, const std::vector<Skin>& pts) {
  std::vector<Pt> out;
  out.reserve(pts.size());
  for (const Skin& s : pts) {
    const P2 p = ctx.at(s.bone, s.x, s.y);
    out.push_back({p.x, p.y});
  }
  return out;
}

// The lid value never falls below 0.25: a blink of 0 still gives 0.25, while 1 passes through
// unchanged.
void eye(cairo_t* cr, const PartContext& ctx, double x, double y, double r, Rgb lid) {
  drawEye(cr, x, y, r, 0.35, std::max(ctx.pose.get("blink"), 0.25), lid);
}

// A leg of two segments with a foot that stays flat on the ground.
void drawLegUpper(cairo_t* cr, double len, double r0, double r1, Rgb c) {
  paintShape(
      cr,
      [&](cairo_t* k) {
        taperPath(k, {0, 0}, {len, 0}, r0, r1);
      },
      c, kLine);
}

void drawLegLower(cairo_t* cr, const PartContext& ctx, double len, double r0, double r1, Rgb c,
                  double footLen, bool claws) {
  paintShape(
      cr,
      [&](cairo_t* k) {
        taperPath(k, {0, 0}, {len, 0}, r0, r1);
      },
      c, kLine);
  cairo_save(cr);
  cairo_translate(cr, len, 0);
  // The move to the ankle comes first, so this turn pivots there. Following the root's axis
  // instead of the shin's keeps the sole level at each leg angle.
  cairo_rotate(cr, ctx.axisOf("root"));
  if (footLen > 0) {
    paintShape(
        cr,
        [&](cairo_t* k) {
          // The shape scales with the ankle radius: with r1 = 3 and footLen = 11 it reaches from
          // -3 at the heel to 11 at the toe, with the sole 3 below the ankle.
          blobPath(k, {{-r1, r1 * 0.6},
                       {footLen * 0.6, r1 * 0.5},
                       {footLen, -r1 * 0.3},
                       {footLen * 0.8, -r1},
                       {-r1, -r1}});
        },
        c, kLine);
    if (claws)
      for (int i = 0; i < 2; ++i)
        paintFlat(
            cr,
            [&](cairo_t* k) {
              const double x = footLen * (0.75 + i * 0.2);
              polyPath(k, {{x - 2, -r1 * 0.2}, {x + 4, -r1 * 0.9}, {x - 1, -r1 * 0.9}});
            },
            ink::claw, weight::detail);
  } else {
    // A round elephant foot with toenails.
    paintShape(
        cr, [&](cairo_t* k) { roundRectPath(k, -r1 - 1, -r1 * 0.9, 2 * r1 + 4, r1 * 1.1, r1 * 0.4); }, c,
        kLine);
    for (int i = 0; i < 3; ++i)
      paintFlat(
          cr, [&](cairo_t* k) { ellipsePath(k, -r1 * 0.5 + i * r1 * 0.7 + 2, -r1 * 0.55, 2.2, 2); },
          ink::claw, weight::detail);
  }
  cairo_restore(cr);
}

// Two legs (near and far) hanging straight down from (x, y) of `parent`; the lower bone
// starts at the end of the upper one.
void addLegs(Puppet& p, const std::string& prefix, const std::string& parent, double x, double y,
             double upper, double farShift) {
  for (const char* side : {"N", "F"}) {
    const std::string s = side;
    // Builds names such as hindNU and hindNL, which parts and poses must use exactly. The -90 is
    // relative to the parent, and the lower bone's 0 continues the upper one in a straight line.
    p.addBone(prefix + s + "U", parent, x + (s == "F" ? farShift : 0), y, -90);
    p.addBone(prefix + s + "L", prefix + s + "U", upper, 0, 0);
  }
}

}  // namespace artgen::sidekick
