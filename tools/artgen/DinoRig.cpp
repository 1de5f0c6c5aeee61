/*
 * Builds a posable side-view dinosaur from a look: the bones, the painted parts hung on them, and
 * a solver that turns foot targets into leg angles. One set of limb lengths and one stance are
 * worked out first and then copied into the drawing callbacks and the solver, so skeleton, artwork
 * and leg maths agree. Limbs and head are drawn in their own bone's frame with y pointing up,
 * while the body skin is rebuilt from the current bone positions on each draw so that it bends
 * with neck and tail. Differences between species are picked by `kind` inside the drawing
 * functions.
 */
#include "artgen/DinoRig.h"

#include <cmath>
#include <vector>

#include "artgen/Draw.h"

namespace artgen {

namespace {

using P2 = PartContext::Pt2;

Pt pt(P2 p) { return Pt{p.x, p.y}; }

// Limbs on the far side are darkened and pulled slightly towards violet so they read as being
// behind the body; near limbs keep the colour unchanged.
Rgb sideTone(Rgb c, bool farSide) { return farSide ? mix(darker(c, 0.78), hex(0x3a2f5c), 0.12) : c; }

// Bone lengths in pixels. The skeleton, the limb drawings and the leg solver all read these
// values, so a length changed in only one of those places would pull the joints apart.
struct Dims {
  double thigh, shin, foot;
  double upperArm, forearm;
  // Tail lengths are the same for all looks; only the tail's width varies, through `tailWidth`.
  double tail1 = 54, tail2 = 50, tail3 = 46;
};

// Scales the limbs to the look: a legScale of 1.2 gives a thigh of 64.8 and a shin of 60, while
// the foot stays 36 long whatever the scale.
Dims dimsOf(const DinoLook& look) {
  Dims d;
  d.thigh = 54 * look.legScale;
  d.shin = 50 * look.legScale;
  d.foot = 36;
  d.upperArm = 22 * look.armScale;
  d.forearm = 18 * look.armScale;
  return d;
}

// ---------------------------------------------------------------- head

void skullPoints(const DinoLook& L, std::vector<Pt>& pts) {
  // Each outline starts low at the back of the head, climbs over the crown to the snout and
  // returns along the mouth line. l measures forward and h upward from the head bone. The points
  // are joined in list order, so a new one has to go in at its place along the contour.
  const double l = L.headLength, h = L.headHeight;
  switch (L.kind) {
    case DinoKind::SPINO:
      // Long narrow crocodile snout with a rounded tip.
      pts = {{-12, -6},
             {-12, h * 0.55},
             {2, h * 0.95},
             {22, h * 0.98},
             {40, h * 0.62},
             {l * 0.75, h * 0.5},
             {l * 0.95, h * 0.62},
             {l + 4, h * 0.36},
             {l, -2},
             {l * 0.6, -4},
             {18, -6}};
      break;
    case DinoKind::GIGANTORAPTOR:
      // Short deep skull ending in a hooked beak.
      pts = {{-10, -4},         {-12, h * 0.6},    {0, h * 0.98}, {22, h * 1.02}, {l * 0.72, h * 0.8},
             {l + 6, h * 0.38}, {l + 4, h * 0.05}, {l - 4, -6},   {l * 0.55, -2}, {12, -4}};
      break;
    case DinoKind::GIGANOTO:
      pts = {{-12, -6},        {-12, h * 0.7}, {4, h * 1.02}, {30, h * 0.98}, {l * 0.8, h * 0.66},
             {l + 4, h * 0.3}, {l + 2, -2},    {l * 0.5, -6}, {14, -8}};
      break;
    // Acrocantho and Yutyrannus have no case of their own and share this skull with the T. rex;
    // crests and markings set them apart later.
    default:
      // Deep boxy skull of the tyrants.
      pts = {{-12, -6},         {-12, h * 0.72}, {6, h * 1.02}, {28, h * 1.0}, {l * 0.78, h * 0.76},
             {l + 4, h * 0.42}, {l + 2, -2},     {l * 0.5, -6}, {14, -8}};
  }
}

// Draws a row of triangles from x0 towards x1, pointing up for dir 1 and down for dir -1. With
// size 5 the teeth are 6.75 long and start every 5.75, leaving a gap of 0.75.
void drawTeeth(cairo_t* cr, double x0, double x1, double y, double size, double dir) {
  std::vector<Pt> tri;
  // Stopping half a tooth early lets the last tooth overrun x1 by less than half its width. A
  // range shorter than half a tooth draws nothing.
  for (double x = x0; x < x1 - size * 0.5; x += size * 1.15) {
    paintFlat(
        cr,
        [&](cairo_t* c) {
          polyPath(c, {{x, y}, {x + size, y}, {x + size * 0.5, y + dir * size * 1.35}});
        },
        ink::tooth, weight::detail);
  }
}

// Painted in the jaw bone's frame from the inside out: mouth, tongue, lower teeth, then the jaw
// itself, which covers the roots of everything before it. `open` is the opening angle, positive as
// the jaw drops.
void drawJaw(cairo_t* cr, const DinoLook& L, double open, bool dead) {
  // The lower jaw is a little shorter than the skull and hinged 8 behind the head bone. With
  // headLength 100 its tip lies at 96 - 8 = 88 in the head's frame, under a tyrant snout that ends
  // at 104.
  const double l = L.headLength * (L.kind == DinoKind::GIGANTORAPTOR ? 0.95 : 0.96);
  const double depth = L.kind == DinoKind::SPINO ? 12 : (L.kind == DinoKind::GIGANTORAPTOR ? 14 : 18);
  // Mouth inside: hidden behind the skull until the jaw drops.
  paintFlat(
      cr,
      [&](cairo_t* c) {
        polyPath(c, {{-4, 0}, {6, 20}, {l * 0.9, 16}, {l, 2}, {l * 0.6, -2}});
      },
      ink::mouth);
  paintFlat(
      cr,
      [&](cairo_t* c) {
        // The middle of the tongue lifts with the opening: at 30 degrees its height goes from 8 to
        // 11.
        blobPath(c, {{4, 2}, {l * 0.45, 8 + open * 0.1}, {l * 0.7, 4}, {l * 0.4, -1}});
      },
      ink::tongue);
  if (dead) {
    // The tongue lolls out over the front of the jaw and below it. It is painted before the jaw,
    // so the jaw hides the part that crosses it.
    paintShape(
        cr,
        [&](cairo_t* c) {
          blobPath(c, {{l * 0.5, 0}, {l * 0.95, -4}, {l * 1.05, -16}, {l * 0.9, -20}, {l * 0.7, -8}});
        },
        ink::tongue, weight::detail);
  }
  if (L.kind != DinoKind::GIGANTORAPTOR)
    drawTeeth(cr, 14, l * 0.95, 0, L.kind == DinoKind::SPINO ? 5 : 6.5, 1);
  auto jaw = [&](cairo_t* c) {
    if (L.kind == DinoKind::GIGANTORAPTOR)
      blobPath(c, {{-4, 2}, {l * 0.6, 1}, {l + 2, 4}, {l - 6, -8}, {l * 0.5, -depth}, {0, -depth * 0.8}});
    else
      blobPath(c,
               {{-6, 2}, {l * 0.5, 0}, {l, 2}, {l - 2, -depth * 0.45}, {l * 0.5, -depth}, {4, -depth * 0.9}});
  };
  // Gigantoraptor's lower jaw takes the same colour as the beak painted on the skull, so both
  // halves match; the other kinds use the belly colour.
  const Rgb jawColour = L.kind == DinoKind::GIGANTORAPTOR ? L.accent2 : L.belly;
  paintShape(cr, jaw, jawColour, weight::large);
  (void)open;
}

// Layers the head from back to front: crests, skull fill, markings clipped to the skull, outline,
// teeth, nostril, eye and brow. With withEye false it ends after the nostril, leaving out the brow
// too.
void drawSkull(cairo_t* cr, const DinoLook& L, const Pose& pose, bool withEye = true) {
  const double l = L.headLength, h = L.headHeight;
  std::vector<Pt> pts;
  skullPoints(L, pts);
  auto skull = [&](cairo_t* c) { blobPath(c, pts); };
  // Crests and head feathers sit behind the skull.
  if (L.kind == DinoKind::GIGANTORAPTOR) {
    paintShape(
        cr,
        [&](cairo_t* c) {
          blobPath(c, {{2, h * 0.8}, {8, h * 1.5}, {24, h * 1.75}, {34, h * 1.4}, {l * 0.7, h * 0.8}});
        },
        L.accent, weight::large);
  }
  if (L.kind == DinoKind::YUTYRANNUS) {
    // Four overlapping tufts step down the back of the head, from 0.9 of the head height at x -8
    // to 0.36 at x 4.
    for (int i = 0; i < 4; ++i)
      paintShape(
          cr, [&](cairo_t* c) { ellipsePath(c, -8 + i * 4, h * (0.9 - i * 0.18), 12, 8); }, L.accent,
          weight::detail);
    paintShape(
        cr,
        [&](cairo_t* c) {
          blobPath(c, {{l * 0.45, h * 0.8}, {l * 0.6, h * 1.25}, {l * 0.82, h * 0.95}, {l * 0.9, h * 0.6}});
        },
        L.accent2, weight::large);
  }
  if (L.kind == DinoKind::SPINO) {
    paintShape(
        cr,
        [&](cairo_t* c) {
          blobPath(c, {{10, h * 0.8}, {22, h * 1.3}, {34, h * 1.0}, {30, h * 0.6}});
        },
        L.accent, weight::large);
  }
  paintShape(cr, skull, L.body, weight::large);
  // Shapes in here deliberately reach past the skull; the clip trims them so that their edges meet
  // its contour exactly.
  withClip(cr, skull, [&] {
    // Pale lip line and cheek markings.
    if (L.kind != DinoKind::GIGANTORAPTOR)
      paintShape(
          cr,
          [&](cairo_t* c) {
            blobPath(c, {{-14, -12}, {-10, 8}, {l * 0.5, 6}, {l + 6, 6}, {l + 6, -12}});
          },
          L.belly, 0, 0.6);
    if (L.kind == DinoKind::TREX || L.kind == DinoKind::GIGANOTO || L.kind == DinoKind::ACROCANTHO) {
      for (int i = 0; i < 3; ++i)
        paintFlat(
            cr,
            [&](cairo_t* c) {
              // Three stripes at x -4, 8 and 20. Their bases lie above the crown, so after
              // clipping they seem to grow from the top edge.
              const double x = -4 + i * 12;
              polyPath(c, {{x, h * 1.1}, {x + 7, h * 1.1}, {x + 3, h * 0.62}});
            },
            L.marking);
    }
    if (L.kind == DinoKind::GIGANTORAPTOR) {
      // The beak: horn-coloured front of the skull.
      paintShape(
          cr,
          [&](cairo_t* c) {
            blobPath(
                c, {{l * 0.6, h * 1.1}, {l + 12, h * 0.5}, {l + 8, -10}, {l * 0.55, -8}, {l * 0.5, h * 0.5}});
          },
          L.accent2, 0, 0.7);
    }
  });
  // The outline is inked again because the clipped markings have painted over the inner half of
  // the first one.
  strokeInk(cr, skull, weight::large);
  if (L.kind != DinoKind::GIGANTORAPTOR)
    drawTeeth(cr, 16, l * 0.95, -2, L.kind == DinoKind::SPINO ? 5 : 6.5, -1);
  else
    strokeInk(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, l * 0.55, h * 0.95);
          cairo_curve_to(c, l * 0.65, h * 0.55, l * 0.62, h * 0.2, l * 0.55, -4);
        },
        weight::detail);
  // Nostril.
  paintFlat(
      cr, [&](cairo_t* c) { ellipsePath(c, l * 0.86, h * 0.55, 3.5, 2.2); }, ink::outline);
  if (!withEye) return;
  // Eye under a heavy brow, angry when roaring.
  const double ex = L.kind == DinoKind::SPINO ? 22 : (L.kind == DinoKind::GIGANTORAPTOR ? 18 : 24);
  const double ey = h * (L.kind == DinoKind::SPINO ? 0.66 : 0.64);
  const double er = L.kind == DinoKind::GIGANTORAPTOR ? 8 : 6.5;
  // The same 0.5 threshold switches the lolling tongue on in the jaw part. Change both together,
  // or a head could show crossed eyes without the tongue.
  const bool dead = pose.get("dead") > 0.5;
  if (dead) {
    strokeInk(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, ex - er, ey + er * 0.8);
          cairo_line_to(c, ex + er, ey - er * 0.8);
          cairo_move_to(c, ex - er, ey - er * 0.8);
          cairo_line_to(c, ex + er, ey + er * 0.8);
        },
        3.0);
  } else {
    const double roar = pose.get("roar");
    // The eye rests with a lid value of 0.3, and a full roar takes that to 0 while enlarging the
    // eye by 15 percent. Taking the larger value lets a blink still close the eye during a roar.
    drawEye(cr, ex, ey, er * (1 + roar * 0.15), 0.35, std::max(pose.get("blink"), 0.3 - roar * 0.3), L.body);
  }
  // Brow ridge.
  paintShape(
      cr,
      [&](cairo_t* c) {
        // The brow is placed from the eye's centre and unscaled radius, so it follows the eye's
        // position for each kind but does not grow with a roar.
        blobPath(c, {{ex - er * 1.6, ey + er * 0.9},
                     {ex, ey + er * 1.6},
                     {ex + er * 1.8, ey + er * 1.1},
                     {ex + er * 1.2, ey + er * 0.5},
                     {ex - er * 0.8, ey + er * 0.6}});
      },
      darker(L.body, 0.9), weight::detail);
}

