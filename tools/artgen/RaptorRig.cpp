/*
 * Builds a puppet in two passes: first a tree of bones hung from the root, then drawing functions
 * attached to those bones. Each function draws later in the space of its own bone and asks the
 * PartContext where other bones have moved to. The number passed with a part is its depth, rising
 * from 0 for the far legs through 10 for the body to 22 for the near arm. Shapes repeat the
 * lengths of the bones they cover, so the two must be changed together.
 */
#include <cmath>
#include <string>
#include <vector>

#include "artgen/SidekickParts.h"

namespace artgen::sidekick {

// The Velociraptor: a feathered runner on two legs with a sickle claw.

constexpr double kRaptorHip = 33;

// The drawing functions capture the colours by value, because they stay in the returned puppet
// after these locals are gone. They do not capture p, which would make the puppet own itself.
std::shared_ptr<Puppet> buildVelociraptor() {
  auto p = std::make_shared<Puppet>();
  const Rgb body = hex(0xd9893a), belly = hex(0xf4dcae), stripe = hex(0x7a3f1c), feather = hex(0x3f8fb0);
  // The hip height is the thigh plus the shin, 17 + 16 = 33, so with straight legs the ankle comes
  // to height 0.
  p->addBone("root", "", 0, kRaptorHip, 0);
  p->addBone("body", "root", 0, 0, 8);
  p->addBone("neck", "body", 18, 4, 55);
  p->addBone("head", "neck", 16, 0, -60);
  p->addBone("jaw", "head", 2, -3, 0);
  // Angles add up along the chain, so 178 on top of the body's 8 points the tail backwards and
  // turns its y axis over. Positive y is the underside on the tail bones, but the back on the
  // body.
  p->addBone("tail1", "body", -14, 3, 178);
  p->addBone("tail2", "tail1", 22, 0, -2);
  p->addBone("tail3", "tail2", 20, 0, -2);
  p->addBone("armN", "body", 14, -5, -60);
  p->addBone("armF", "body", 11, -4, -60);
  // The 17 is where the shin starts along the thigh, and has to match the length given to
  // drawLegUpper below. The far hip sits 5 further back, at -8.
  addLegs(*p, "hind", "root", -3, 0, 17, -5);

  auto legs = [=](const std::string& s, bool isFar) {
    const Rgb c = isFar ? farTone(body) : body;
    p->addPart(
        "hind" + s + "U", isFar ? 0 : 20,
        [=](cairo_t* cr, const PartContext&) { drawLegUpper(cr, 17, 7.5, 4.5, c); }, isFar);
    p->addPart(
        "hind" + s + "L", isFar ? 0 : 20,
        [=](cairo_t* cr, const PartContext& ctx) {
          drawLegLower(cr, ctx, 16, 4, 3, c, 11, true);
          // The sickle claw, raised off the ground.
          cairo_save(cr);
          cairo_translate(cr, 16, 0);
          // Turning to the root's axis at the ankle cancels the swing of thigh and shin, so the
          // claw keeps its angle to the ground as the foot does. The shift of 16 is the shin
          // length passed to drawLegLower.
          cairo_rotate(cr, ctx.axisOf("root"));
          paintFlat(
              cr,
              [](cairo_t* k) {
                cairo_move_to(k, 2, 1);
                cairo_curve_to(k, 6, 6, 10, 5, 11, 1);
                cairo_curve_to(k, 8, 3, 5, 3, 4, 0);
                cairo_close_path(k);
              },
              ink::claw, weight::detail);
          cairo_restore(cr);
        },
        isFar);
  };
  legs("F", true);
  p->addPart(
      "armF", 1,
      [=](cairo_t* cr, const PartContext&) {
        paintShape(
            cr,
            [](cairo_t* k) {
              taperPath(k, {0, 0}, {13, 0}, 3, 2.2);
            },
            farTone(body), kLine);
      },
      true);
  p->addPart("tail1", 5, [=](cairo_t* cr, const PartContext& ctx) {
    // Tail feathers fanning along the tail, behind the body.
    for (int i = 0; i < 6; ++i) {
      // Each of the two bones carries three feathers, at 6, 12 and 18 along it: i = 4 lands on
      // tail3 at 12.
      const P2 a = ctx.at(i < 3 ? "tail2" : "tail3", 6.0 + (i % 3) * 6, 0);
      paintShape(
          cr, [&](cairo_t* k) { ellipsePath(k, a.x, a.y + 3, 8, 4.5); },
          i % 2 ? feather : darker(feather, 0.8), weight::small);
    }
  });
  p->addPart("body", 10, [=](cairo_t* cr, const PartContext& ctx) {
    // The ring runs from the tail tip over the back, round the top of the neck, down the throat
    // and along the belly to the tail again. As each point follows its own bone, a single skin
    // bends with the pose. New points must keep to this walk round the outline, or the shape
    // crosses itself.
    const std::vector<Pt> s = skinPoints(ctx, {{"tail3", 20, 0},
                                               {"tail3", 8, -2.5},
                                               {"tail2", 4, -5},
                                               {"tail1", 6, -8},
                                               {"body", -8, 11},
                                               {"body", 8, 12},
                                               {"neck", 4, 6.5},
                                               {"neck", 14, 5},
                                               {"neck", 15, -4},
                                               {"neck", 4, -7},
                                               {"body", 16, -8},
                                               {"body", 0, -11},
                                               {"tail1", 4, 8},
                                               {"tail2", 4, 4},
                                               {"tail3", 8, 2}});
    auto shape = [&](cairo_t* k) { blobPath(k, s, 0.9); };
    // Filled without ink for now; the outline comes after the belly and stripes, which would
    // otherwise cover its inner half.
    paintShape(cr, shape, body, 0);
    withClip(cr, shape, [&] {
      // The last three points lie far below the belly line, and the clip cuts the patch off at the
      // skin.
      const std::vector<Pt> b = skinPoints(ctx, {{"neck", 14, -1},
                                                 {"body", 16, -3},
                                                 {"body", 0, -4},
                                                 {"tail1", 8, 2},
                                                 {"tail2", 8, 1},
                                                 {"tail2", 8, 10},
                                                 {"body", 0, -20},
                                                 {"neck", 14, -12}});
      paintShape(
          cr, [&](cairo_t* k) { blobPath(k, b, 0.8); }, belly, 0, 0.7);
      for (int i = 0; i < 4; ++i) {
        // The stripes start at -6, 0, 6 and 12 along the back. For i = 0 the base runs from -8 to
        // -4 at height 12 and the tip is at -2, 8 lower.
        const P2 a = ctx.at("body", -6 + i * 6, 12);
        paintFlat(
            cr,
            [&](cairo_t* k) {
              polyPath(k, {{a.x - 2, a.y}, {a.x + 2, a.y}, {a.x + 4, a.y - 8}});
            },
            stripe);
      }
      for (int i = 0; i < 3; ++i) {
        // Negative y is the upper side here. At -9 the base lies just outside the skin point at
        // -8, so the clip trims it to the edge.
        const P2 a = ctx.at("tail1", 4 + i * 8, -9);
        paintFlat(
            cr,
            [&](cairo_t* k) {
              polyPath(k, {{a.x - 2, a.y}, {a.x + 2, a.y}, {a.x, a.y - 7}});
            },
            stripe);
      }
    });
    strokeInk(cr, shape, kLine);
    // A crest of feathers along the back of the neck.
    for (int i = 0; i < 3; ++i) {
      // These come after the clip and the ink, so the feathers can stand out beyond the neck's
      // outline.
      const P2 a = ctx.at("neck", 2 + i * 5, 6);
      paintShape(
          cr, [&](cairo_t* k) { ellipsePath(k, a.x - 2, a.y + 2, 5, 3); }, feather, weight::small);
    }
  });
  p->addPart("jaw", 14, [=](cairo_t* cr, const PartContext&) {
    // Painted from back to front: the mouth, the teeth, then the jaw, whose upper edge covers the
    // tooth roots. The head lies one depth higher and overlaps the hinge.
    paintFlat(
        cr,
        [](cairo_t* k) {
          polyPath(k, {{-2, 1}, {20, 0}, {20, 3}, {0, 4}});
        },
        ink::mouth);
    for (int i = 0; i < 4; ++i)
      paintFlat(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{4.0 + i * 4, 0.5}, {6.5 + i * 4, 0.5}, {5.2 + i * 4, 3}});
          },
          ink::tooth, 1.0);
    paintShape(
        cr,
        [](cairo_t* k) {
          blobPath(k, {{-3, 1}, {12, 0}, {21, 0}, {18, -3}, {4, -5}});
        },
        belly, kLine);
  });
  p->addPart("head", 15, [=](cairo_t* cr, const PartContext& ctx) {
    auto skull = [](cairo_t* k) {
      blobPath(k, {{-4, -3}, {-4, 6}, {6, 10}, {16, 8}, {25, 3}, {25, -1}, {10, -1}});
    };
    paintShape(cr, skull, body, kLine);
    for (int i = 0; i < 4; ++i)
      paintFlat(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{6.0 + i * 4, -0.5}, {8.5 + i * 4, -0.5}, {7.2 + i * 4, -3}});
          },
          ink::tooth, 1.0);
    paintFlat(
        cr, [](cairo_t* k) { ellipsePath(k, 22, 3, 1.2, 1); }, ink::outline);
    eye(cr, ctx, 6, 4.5, 3.6, body);
    // The brow line follows the eye so that it lies over the lid.
    strokeInk(
        cr,
        [](cairo_t* k) {
          cairo_move_to(k, 1, 8.5);
          cairo_line_to(k, 10, 6.5);
        },
        2.2, stripe);
  });
  legs("N", false);
  p->addPart("armN", 22, [=](cairo_t* cr, const PartContext&) {
    // The feathers go first, so the arm painted next covers the edge where they are attached.
    paintShape(
        cr,
        [](cairo_t* k) {
          polyPath(k, {{0, -2}, {15, -3}, {13, -11}, {2, -8}});
        },
        feather, weight::small);
    paintShape(
        cr,
        [](cairo_t* k) {
          taperPath(k, {0, 0}, {14, 0}, 3.2, 2.4);
        },
        body, kLine);
    for (int i = 0; i < 2; ++i)
      paintFlat(
          cr,
          [&](cairo_t* k) {
            // The two claws fan out: the first runs from x = 14 to a tip at (19, 2), the second to
            // a tip at (19, -1).
            polyPath(k, {{14, 1.0 - i * 2}, {19, 2.0 - i * 3}, {14, -1.0 - i * 2}});
          },
          ink::claw, weight::detail);
  });
  return p;
}

}  // namespace artgen::sidekick
