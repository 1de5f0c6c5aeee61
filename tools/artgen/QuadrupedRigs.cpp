/*
 * Builds the puppets of three four-legged animals from one set of helpers. Each builder fills a
 * QuadShape and three tail lengths, calls quadBones first because parts look their bones up by
 * name, and then adds its own body, head and tail drawings and both pairs of legs. The drawings
 * run later, at every render, so they hold copies of the shape and tail lengths. Body skins are
 * strung over several bones and bend with the pose, and a `roll` channel above 0 swaps the
 * Stegosaurus for a spinning ball.
 */
#include <cmath>
#include <string>
#include <vector>

#include "artgen/SidekickParts.h"

#include <functional>

namespace artgen::sidekick {

// The four-legged sidekicks: the Triceratops, the Ankylosaurus and the Stegosaurus share
// one body plan and differ in head, back and tail.

struct QuadShape {
  double hip, front, back;  // leg height, body reach forward and back of the hips
  double top, bottom;       // body above and below the hip line
  // In all three shapes upper + lower equals hip, 20 + 20 = 40 or 16 + 14 = 30, so a change to one
  // needs the others to follow.
  double upper, lower;      // leg bones
  double legR;
  Rgb body, belly, mark;
};

// The head is turned back by the neck's angle, so it is level at rest however the neck slopes. The
// first two tail lengths place the next bone; the third is only the reach of the drawing beyond
// tail3's joint.
void quadBones(Puppet& p, const QuadShape& q, double neckAngle, double neckLen, double tail[3]) {
  // Legs hang from `root` while neck and tail hang from `body`, so a pose can rock the body
  // without moving the legs.
  p.addBone("root", "", 0, q.hip, 0);
  p.addBone("body", "root", 0, 0, 0);
  p.addBone("neck", "body", q.front, 2, neckAngle);
  p.addBone("head", "neck", neckLen, 0, -neckAngle);
  p.addBone("jaw", "head", 2, -4, 0);
  // Turned by 182 degrees, the tail's x axis points backwards and, with 2 more at each joint,
  // droops a little. Its y axis is upside down against the body's: negative y is the tail's upper
  // side.
  p.addBone("tail1", "body", -q.back, 4, 182);
  p.addBone("tail2", "tail1", tail[0], 0, 2);
  p.addBone("tail3", "tail2", tail[1], 0, 2);
  addLegs(p, "hind", "root", -q.back * 0.45, -2, q.upper, -6);
  addLegs(p, "fore", "root", q.front * 0.62, -2, q.upper * 0.92, -6);
}

void quadLegs(Puppet& p, const QuadShape& q, bool isFar) {
  const std::string s = isFar ? "F" : "N";
  const Rgb c = isFar ? farTone(q.body) : q.body;
  // Far legs at 0 and near legs at 20 enclose the body at 10 and the head at 15.
  const int z = isFar ? 0 : 20;
  for (const char* pair : {"hind", "fore"}) {
    const std::string b = pair;
    // Has to equal the 0.92 that quadBones gives the fore legs, or the drawn upper leg would end
    // away from its knee: 20 * 0.92 = 18.4.
    const double k = b == "fore" ? 0.92 : 1.0;
    // Rolled into a ball (the Stegosaurus's spin) the legs are tucked away.
    p.addPart(
        b + s + "U", z,
        [=](cairo_t* cr, const PartContext& ctx) {
          if (ctx.pose.get("roll") > 0) return;
          drawLegUpper(cr, q.upper * k, q.legR * 1.35, q.legR, c);
        },
        isFar);
    p.addPart(
        b + s + "L", z,
        [=](cairo_t* cr, const PartContext& ctx) {
          if (ctx.pose.get("roll") > 0) return;
          drawLegLower(cr, ctx, q.lower * k, q.legR, q.legR * 0.95, c, 0, false);
        },
        isFar);
  }
}

// The body skin from the tail tip over the back to the neck and back under the belly.
std::vector<Pt> quadSkin(const PartContext& ctx, const QuadShape& q, double tailR, double neckR,
                         double tail[3]) {
  // Order matters: a point out of turn would make the outline cross itself. The upper side has
  // negative y on the tail bones and positive y on body and neck.
  return skinPoints(ctx, {{"tail3", tail[2], 0},
                          {"tail3", tail[2] * 0.4, -tailR * 0.3},
                          {"tail2", 0, -tailR * 0.6},
                          {"tail1", 0, -tailR},
                          {"body", -q.back * 0.7, q.top * 0.9},
                          {"body", 0, q.top},
                          {"body", q.front * 0.6, q.top * 0.85},
                          {"neck", 0, neckR},
                          {"neck", 12, neckR * 0.8},
                          {"neck", 12, -neckR * 0.8},
                          {"body", q.front * 0.9, -q.bottom * 0.6},
                          {"body", q.front * 0.4, -q.bottom},
                          {"body", -q.back * 0.5, -q.bottom},
                          {"tail1", 0, tailR * 0.8},
                          {"tail2", 0, tailR * 0.45},
                          {"tail3", tail[2] * 0.5, tailR * 0.15}});
}

// Fills without ink, paints belly and markings inside the clip, and inks the outline last so that
// they cannot cover it. `markings` runs under that clip, so whatever it draws past the skin is cut
// off.
void paintQuadBody(cairo_t* cr, const PartContext& ctx, const QuadShape& q, double tailR, double neckR,
                   double tail[3], const std::function<void()>& markings) {
  const std::vector<Pt> s = quadSkin(ctx, q, tailR, neckR, tail);
  auto shape = [&](cairo_t* k) { blobPath(k, s, 0.9); };
  paintShape(cr, shape, q.body, 0);
  withClip(cr, shape, [&] {
    // Only the upper edge of this patch shows. The points at y -60 and -40, and at 30 on the
    // upside-down tail, lie well below the skin and leave the lower edge to the clip.
    const std::vector<Pt> b = skinPoints(ctx, {{"neck", 14, -neckR * 0.2},
                                               {"body", q.front * 0.6, -q.bottom * 0.3},
                                               {"body", -q.back * 0.5, -q.bottom * 0.4},
                                               {"tail1", 6, tailR * 0.2},
                                               {"tail2", 6, tailR * 0.2},
                                               {"tail2", 0, 30},
                                               {"body", 0, -60},
                                               {"neck", 14, -40}});
    paintShape(
        cr, [&](cairo_t* k) { blobPath(k, b, 0.8); }, q.belly, 0, 0.6);
    markings();
  });
  strokeInk(cr, shape, kLine);
}

std::shared_ptr<Puppet> buildTriceratops() {
  auto p = std::make_shared<Puppet>();
  const QuadShape q{40, 34, 34, 28, 20, 20, 20, 7, hex(0x5f8fc0), hex(0xdbe6ee), hex(0x3f6a99)};
  double tail[3] = {22, 20, 16};
  quadBones(*p, q, 10, 12, tail);
  quadLegs(*p, q, true);
  // `mutable` because the copied array would otherwise be const, and paintQuadBody takes a plain
  // double pointer.
  p->addPart("body", 10, [=](cairo_t* cr, const PartContext& ctx) mutable {
    paintQuadBody(cr, ctx, q, 14, 17, tail, [&] {
      for (int i = 0; i < 5; ++i) {
        // Five wedges from x -26 to 22 hang from the top of the body; they point down into it, and
        // the clip trims their upper ends to the back's curve.
        const P2 a = ctx.at("body", -26 + i * 12, q.top);
        paintFlat(
            cr,
            [&](cairo_t* k) {
              polyPath(k, {{a.x - 4, a.y}, {a.x + 4, a.y}, {a.x + 1, a.y - 16}});
            },
            q.mark);
      }
    });
  });
  // One step below the head, so the skull hides where the jaw joins.
  p->addPart("jaw", 14, [=](cairo_t* cr, const PartContext&) {
    paintShape(
        cr,
        [](cairo_t* k) {
          blobPath(k, {{-4, 2}, {20, 0}, {30, -2}, {22, -8}, {2, -10}});
        },
        q.belly, kLine);
  });
  p->addPart("head", 15, [=](cairo_t* cr, const PartContext& ctx) {
    // The frill behind the head, the beak, two long brow horns and a nose horn.
    auto frill = [](cairo_t* k) { blobPath(k, {{-6, -6}, {-20, 8}, {-18, 30}, {-4, 40}, {8, 28}, {8, 4}}); };
    paintShape(cr, frill, hex(0xe8a03a), kLine);
    withClip(cr, frill, [&] {
      for (int i = 0; i < 4; ++i)
        paintFlat(
            cr, [&](cairo_t* k) { ellipsePath(k, -12 + i * 3, 6 + i * 8, 3, 3); }, hex(0xc8352f));
    });
    auto skull = [](cairo_t* k) {
      blobPath(k, {{-4, -6}, {-2, 12}, {12, 18}, {28, 12}, {38, 2}, {34, -6}, {14, -6}});
    };
    paintShape(cr, skull, q.body, kLine);
    paintShape(
        cr,
        [](cairo_t* k) {
          polyPath(k, {{32, 4}, {42, -2}, {34, -7}});
        },
        hex(0x8a8a7a), weight::small);
    for (double x : {10.0, 14.0})
      paintShape(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{x - 4, 15}, {x + 3, 16}, {x + 26, 30}});
          },
          ink::claw, weight::small);
    paintShape(
        cr,
        [](cairo_t* k) {
          polyPath(k, {{26, 10}, {31, 8}, {33, 20}});
        },
        ink::claw, weight::small);
    eye(cr, ctx, 12, 7, 3.8, q.body);
  });
  quadLegs(*p, q, false);
  return p;
}