// ---------------------------------------------------------------- limbs

void drawLegUpper(cairo_t* cr, const DinoLook& L, const Dims& d, bool far) {
  // Drawn along the thigh bone, with x running from hip to knee. The shape goes 4 to 6 past the
  // bone's end so that it covers the top of the shin, which is layered beneath it.
  const Rgb c = sideTone(L.body, far);
  const double r0 = 27 * L.legScale * (L.kind == DinoKind::GIGANTORAPTOR ? 0.8 : 1.0);
  paintShape(
      cr,
      [&](cairo_t* cc) {
        blobPath(cc, {{-r0 * 0.9, r0 * 0.5},
                      {r0 * 0.2, r0 * 1.05},
                      {d.thigh * 0.6, r0 * 0.7},
                      {d.thigh + 4, 12},
                      {d.thigh + 6, -10},
                      {d.thigh * 0.5, -r0 * 0.75},
                      {-r0 * 0.6, -r0 * 0.8}});
      },
      c, weight::giant);
  if (L.kind == DinoKind::GIGANTORAPTOR || L.kind == DinoKind::YUTYRANNUS) {
    // Feathered thigh.
    for (int i = 0; i < 3; ++i)
      paintShape(
          cr,
          [&](cairo_t* cc) {
            // The thigh hangs at about -80 degrees, so its local -y side faces the tail and these
            // feathers trail behind the leg.
            polyPath(cc, {{d.thigh * 0.3 + i * 10, -r0 * 0.6},
                          {d.thigh * 0.45 + i * 10, -r0 * 1.15},
                          {d.thigh * 0.55 + i * 10, -r0 * 0.5}});
          },
          sideTone(L.accent, far), weight::detail);
  }
}

