/*
 * Builds a bone tree for one of two flyers and hangs drawing closures on it, with sizes and
 * colours picked by a single flag. Each wing has two bones but one part, attached to the upper
 * bone, which looks up points on both wing bones and the root to draw the whole membrane as one
 * shape. The bone names put together in the builder must therefore match those the wing drawing
 * asks for. Far-side parts carry the lowest order numbers and near-side ones the highest, with
 * tail, body, jaw and head between.
 */
#include <cmath>
#include <string>
#include <vector>

#include "artgen/SidekickParts.h"

namespace artgen::sidekick {

// The flyers: the Pteranodon and the Dimorphodon, one wing rig with two heads and tails.

struct WingLook {
  double arm, hand;  // wing bones
  double chord;      // depth of the membrane at the body
  // The body colour also serves the legs, the tail and the strut along the wing.
  Rgb body, membrane, head;
};

// Points from three bones go into one path, so they must all be in the space cr draws in. The side
// string is "N" or "F", the middle of the bone names.
void drawWingHalf(cairo_t* cr, const PartContext& ctx, const std::string& side, const WingLook& w,
                  bool isFar) {
  // The membrane is stretched from the shoulder along the arm and the long finger to the
  // wing tip, its trailing edge sagging in a curve back to the flank; it always trails
  // towards the tail, whichever way the wing is swung.
  const P2 o = ctx.at("root", 0, 0), back = ctx.at("root", -1, 0);
  // Compares a point one unit behind the root with the root itself; equal heights count as 1. The
  // sign flips the shoulder, wrist and sag offsets together, so the membrane changes sides as a
  // whole.
  const double t = (back.y - o.y) >= 0 ? 1.0 : -1.0;
  const std::string arm = "wing" + side + "U", hand = "wing" + side + "L";
  const P2 shoulder = ctx.at(arm, 0, -2 * t), wrist = ctx.at(arm, w.arm, -1.5 * t),
           tip = ctx.at(hand, w.hand, 0);
  const P2 flank = ctx.at("root", -14, 0);
  // These are Bézier handles, so the trailing edge is pulled towards them without passing through.
  // For the larger wing they lie 31.9 along the hand and 27.5 out, and 13.3 along the arm and 45
  // out.
  const P2 sag1 = ctx.at(hand, w.hand * 0.55, w.chord * 0.55 * t),
           sag2 = ctx.at(arm, w.arm * 0.35, w.chord * 0.9 * t);
  auto membrane = [&](cairo_t* k) {
    cairo_move_to(k, shoulder.x, shoulder.y);
    cairo_line_to(k, wrist.x, wrist.y);
    cairo_line_to(k, tip.x, tip.y);
    cairo_curve_to(k, sag1.x, sag1.y, sag2.x, sag2.y, flank.x, flank.y);
    cairo_close_path(k);
  };
  const Rgb c = isFar ? farTone(w.membrane) : w.membrane;
  paintShape(cr, membrane, c, kLine);
  withClip(cr, membrane, [&] {
    // Darker wing tip and a few stretch lines.
    paintFlat(
        cr, [&](cairo_t* k) { ellipsePath(k, tip.x, tip.y, w.hand * 0.42, w.hand * 0.42); }, shadowOf(c), 0,
        0.7);
    strokeInk(
        cr,
        [&](cairo_t* k) {
          for (double f : {0.35, 0.7}) {
            // On the larger wing, f = 0.35 joins 20.3 along the hand to about 30 along the arm,
            // and f = 0.7 joins 40.6 to about 22, so the lines spread out instead of crossing.
            const P2 a = ctx.at(hand, w.hand * f, 0),
                     b = ctx.at(arm, w.arm * (1 - f * 0.6), w.chord * 0.7 * t);
            cairo_move_to(k, a.x, a.y);
            cairo_line_to(k, b.x, b.y);
          }
        },
        1.2, shadowOf(c), 0.8);
  });
  // The tip shading and stretch lines cover the inner half of the first outline, so it is stroked
  // again outside the clip.
  strokeInk(cr, membrane, kLine);
  // The limb goes over the finished membrane outline, and the round knob after it covers the bend
  // at the wrist.
  strokeInk(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, shoulder.x, shoulder.y);
        cairo_line_to(k, wrist.x, wrist.y);
        cairo_line_to(k, tip.x, tip.y);
      },
      4.0, isFar ? farTone(w.body) : w.body);
  paintFlat(
      cr, [&](cairo_t* k) { ellipsePath(k, wrist.x, wrist.y, 3.2, 3.2); }, isFar ? farTone(w.body) : w.body,
      weight::detail);
}