std::shared_ptr<Puppet> buildAnkylosaurus() {
  auto p = std::make_shared<Puppet>();
  const QuadShape q{30, 40, 40, 30, 14, 16, 14, 7.5, hex(0x9a7f4a), hex(0xe3d3a8), hex(0x6b5430)};
  double tail[3] = {26, 24, 22};
  quadBones(*p, q, -10, 10, tail);
  quadLegs(*p, q, true);
  // Depth 9 is under the body's skin, which covers the joint; the club runs from 16 to 40 along
  // the bone.
  p->addPart("tail3", 9, [=](cairo_t* cr, const PartContext&) {
    // The club at the end of the tail.
    paintShape(
        cr,
        [&](cairo_t* k) {
          blobPath(k, {{tail[2] - 6, 0},
                       {tail[2], 9},
                       {tail[2] + 14, 8},
                       {tail[2] + 18, 0},
                       {tail[2] + 14, -8},
                       {tail[2], -9}});
        },
        hex(0x7a6540), kLine);
    paintFlat(
        cr, [&](cairo_t* k) { ellipsePath(k, tail[2] + 7, 3, 4, 2.5); }, lightOf(hex(0x7a6540), 0.3));
  });
  p->addPart("body", 10, [=](cairo_t* cr, const PartContext& ctx) mutable {
    paintQuadBody(cr, ctx, q, 10, 13, tail, [&] {
      // Rows of armour plates.
      for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 6; ++i) {
          const P2 a = ctx.at("body", -34 + i * 13 + row * 6, q.top * (0.55 - row * 0.35));
          paintShape(
              cr, [&](cairo_t* k) { ellipsePath(k, a.x, a.y, 6, 4.5); }, q.mark, weight::detail, 0.8);
        }
    });
    // Spikes along the flank and the back.
    for (int i = 0; i < 7; ++i) {
      // Drawn after the body and outside its clip, so the spikes can stand out past the skin.
      // Their feet follow the arch of the back: 28.5 at the middle one, 24 at both ends.
      const P2 a = ctx.at("body", -36 + i * 12, q.top * 0.95 - std::abs(i - 3) * 1.5);
      paintShape(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{a.x - 4, a.y - 1}, {a.x + 4, a.y - 1}, {a.x + 1, a.y + 9}});
          },
          hex(0xe9dfc7), weight::small);
    }
    for (int i = 0; i < 4; ++i) {
      // y -7 is the upper side of the tail. Only the foot is taken from tail1; the tip is added in
      // the body's space, so spikes point up however the tail bends.
      const P2 a = ctx.at("tail1", 6 + i * 8, -7);
      paintShape(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{a.x - 3, a.y}, {a.x + 3, a.y}, {a.x, a.y + 7}});
          },
          hex(0xe9dfc7), weight::small);
    }
  });
  p->addPart("head", 15, [=](cairo_t* cr, const PartContext& ctx) {
    auto skull = [](cairo_t* k) { blobPath(k, {{-4, -8}, {-2, 8}, {12, 12}, {26, 6}, {28, -4}, {14, -9}}); };
    paintShape(cr, skull, q.body, kLine);
    paintShape(
        cr,
        [](cairo_t* k) {
          polyPath(k, {{0, 8}, {-6, 14}, {4, 10}});
        },
        hex(0xe9dfc7), weight::small);
    paintShape(
        cr,
        [](cairo_t* k) {
          polyPath(k, {{4, -8}, {-2, -14}, {8, -9}});
        },
        hex(0xe9dfc7), weight::small);
    strokeInk(
        cr,
        [](cairo_t* k) {
          cairo_move_to(k, 16, -4);
          cairo_curve_to(k, 20, -6, 24, -5, 27, -2);
        },
        1.4);
    eye(cr, ctx, 12, 3, 3.4, q.body);
  });
  quadLegs(*p, q, false);
  return p;
}