void drawLegLower(cairo_t* cr, const DinoLook& L, const Dims& d, bool far) {
  const Rgb c = sideTone(L.body, far);
  const bool scaly = L.kind == DinoKind::GIGANTORAPTOR;
  paintShape(
      cr,
      [&](cairo_t* cc) {
        // Only the knee end scales with the leg; the ankle stays 9 wide to suit the foot, which
        // does not scale either.
        taperPath(cc, {0, 0}, {d.shin, 0}, 14 * L.legScale, 9);
      },
      scaly ? sideTone(L.accent2, far) : c, weight::giant);
}

void drawFoot(cairo_t* cr, const DinoLook& L, const Dims& d, bool far) {
  const Rgb c = sideTone(L.kind == DinoKind::GIGANTORAPTOR ? L.accent2 : L.body, far);
  // Three toes fanned forward, claws at the tips; the sole is 9 px under the ankle.
  for (int i = 0; i < 3; ++i) {
    // Gives -5, 0 and 5 for the three toes. The middle one has the full length of 36 and the outer
    // two 28.8.
    const double spread = (i - 1) * 5.0;
    const double len = d.foot * (i == 1 ? 1.0 : 0.8);
    const Pt tip{len, -8 + spread * 0.2};
    paintShape(
        cr,
        [&](cairo_t* cc) {
          taperPath(cc, {0, 0}, {tip.x - 4, tip.y + 1 + spread * 0.3}, 10, 5.5);
        },
        darker(c, 1.0 - i * 0.04), weight::large);
    paintFlat(
        cr,
        [&](cairo_t* cc) {
          polyPath(cc, {{tip.x - 6, tip.y + 5 + spread * 0.3},
                        {tip.x + 6, tip.y - 1},
                        {tip.x - 3, tip.y - 3 + spread * 0.3}});
        },
        ink::claw, weight::detail);
  }
  // Back claw.
  paintFlat(
      cr,
      [&](cairo_t* cc) {
        polyPath(cc, {{-4, -2}, {-14, -8}, {-2, -8}});
      },
      ink::claw, weight::detail);
}