std::shared_ptr<Puppet> buildFlyer(bool ptero) {
  // The part closures capture by value because they outlive this call; the path lambdas inside
  // them may use references since they run at once.
  auto p = std::make_shared<Puppet>();
  const WingLook w = ptero ? WingLook{38, 58, 50, hex(0x8a6a9a), hex(0xc98ab8), hex(0x8a6a9a)}
                           : WingLook{24, 36, 34, hex(0x4f9a8a), hex(0x8fd0b8), hex(0x4f9a8a)};
  p->addBone("root", "", 0, 0, 0);
  p->addBone("neck", "root", ptero ? 14 : 10, 4, 30);
  // The head's -30 is the opposite of the neck's 30, so with angles adding up along the chain the
  // head rests level.
  p->addBone("head", "neck", ptero ? 12 : 6, 0, -30);
  p->addBone("jaw", "head", 2, -2, 0);
  p->addBone("tail", "root", -14, 0, 185);
  for (const char* side : {"N", "F"}) {
    const std::string s = side;
    // Seen from the side the wings sweep back at rest; flapping swings them from above the
    // back to below the belly.
    p->addBone("wing" + s + "U", "root", 4, s == "N" ? 4 : 6, 180);
    // The lower bone starts w.arm along the upper one, the same distance at which drawWingHalf
    // places the wrist. Changing one without the other would tear the wing from its joint.
    p->addBone("wing" + s + "L", "wing" + s + "U", w.arm, 0, -10);
    p->addBone("leg" + s, "root", -8, -4, -110);
  }
  p->addPart(
      "wingFU", 0, [=](cairo_t* cr, const PartContext& ctx) { drawWingHalf(cr, ctx, "F", w, true); }, true);
  p->addPart(
      "legF", 1,
      [=](cairo_t* cr, const PartContext&) {
        paintShape(
            cr,
            [](cairo_t* k) {
              taperPath(k, {0, 0}, {14, 0}, 3, 2);
            },
            farTone(w.body), weight::small);
      },
      true);
  p->addPart("tail", 2, [=](cairo_t* cr, const PartContext&) {
    if (ptero) {
      paintShape(
          cr,
          [](cairo_t* k) {
            taperPath(k, {0, 0}, {10, 0}, 4, 1.5);
          },
          w.body, weight::small);
    } else {
      // The Dimorphodon's long tail with a diamond vane.
      paintShape(
          cr,
          [](cairo_t* k) {
            taperPath(k, {0, 0}, {38, 0}, 3.5, 1.2);
          },
          w.body, weight::small);
      // The vane starts at 34, short of the shaft's end at 38, and is painted second so that it
      // hides the shaft's tip.
      paintShape(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{34, 0}, {40, 6}, {48, 0}, {40, -6}});
          },
          hex(0xe8503f), weight::small);
    }
  });
  p->addPart("root", 10, [=](cairo_t* cr, const PartContext&) {
    auto body = [&](cairo_t* k) { blobPath(k, {{-16, 0}, {-6, 8}, {12, 8}, {20, 3}, {16, -6}, {-4, -8}}); };
    paintShape(cr, body, w.body, kLine);
    // The belly ellipse reaches down to -15, well below the body, and the clip trims it to the
    // body's edge. It also paints over part of the outline, which is why the body is stroked again
    // afterwards.
    withClip(cr, body, [&] {
      paintShape(
          cr, [](cairo_t* k) { ellipsePath(k, 2, -8, 16, 7); }, hex(0xf0e2c8), 0, 0.6);
    });
    strokeInk(cr, body, kLine);
  });
  // Ordered before the head so the upper beak overlaps it. The hinge sits at x = 2 on the head, so
  // when shut the long jaw's tip at 40 lands at 42, just inside the upper beak's 44.
  p->addPart("jaw", 12, [=](cairo_t* cr, const PartContext&) {
    if (ptero)
      paintShape(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{-2, 1}, {40, -1}, {-2, -4}});
          },
          hex(0xf2c23a), kLine);
    else {
      paintShape(
          cr,
          [](cairo_t* k) {
            blobPath(k, {{-2, 1}, {16, 0}, {20, -4}, {12, -7}, {0, -6}});
          },
          hex(0xf2c23a), kLine);
    }
  });
  p->addPart("head", 13, [=](cairo_t* cr, const PartContext& ctx) {
    if (ptero) {
      // Long beak and the long crest pointing back.
      paintShape(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{-4, 4}, {-30, 14}, {-26, 10}, {0, -1}});
          },
          hex(0xe8503f), kLine);
      paintShape(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{-4, -2}, {-2, 6}, {8, 7}, {44, 1}, {6, -3}});
          },
          hex(0xf2c23a), kLine);
      // Painted after crest and beak to hide where both join the skull.
      paintShape(
          cr, [](cairo_t* k) { ellipsePath(k, 2, 2, 7, 6); }, w.head, kLine);
      eye(cr, ctx, 3, 3, 2.8, w.head);
    } else {
      // A big blunt head with a bright beak.
      paintShape(
          cr,
          [](cairo_t* k) {
            blobPath(k, {{-6, -2}, {-4, 10}, {8, 13}, {20, 6}, {20, -2}, {6, -6}});
          },
          w.head, kLine);
      paintShape(
          cr,
          [](cairo_t* k) {
            blobPath(k, {{10, 4}, {22, 4}, {24, -1}, {12, -2}});
          },
          hex(0xf2c23a), weight::small);
      eye(cr, ctx, 4, 5, 3.6, w.head);
    }
  });
  p->addPart("legN", 14, [=](cairo_t* cr, const PartContext&) {
    paintShape(
        cr,
        [](cairo_t* k) {
          taperPath(k, {0, 0}, {14, 0}, 3, 2);
        },
        w.body, weight::small);
    for (int i = 0; i < 3; ++i)
      paintFlat(
          cr,
          [&](cairo_t* k) {
            // All three claws start at the leg's end, x = 14, and fan out to tips at y = -3, 0 and
            // 3.
            polyPath(k, {{14, 0}, {19, -3.0 + i * 3}, {15, 1.0 + i}});
          },
          ink::claw, weight::detail);
  });
  // The same routine as the far wing, but with the highest order number and untoned colours, so
  // the near wing can pass in front of the body.
  p->addPart("wingNU", 16,
             [=](cairo_t* cr, const PartContext& ctx) { drawWingHalf(cr, ctx, "N", w, false); });
  return p;
}

}  // namespace artgen::sidekick