std::shared_ptr<Puppet> buildStegosaurus() {
  auto p = std::make_shared<Puppet>();
  const QuadShape q{40, 30, 36, 34, 18, 20, 20, 7, hex(0x7aa84a), hex(0xe6ecc0), hex(0x4f7a2f)};
  double tail[3] = {24, 22, 20};
  quadBones(*p, q, -30, 16, tail);
  quadLegs(*p, q, true);
  const Rgb plate = hex(0xe0663a), plateDark = hex(0xb8452a);
  p->addPart("body", 8, [=](cairo_t* cr, const PartContext& ctx) {
    // Plates on the back, largest over the hips, behind the body.
    if (ctx.pose.get("roll") > 0) return;
    for (int i = 0; i < 7; ++i) {
      // Size falls off from x -6: the plate at -3 is 15.3, those at the ends, -36 and 30, are 9.4
      // and 8.1. Their feet lie 4 under the top line so that the body, drawn later, covers them.
      const double x = -36 + i * 11, size = 16 - std::abs(x + 6) * 0.22;
      const P2 base = ctx.at("body", x, q.top - 4);
      paintShape(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{base.x - size * 0.55, base.y},
                         {base.x, base.y + size * 1.2},
                         {base.x + size * 0.55, base.y}});
          },
          i % 2 ? plate : plateDark, kLine);
    }
  });
  p->addPart("tail3", 9, [=](cairo_t* cr, const PartContext& ctx) {
    if (ctx.pose.get("roll") > 0) return;
    // The spikes at the tip.
    for (int i = 0; i < 2; ++i)
      for (double side : {-1.0, 1.0})
        paintShape(
            cr,
            [&](cairo_t* k) {
              const double x = tail[2] - 10 + i * 8;
              polyPath(k, {{x - 2.5, 0}, {x + 2.5, 0}, {x + 6, side * 14}});
            },
            ink::claw, weight::small);
  });
  p->addPart("body", 10, [=](cairo_t* cr, const PartContext& ctx) mutable {
    const double roll = ctx.pose.get("roll");
    // 0 means standing, so a spin must stay above 0 in all its frames. Legs, plates, tail spikes
    // and head test the same channel to hide themselves, and a new part needs that test too.
    if (roll > 0) {
      // Curled into a ball, plates all round, spinning.
      const double r = 34;
      cairo_save(cr);
      cairo_translate(cr, 0, 0);
      // A roll of 1 is a whole turn; the minus sign makes it clockwise with y up, 0.25 being a
      // quarter turn.
      cairo_rotate(cr, -roll * 2 * M_PI);
      // Each plate has its feet on the circle of 34 and its tip at 50; the ball is painted
      // afterwards, over their feet. The even count keeps the two colours alternating all the way
      // round.
      for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10;
        paintShape(
            cr,
            [&](cairo_t* k) {
              polyPath(k, {{std::cos(a - 0.28) * r, std::sin(a - 0.28) * r},
                           {std::cos(a) * (r + 16), std::sin(a) * (r + 16)},
                           {std::cos(a + 0.28) * r, std::sin(a + 0.28) * r}});
            },
            i % 2 ? plate : plateDark, kLine);
      }
      auto ball = [&](cairo_t* k) { ellipsePath(k, 0, 0, r, r); };
      paintShape(cr, ball, q.body, kLine);
      withClip(cr, ball, [&] {
        paintShape(
            cr, [&](cairo_t* k) { ellipsePath(k, 8, -8, r * 0.7, r * 0.6); }, q.belly, 0, 0.6);
        for (int i = 0; i < 3; ++i)
          strokeInk(
              cr, [&](cairo_t* k) { cairo_arc(k, 0, 0, r * (0.35 + i * 0.2), 0.3, 2.2); }, 2.0, q.mark);
      });
      // Ends the rotation, so the speed lines stay level and to the left while the ball turns.
      cairo_restore(cr);
      // Speed lines behind the ball.
      for (int i = 0; i < 3; ++i)
        strokeInk(
            cr,
            [&](cairo_t* k) {
              cairo_move_to(k, -r - 8, -14 + i * 14);
              cairo_line_to(k, -r - 30 + i * 4, -14 + i * 14);
            },
            3.0, ink::white, 0.8);
      return;
    }
    paintQuadBody(cr, ctx, q, 11, 12, tail, [&] {
      for (int i = 0; i < 6; ++i) {
        const P2 a = ctx.at("body", -30 + i * 11, q.top * 0.4);
        paintFlat(
            cr, [&](cairo_t* k) { ellipsePath(k, a.x, a.y, 3.5, 2.5); }, q.mark);
      }
    });
  });
  p->addPart("head", 15, [=](cairo_t* cr, const PartContext& ctx) {
    if (ctx.pose.get("roll") > 0) return;
    auto skull = [](cairo_t* k) { blobPath(k, {{-4, -6}, {-2, 6}, {10, 9}, {22, 4}, {24, -3}, {10, -6}}); };
    paintShape(cr, skull, q.body, kLine);
    strokeInk(
        cr,
        [](cairo_t* k) {
          cairo_move_to(k, 14, -3);
          cairo_line_to(k, 23, -2);
        },
        1.4);
    eye(cr, ctx, 10, 2.5, 3.2, q.body);
  });
  // Depth 20, not the late call, is what puts the near legs over head and body.
  quadLegs(*p, q, false);
  return p;
}

}  // namespace artgen::sidekick