void drawArmUpper(cairo_t* cr, const DinoLook& L, const Dims& d, bool far) {
  paintShape(
      cr,
      [&](cairo_t* cc) {
        // The added constants keep very small arms from thinning away: at armScale 0.5 the
        // shoulder is still 5.5 wide instead of 3.5.
        taperPath(cc, {0, 0}, {d.upperArm, 0}, 7 * L.armScale + 2, 5 * L.armScale + 1);
      },
      sideTone(L.body, far), weight::large);
  if (L.kind == DinoKind::GIGANTORAPTOR) {
    // Wing-like fan of feathers hanging from the arm.
    paintShape(
        cr,
        [&](cairo_t* cc) {
          // The fan spans the upper arm and forearm but belongs to the upper arm's bone, so
          // bending the elbow does not reshape it. Local -y is the rear of the hanging arm.
          polyPath(cc, {{-2, -2},
                        {d.upperArm + d.forearm, -4},
                        {d.upperArm + d.forearm - 6, -30},
                        {d.upperArm * 0.5, -34},
                        {0, -22}});
        },
        sideTone(L.accent, far), weight::large);
  }
}

void drawArmLower(cairo_t* cr, const DinoLook& L, const Dims& d, bool far) {
  paintShape(
      cr,
      [&](cairo_t* cc) {
        taperPath(cc, {0, 0}, {d.forearm, 0}, 5 * L.armScale + 1, 4 * L.armScale + 1);
      },
      sideTone(L.body, far), weight::large);
  const int fingers = (L.kind == DinoKind::TREX || L.kind == DinoKind::GIGANOTO) ? 2 : 3;
  for (int i = 0; i < fingers; ++i) {
    // Claw angles in radians are -0.5, -0.05 and 0.4; a two-fingered hand leaves out the last.
    const double a = (-0.5 + i * 0.45);
    const double fx = d.forearm + std::cos(a) * 9 * L.armScale, fy = std::sin(a) * 9 * L.armScale;
    paintFlat(
        cr,
        [&](cairo_t* cc) {
          polyPath(cc, {{d.forearm, 2}, {fx + 4, fy - 2}, {d.forearm + 2, -2}});
        },
        ink::claw, weight::detail);
  }
}

// ---------------------------------------------------------------- body

struct Skin {
  // Closed contour of tail, torso and neck, beginning with all the points of topEdge.
  std::vector<Pt> outline;
  // Thirteen points whose positions other code counts on: 0 to 2 lie on the last tail bone, 3 and
  // 4 on the second, 5 and 6 on the first, 7 to 9 on the torso and 10 to 12 on the neck. Adding or
  // removing one shifts the ridge, feather and marking loops.
  std::vector<Pt> topEdge;  // along the back, tail tip to head, for crests and feathers
};

// Mixes points carried by the tail and neck bones with fixed torso points given in the hip's
// frame, so it only fits parts attached to the hip. The torso keeps its shape while tail and neck
// bend away from it.
Skin bodySkin(const PartContext& ctx, const DinoLook& L, const Dims& d) {
  // The tail's half width shrinks at each joint: a tailWidth of 40 gives 40, 24.8 and 13.6. Points
  // midway along a bone use the average of its two ends, which keeps the taper even.
  const double r1 = L.tailWidth, r2 = r1 * 0.62, r3 = r1 * 0.34;
  const double n0 = L.neckWidth, n1 = L.neckWidth * 0.78, nl = L.neckLength;
  auto at = [&](const char* b, double x, double y) { return pt(ctx.at(b, x, y)); };
  Skin s;
  // The tail bones point backwards, so the top of the tail is their local −y.
  s.topEdge = {at("tail3", d.tail3, -1.5),
               at("tail3", d.tail3 * 0.5, -r3 * 0.6),
               at("tail3", 0, -r3),
               at("tail2", d.tail2 * 0.5, -(r2 + r3) * 0.5),
               at("tail2", 0, -r2),
               at("tail1", d.tail1 * 0.45, -(r1 + r2) * 0.5),
               at("tail1", 0, -r1),
               {-18, 46},
               {12, 50},
               {40, 44},
               at("neck", 0, n0),
               at("neck", nl * 0.5, n0 * 0.9),
               at("neck", nl, n1)};
  s.outline = s.topEdge;
  // Runs back from the head to the tail, opposite to topEdge, so that joining the two lists goes
  // once round the body without crossing itself.
  const std::vector<Pt> bottom = {at("neck", nl + 4, -n1),
                                  at("neck", nl * 0.5, -n0 * 0.95),
                                  at("neck", 0, -n0),
                                  {62, -14},
                                  {34, -42},
                                  {-8, -44},
                                  {-44, -30},
                                  at("tail1", 0, r1 * 0.85),
                                  at("tail1", d.tail1 * 0.5, (r1 + r2) * 0.5),
                                  at("tail2", 0, r2),
                                  at("tail2", d.tail2 * 0.5, (r2 + r3) * 0.5),
                                  at("tail3", 0, r3),
                                  at("tail3", d.tail3 * 0.55, r3 * 0.55)};
  s.outline.insert(s.outline.end(), bottom.begin(), bottom.end());
  return s;
}

// Works from the same skin as the body. Its shapes start at or below the back line, and the body,
// painted later, hides their lower ends.
void drawBack(cairo_t* cr, const PartContext& ctx, const DinoLook& L, const Dims& d) {
  // What grows from the back sits behind the body: sail, ridge or feathers.
  const Skin s = bodySkin(ctx, L, d);
  auto at = [&](const char* b, double x, double y) { return pt(ctx.at(b, x, y)); };
  switch (L.kind) {
    case DinoKind::SPINO: {
      const std::vector<Pt> sail = {{-52, 30}, {-54, 70}, {-34, 120}, {-8, 146},
                                    {20, 138}, {42, 100}, {50, 52},   {36, 34}};
      paintShape(
          cr, [&](cairo_t* c) { blobPath(c, sail); }, L.accent, weight::giant);
      withClip(
          cr, [&](cairo_t* c) { blobPath(c, sail); },
          [&] {
            for (int i = 0; i < 6; ++i) {
              // Sail spines start 16 apart and lean together upwards: the one at x -44 ends at
              // -19.8 and the one at 36 ends at 16.2. They run to y 150, beyond the sail, and the
              // clip cuts them at its edge.
              const double x = -44 + i * 16;
              paintFlat(
                  cr,
                  [&](cairo_t* c) {
                    polyPath(c, {{x - 3, 30}, {x + 3, 30}, {x * 0.45 + 1.5, 150}, {x * 0.45 - 1.5, 150}});
                  },
                  L.accent2, 0, 0.85);
            }
            paintFlat(
                cr,
                [&](cairo_t* c) {
                  blobPath(c, {{-60, 60}, {-20, 90}, {30, 85}, {60, 60}, {60, 20}, {-60, 20}});
                },
                L.accent2, 0, 0.35);
          });
      break;
    }
    case DinoKind::ACROCANTHO: {
      // A tall fleshy ridge from the neck down the tail.
      std::vector<Pt> ridge;
      // Starting at 3 leaves out the last tail bone, so ten points remain for the ridge.
      for (size_t i = 3; i < s.topEdge.size(); ++i) ridge.push_back(s.topEdge[i]);
      std::vector<Pt> shape = ridge;
      // Walks back over the same points, raised, to close the shape. The test reads i before
      // decreasing it, so the unsigned index ends at 0 without wrapping round.
      for (size_t i = ridge.size(); i-- > 0;) {
        // The two points at either end rise by 10 and the six between them by 26, so the ridge
        // tapers off at both ends.
        const double lift = (i > 1 && i + 2 < ridge.size()) ? 26 : 10;
        shape.push_back({ridge[i].x, ridge[i].y + lift});
      }
      paintShape(
          cr, [&](cairo_t* c) { blobPath(c, shape); }, L.accent, weight::giant);
      withClip(
          cr, [&](cairo_t* c) { blobPath(c, shape); },
          [&] {
            for (const Pt& p : ridge)
              paintFlat(
                  cr,
                  [&](cairo_t* c) {
                    polyPath(c, {{p.x - 2, p.y}, {p.x + 2, p.y}, {p.x, p.y + 30}});
                  },
                  L.accent2, 0, 0.8);
          });
      break;
    }
    case DinoKind::YUTYRANNUS:
    case DinoKind::GIGANTORAPTOR: {
      // Feathers: overlapping tufts along the back, longer on the tail.
      for (size_t i = 0; i + 1 < s.topEdge.size(); ++i) {
        const Pt a = s.topEdge[i], b = s.topEdge[i + 1];
        for (int k = 0; k < 2; ++k) {
          const double t = k * 0.5;
          const Pt p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
          // Segments below index 6 belong to the tail and get tufts 20 long; torso and neck get
          // 13.
          const double len = i < 6 ? 20 : 13;
          paintShape(
              cr,
              [&](cairo_t* c) {
                blobPath(c, {{p.x - 9, p.y - 4},
                             {p.x - 2, p.y + len},
                             {p.x + 9, p.y + len * 0.6},
                             {p.x + 7, p.y - 4}});
              },
              (i + k) % 2 ? L.accent : L.accent2, weight::large);
        }
      }
      if (L.kind == DinoKind::GIGANTORAPTOR) {
        // Tail fan.
        const Pt tip = at("tail3", d.tail3, 0);
        for (int k = -2; k <= 2; ++k)
          paintShape(
              cr,
              [&](cairo_t* c) {
                const Pt base = at("tail3", d.tail3 * 0.4, 0);
                // The fan opens around the line from a point on the last tail bone to its tip, so
                // it turns with the tail. Steps of 0.28 radians spread five feathers over about 32
                // degrees to each side.
                const double a = std::atan2(tip.y - base.y, tip.x - base.x) + k * 0.28;
                polyPath(c, {{base.x, base.y},
                             {base.x + std::cos(a - 0.1) * 50, base.y + std::sin(a - 0.1) * 50},
                             {base.x + std::cos(a + 0.1) * 54, base.y + std::sin(a + 0.1) * 54}});
              },
              k % 2 ? L.accent2 : L.accent, weight::large);
      }
      break;
    }
    default: break;
  }
}

// Fills the skin without an outline, paints belly and markings inside the clip, and inks the
// contour last so that no marking covers it.
void drawBody(cairo_t* cr, const PartContext& ctx, const DinoLook& L, const Dims& d) {
  const Skin s = bodySkin(ctx, L, d);
  auto skin = [&](cairo_t* c) { blobPath(c, s.outline); };
  auto at = [&](const char* b, double x, double y) { return pt(ctx.at(b, x, y)); };
  paintShape(cr, skin, L.body, 0, 1.2);
  withClip(cr, skin, [&] {
    // Pale underside from the throat to the tail.
    const double r1 = L.tailWidth;
    // The first eight points are the visible edge of the pale area. The other six lie well below
    // the body just to close the shape, and the clip removes them along with the line stroked
    // around them.
    const std::vector<Pt> belly = {at("neck", L.neckLength, -L.neckWidth * 0.2),
                                   at("neck", L.neckLength * 0.3, -L.neckWidth * 0.35),
                                   {50, -2},
                                   {18, -22},
                                   {-24, -20},
                                   at("tail1", 20, r1 * 0.35),
                                   at("tail2", 10, r1 * 0.3),
                                   at("tail3", 0, r1 * 0.2),
                                   at("tail3", 0, 40),
                                   at("tail1", 0, 70),
                                   {0, -90},
                                   {80, -60},
                                   at("neck", 0, -80),
                                   at("neck", L.neckLength + 10, -40)};
    paintShape(
        cr, [&](cairo_t* c) { blobPath(c, belly, 0.8); }, L.belly, 0, 0.8);
    strokeInk(
        cr, [&](cairo_t* c) { blobPath(c, belly, 0.8); }, weight::detail, darker(L.belly, 0.7));
    // Markings across the back.
    const bool bands =
        L.kind == DinoKind::TREX || L.kind == DinoKind::GIGANOTO || L.kind == DinoKind::ACROCANTHO;
    if (bands) {
      const double w = L.kind == DinoKind::GIGANOTO ? 9 : 6;
      // Covers segments 1 to 9, so the tail tip and the neck stay free of bands.
      for (size_t i = 1; i + 3 < s.topEdge.size(); ++i) {
        const Pt a = s.topEdge[i], b = s.topEdge[i + 1];
        const Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // The back line runs from tail to head, so turning its direction by -90 degrees points
        // into the body. On a level stretch the angle is -90 degrees and the stripe's point ends
        // straight below its base.
        const double ang = std::atan2(b.y - a.y, b.x - a.x) - M_PI / 2;
        const double len = i < 6 ? 20 : 30;
        paintFlat(
            cr,
            [&](cairo_t* c) {
              polyPath(c, {{m.x - w + 0, m.y + 6},
                           {m.x + w, m.y + 6},
                           {m.x + std::cos(ang) * len + 1.5, m.y + std::sin(ang) * len},
                           {m.x + std::cos(ang) * len - 1.5, m.y + std::sin(ang) * len}});
            },
            L.marking, 0, 0.9);
      }
    } else {
      // Spots.
      Dice dice(unsigned(L.kind) * 17 + 3);
      for (size_t i = 1; i + 2 < s.topEdge.size(); ++i) {
        const Pt a = s.topEdge[i];
        const double r = dice.range(3, 6);
        paintFlat(
            cr,
            [&](cairo_t* c) { ellipsePath(c, a.x + dice.range(-4, 4), a.y - dice.range(8, 18), r * 1.4, r); },
            L.marking, 0, 0.8);
      }
    }
  });
  strokeInk(cr, skin, weight::giant);
}

}  // namespace

// Hip height follows leg length, for example 114 at a legScale of 1.2, so long-legged looks stand
// higher. The other stance values keep their defaults.
DinoStance stanceOf(const DinoLook& look) {
  DinoStance s;
  s.hipY = 95 * look.legScale + 0.0;
  return s;
}

// Sets up the bones, then the parts, then the solver. The callbacks run after this function has
// returned, so they hold copies of the look and lengths instead of references to its locals.
std::shared_ptr<Puppet> buildDino(const DinoLook& look) {
  auto p = std::make_shared<Puppet>();
  const Dims d = dimsOf(look);
  const DinoStance st = stanceOf(look);
  p->addBone("hip", "", st.hipX, st.hipY, 0);
  p->addBone("chest", "hip", 34, 6, 0);
  p->addBone("neck", "chest", 22, 18, 55);
  // The head's -55 cancels the neck's 55, so the skull is level at rest while the neck slants
  // upwards.
  p->addBone("head", "neck", look.neckLength, 0, -55);
  p->addBone("jaw", "head", -8, -6, 0);
  p->addBone("tail1", "hip", -50, 8, 174);
  p->addBone("tail2", "tail1", d.tail1, 0, -4);
  p->addBone("tail3", "tail2", d.tail2, 0, -4);
  p->addBone("tailEnd", "tail3", d.tail3, 0, 0);
  for (const char* side : {"N", "F"}) {
    const std::string s = side;
    const bool far = s == "F";
    // The hip offsets and the -80 rest angle are repeated in the solver below. If they differ
    // there, the feet miss their targets.
    p->addBone("thigh" + s, "hip", far ? -12 : -2, -6, -80);
    p->addBone("shin" + s, "thigh" + s, d.thigh, 0, 0);
    p->addBone("foot" + s, "shin" + s, d.shin, 0, 0);
    p->addBone("arm" + s, "chest", far ? 14 : 20, far ? -12 : -16, -70);
    p->addBone("forearm" + s, "arm" + s, d.upperArm, 0, 60);
  }

  const DinoLook L = look;
  // Far side first, then the tail and body, then the near side, then the head on top.
  p->addPart(
      "thighF", 0, [L, d](cairo_t* cr, const PartContext&) { drawLegUpper(cr, L, d, true); }, true);
  p->addPart(
      "shinF", -1, [L, d](cairo_t* cr, const PartContext&) { drawLegLower(cr, L, d, true); }, true);
  p->addPart(
      "footF", -2, [L, d](cairo_t* cr, const PartContext&) { drawFoot(cr, L, d, true); }, true);
  p->addPart(
      "armF", 2, [L, d](cairo_t* cr, const PartContext&) { drawArmUpper(cr, L, d, true); }, true);
  p->addPart(
      "forearmF", 2, [L, d](cairo_t* cr, const PartContext&) { drawArmLower(cr, L, d, true); }, true);
  // The hip carries two parts so that the back growth (8) lies under the body (10), with both
  // above the far limbs and below the near ones.
  p->addPart("hip", 8, [L, d](cairo_t* cr, const PartContext& c) { drawBack(cr, c, L, d); });
  p->addPart("hip", 10, [L, d](cairo_t* cr, const PartContext& c) { drawBody(cr, c, L, d); });
  p->addPart("shinN", 19, [L, d](cairo_t* cr, const PartContext&) { drawLegLower(cr, L, d, false); });
  p->addPart("footN", 18, [L, d](cairo_t* cr, const PartContext&) { drawFoot(cr, L, d, false); });
  p->addPart("thighN", 20, [L, d](cairo_t* cr, const PartContext&) { drawLegUpper(cr, L, d, false); });
  p->addPart("jaw", 30, [L](cairo_t* cr, const PartContext& c) {
    // Dropping the jaw is a negative turn, so the channel is negated to give drawJaw a positive
    // opening.
    drawJaw(cr, L, -c.pose.get("jaw"), c.pose.get("dead") > 0.5);
  });
  p->addPart("head", 31, [L](cairo_t* cr, const PartContext& c) {
    drawSkull(cr, L, c.pose);
    const double fire = c.pose.get("fire"), frost = c.pose.get("frost");
    if (fire > 0.01 || frost > 0.01) {
      // Breath glowing in the open mouth.
      const Rgb hot = fire > 0 ? paint::fireHot : hex(0xe8fbff);
      const Rgb warm = fire > 0 ? paint::fire : hex(0x7fd4ff);
      const double k = std::max(fire, frost);
      paintFlat(
          cr, [&](cairo_t* cc) { ellipsePath(cc, L.headLength + 6, -6, 26 * k, 14 * k); }, warm, 0, 0.8);
      paintFlat(
          cr, [&](cairo_t* cc) { ellipsePath(cc, L.headLength + 2, -6, 15 * k, 8 * k); }, hot, 0, 0.95);
    }
  });
  p->addPart("armN", 25, [L, d](cairo_t* cr, const PartContext&) { drawArmUpper(cr, L, d, false); });
  p->addPart("forearmN", 26, [L, d](cairo_t* cr, const PartContext&) { drawArmLower(cr, L, d, false); });

  // Feet are placed by targets; the thigh and shin follow.
  p->setSolver([st, d](const Pose& in) {
    Pose out = in;
    const double ha = in.get("hip") * M_PI / 180.0;
    const double hx = st.hipX + in.get("hip.x"), hy = st.hipY + in.get("hip.y");
    for (const char* side : {"N", "F"}) {
      const std::string s = side;
      const bool far = s == "F";
      const double ax0 = far ? -12 : -2, ay0 = -6;
      // Rotates the leg's attachment point with the hip, so the leg is solved from where the joint
      // really is when the body tilts.
      const double ax = hx + ax0 * std::cos(ha) - ay0 * std::sin(ha);
      const double ay = hy + ax0 * std::sin(ha) + ay0 * std::cos(ha);
      const double tx = (far ? st.farFootX : st.nearFootX) + in.get("leg" + s + ".x");
      const double ty = st.ankleY + in.get("leg" + s + ".y");
      const LimbAngles limb = solveLimb(ax, ay, tx, ty, d.thigh, d.shin, 1.0);
      const double hipDeg = in.get("hip");
      // Bones are built with rest angles; the channels carry what is added to them.
      out.set("thigh" + s, limb.upper - hipDeg - (-80));
      // The solved angles are absolute, so the parent's angle is taken off each bone. For the foot
      // this leaves exactly the leg's r channel: with r at 0 the sole stays level however the leg
      // bends.
      out.set("shin" + s, limb.lower - limb.upper);
      out.set("foot" + s, in.get("leg" + s + ".r") - limb.lower);
    }
    return out;
  });
  return p;
}

}  // namespace artgen
