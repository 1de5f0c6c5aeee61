#include "artgen/SidekickRigs.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "artgen/Draw.h"

namespace artgen {

namespace {

using P2 = PartContext::Pt2;

constexpr double kLine = weight::large;

Rgb farTone(Rgb c) { return mix(darker(c, 0.78), hex(0x3a2f5c), 0.12); }

struct Skin {
  std::string bone;
  double x, y;
};

std::vector<Pt> skinPoints(const PartContext& ctx, const std::vector<Skin>& pts) {
  std::vector<Pt> out;
  out.reserve(pts.size());
  for (const Skin& s : pts) {
    const P2 p = ctx.at(s.bone, s.x, s.y);
    out.push_back({p.x, p.y});
  }
  return out;
}

void eye(cairo_t* cr, const PartContext& ctx, double x, double y, double r, Rgb lid) {
  drawEye(cr, x, y, r, 0.35, std::max(ctx.pose.get("blink"), 0.25), lid);
}

// A leg of two segments with a foot that stays flat on the ground.
void drawLegUpper(cairo_t* cr, double len, double r0, double r1, Rgb c) {
  paintShape(cr, [&](cairo_t* k) { taperPath(k, {0, 0}, {len, 0}, r0, r1); }, c, kLine);
}

void drawLegLower(cairo_t* cr, const PartContext& ctx, double len, double r0, double r1, Rgb c, double footLen,
                  bool claws) {
  paintShape(cr, [&](cairo_t* k) { taperPath(k, {0, 0}, {len, 0}, r0, r1); }, c, kLine);
  cairo_save(cr);
  cairo_translate(cr, len, 0);
  cairo_rotate(cr, ctx.axisOf("root"));
  if (footLen > 0) {
    paintShape(cr, [&](cairo_t* k) { blobPath(k, {{-r1, r1 * 0.6}, {footLen * 0.6, r1 * 0.5}, {footLen, -r1 * 0.3}, {footLen * 0.8, -r1},
                                                  {-r1, -r1}}); }, c, kLine);
    if (claws)
      for (int i = 0; i < 2; ++i)
        paintFlat(cr, [&](cairo_t* k) {
          const double x = footLen * (0.75 + i * 0.2);
          polyPath(k, {{x - 2, -r1 * 0.2}, {x + 4, -r1 * 0.9}, {x - 1, -r1 * 0.9}});
        }, ink::claw, weight::detail);
  } else {
    // A round elephant foot with toenails.
    paintShape(cr, [&](cairo_t* k) { roundRectPath(k, -r1 - 1, -r1 * 0.9, 2 * r1 + 4, r1 * 1.1, r1 * 0.4); }, c, kLine);
    for (int i = 0; i < 3; ++i)
      paintFlat(cr, [&](cairo_t* k) { ellipsePath(k, -r1 * 0.5 + i * r1 * 0.7 + 2, -r1 * 0.55, 2.2, 2); }, ink::claw, weight::detail);
  }
  cairo_restore(cr);
}

// Two legs (near and far) hanging straight down from (x, y) of `parent`; the lower bone
// starts at the end of the upper one.
void addLegs(Puppet& p, const std::string& prefix, const std::string& parent, double x, double y, double upper,
             double farShift) {
  for (const char* side : {"N", "F"}) {
    const std::string s = side;
    p.addBone(prefix + s + "U", parent, x + (s == "F" ? farShift : 0), y, -90);
    p.addBone(prefix + s + "L", prefix + s + "U", upper, 0, 0);
  }
}

// ---------------------------------------------------------------- Velociraptor

constexpr double kRaptorHip = 33;

std::shared_ptr<Puppet> buildVelociraptor() {
  auto p = std::make_shared<Puppet>();
  const Rgb body = hex(0xd9893a), belly = hex(0xf4dcae), stripe = hex(0x7a3f1c), feather = hex(0x3f8fb0);
  p->addBone("root", "", 0, kRaptorHip, 0);
  p->addBone("body", "root", 0, 0, 8);
  p->addBone("neck", "body", 18, 4, 55);
  p->addBone("head", "neck", 16, 0, -60);
  p->addBone("jaw", "head", 2, -3, 0);
  p->addBone("tail1", "body", -14, 3, 178);
  p->addBone("tail2", "tail1", 22, 0, -2);
  p->addBone("tail3", "tail2", 20, 0, -2);
  p->addBone("armN", "body", 14, -5, -60);
  p->addBone("armF", "body", 11, -4, -60);
  addLegs(*p, "hind", "root", -3, 0, 17, -5);

  auto legs = [=](const std::string& s, bool isFar) {
    const Rgb c = isFar ? farTone(body) : body;
    p->addPart("hind" + s + "U", isFar ? 0 : 20, [=](cairo_t* cr, const PartContext&) { drawLegUpper(cr, 17, 7.5, 4.5, c); }, isFar);
    p->addPart("hind" + s + "L", isFar ? 0 : 20, [=](cairo_t* cr, const PartContext& ctx) {
      drawLegLower(cr, ctx, 16, 4, 3, c, 11, true);
      // The sickle claw, raised off the ground.
      cairo_save(cr);
      cairo_translate(cr, 16, 0);
      cairo_rotate(cr, ctx.axisOf("root"));
      paintFlat(cr, [](cairo_t* k) { cairo_move_to(k, 2, 1); cairo_curve_to(k, 6, 6, 10, 5, 11, 1); cairo_curve_to(k, 8, 3, 5, 3, 4, 0); cairo_close_path(k); },
                ink::claw, weight::detail);
      cairo_restore(cr);
    }, isFar);
  };
  legs("F", true);
  p->addPart("armF", 1, [=](cairo_t* cr, const PartContext&) {
    paintShape(cr, [](cairo_t* k) { taperPath(k, {0, 0}, {13, 0}, 3, 2.2); }, farTone(body), kLine);
  }, true);
  p->addPart("tail1", 5, [=](cairo_t* cr, const PartContext& ctx) {
    // Tail feathers fanning along the tail, behind the body.
    for (int i = 0; i < 6; ++i) {
      const P2 a = ctx.at(i < 3 ? "tail2" : "tail3", 6.0 + (i % 3) * 6, 0);
      paintShape(cr, [&](cairo_t* k) { ellipsePath(k, a.x, a.y + 3, 8, 4.5); }, i % 2 ? feather : darker(feather, 0.8), weight::small);
    }
  });
  p->addPart("body", 10, [=](cairo_t* cr, const PartContext& ctx) {
    const std::vector<Pt> s = skinPoints(ctx, {{"tail3", 20, 0}, {"tail3", 8, -2.5}, {"tail2", 4, -5}, {"tail1", 6, -8}, {"body", -8, 11},
                                               {"body", 8, 12}, {"neck", 4, 6.5}, {"neck", 14, 5}, {"neck", 15, -4}, {"neck", 4, -7},
                                               {"body", 16, -8}, {"body", 0, -11}, {"tail1", 4, 8}, {"tail2", 4, 4}, {"tail3", 8, 2}});
    auto shape = [&](cairo_t* k) { blobPath(k, s, 0.9); };
    paintShape(cr, shape, body, 0);
    withClip(cr, shape, [&] {
      const std::vector<Pt> b = skinPoints(ctx, {{"neck", 14, -1}, {"body", 16, -3}, {"body", 0, -4}, {"tail1", 8, 2}, {"tail2", 8, 1},
                                                 {"tail2", 8, 10}, {"body", 0, -20}, {"neck", 14, -12}});
      paintShape(cr, [&](cairo_t* k) { blobPath(k, b, 0.8); }, belly, 0, 0.7);
      for (int i = 0; i < 4; ++i) {
        const P2 a = ctx.at("body", -6 + i * 6, 12);
        paintFlat(cr, [&](cairo_t* k) { polyPath(k, {{a.x - 2, a.y}, {a.x + 2, a.y}, {a.x + 4, a.y - 8}}); }, stripe);
      }
      for (int i = 0; i < 3; ++i) {
        const P2 a = ctx.at("tail1", 4 + i * 8, -9);
        paintFlat(cr, [&](cairo_t* k) { polyPath(k, {{a.x - 2, a.y}, {a.x + 2, a.y}, {a.x, a.y - 7}}); }, stripe);
      }
    });
    strokeInk(cr, shape, kLine);
    // A crest of feathers along the back of the neck.
    for (int i = 0; i < 3; ++i) {
      const P2 a = ctx.at("neck", 2 + i * 5, 6);
      paintShape(cr, [&](cairo_t* k) { ellipsePath(k, a.x - 2, a.y + 2, 5, 3); }, feather, weight::small);
    }
  });
  p->addPart("jaw", 14, [=](cairo_t* cr, const PartContext&) {
    paintFlat(cr, [](cairo_t* k) { polyPath(k, {{-2, 1}, {20, 0}, {20, 3}, {0, 4}}); }, ink::mouth);
    for (int i = 0; i < 4; ++i)
      paintFlat(cr, [&](cairo_t* k) { polyPath(k, {{4.0 + i * 4, 0.5}, {6.5 + i * 4, 0.5}, {5.2 + i * 4, 3}}); }, ink::tooth, 1.0);
    paintShape(cr, [](cairo_t* k) { blobPath(k, {{-3, 1}, {12, 0}, {21, 0}, {18, -3}, {4, -5}}); }, belly, kLine);
  });
  p->addPart("head", 15, [=](cairo_t* cr, const PartContext& ctx) {
    auto skull = [](cairo_t* k) { blobPath(k, {{-4, -3}, {-4, 6}, {6, 10}, {16, 8}, {25, 3}, {25, -1}, {10, -1}}); };
    paintShape(cr, skull, body, kLine);
    for (int i = 0; i < 4; ++i)
      paintFlat(cr, [&](cairo_t* k) { polyPath(k, {{6.0 + i * 4, -0.5}, {8.5 + i * 4, -0.5}, {7.2 + i * 4, -3}}); }, ink::tooth, 1.0);
    paintFlat(cr, [](cairo_t* k) { ellipsePath(k, 22, 3, 1.2, 1); }, ink::outline);
    eye(cr, ctx, 6, 4.5, 3.6, body);
    strokeInk(cr, [](cairo_t* k) { cairo_move_to(k, 1, 8.5); cairo_line_to(k, 10, 6.5); }, 2.2, stripe);
  });
  legs("N", false);
  p->addPart("armN", 22, [=](cairo_t* cr, const PartContext&) {
    paintShape(cr, [](cairo_t* k) { polyPath(k, {{0, -2}, {15, -3}, {13, -11}, {2, -8}}); }, feather, weight::small);
    paintShape(cr, [](cairo_t* k) { taperPath(k, {0, 0}, {14, 0}, 3.2, 2.4); }, body, kLine);
    for (int i = 0; i < 2; ++i)
      paintFlat(cr, [&](cairo_t* k) { polyPath(k, {{14, 1.0 - i * 2}, {19, 2.0 - i * 3}, {14, -1.0 - i * 2}}); }, ink::claw, weight::detail);
  });
  return p;
}

// ---------------------------------------------------------------- four-legged kinds

struct QuadShape {
  double hip, front, back;   // leg height, body reach forward and back of the hips
  double top, bottom;        // body above and below the hip line
  double upper, lower;       // leg bones
  double legR;
  Rgb body, belly, mark;
};

void quadBones(Puppet& p, const QuadShape& q, double neckAngle, double neckLen, double tail[3]) {
  p.addBone("root", "", 0, q.hip, 0);
  p.addBone("body", "root", 0, 0, 0);
  p.addBone("neck", "body", q.front, 2, neckAngle);
  p.addBone("head", "neck", neckLen, 0, -neckAngle);
  p.addBone("jaw", "head", 2, -4, 0);
  p.addBone("tail1", "body", -q.back, 4, 182);
  p.addBone("tail2", "tail1", tail[0], 0, 2);
  p.addBone("tail3", "tail2", tail[1], 0, 2);
  addLegs(p, "hind", "root", -q.back * 0.45, -2, q.upper, -6);
  addLegs(p, "fore", "root", q.front * 0.62, -2, q.upper * 0.92, -6);
}

void quadLegs(Puppet& p, const QuadShape& q, bool isFar) {
  const std::string s = isFar ? "F" : "N";
  const Rgb c = isFar ? farTone(q.body) : q.body;
  const int z = isFar ? 0 : 20;
  for (const char* pair : {"hind", "fore"}) {
    const std::string b = pair;
    const double k = b == "fore" ? 0.92 : 1.0;
    // Rolled into a ball (the Stegosaurus's spin) the legs are tucked away.
    p.addPart(b + s + "U", z, [=](cairo_t* cr, const PartContext& ctx) {
      if (ctx.pose.get("roll") > 0) return;
      drawLegUpper(cr, q.upper * k, q.legR * 1.35, q.legR, c);
    }, isFar);
    p.addPart(b + s + "L", z, [=](cairo_t* cr, const PartContext& ctx) {
      if (ctx.pose.get("roll") > 0) return;
      drawLegLower(cr, ctx, q.lower * k, q.legR, q.legR * 0.95, c, 0, false);
    }, isFar);
  }
}

// The body skin from the tail tip over the back to the neck and back under the belly.
std::vector<Pt> quadSkin(const PartContext& ctx, const QuadShape& q, double tailR, double neckR, double tail[3]) {
  return skinPoints(ctx, {{"tail3", tail[2], 0}, {"tail3", tail[2] * 0.4, -tailR * 0.3}, {"tail2", 0, -tailR * 0.6},
                          {"tail1", 0, -tailR}, {"body", -q.back * 0.7, q.top * 0.9}, {"body", 0, q.top},
                          {"body", q.front * 0.6, q.top * 0.85}, {"neck", 0, neckR}, {"neck", 12, neckR * 0.8},
                          {"neck", 12, -neckR * 0.8}, {"body", q.front * 0.9, -q.bottom * 0.6}, {"body", q.front * 0.4, -q.bottom},
                          {"body", -q.back * 0.5, -q.bottom}, {"tail1", 0, tailR * 0.8}, {"tail2", 0, tailR * 0.45},
                          {"tail3", tail[2] * 0.5, tailR * 0.15}});
}

void paintQuadBody(cairo_t* cr, const PartContext& ctx, const QuadShape& q, double tailR, double neckR, double tail[3],
                   const std::function<void()>& markings) {
  const std::vector<Pt> s = quadSkin(ctx, q, tailR, neckR, tail);
  auto shape = [&](cairo_t* k) { blobPath(k, s, 0.9); };
  paintShape(cr, shape, q.body, 0);
  withClip(cr, shape, [&] {
    const std::vector<Pt> b = skinPoints(ctx, {{"neck", 14, -neckR * 0.2}, {"body", q.front * 0.6, -q.bottom * 0.3},
                                               {"body", -q.back * 0.5, -q.bottom * 0.4}, {"tail1", 6, tailR * 0.2},
                                               {"tail2", 6, tailR * 0.2}, {"tail2", 0, 30}, {"body", 0, -60}, {"neck", 14, -40}});
    paintShape(cr, [&](cairo_t* k) { blobPath(k, b, 0.8); }, q.belly, 0, 0.6);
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
  p->addPart("body", 10, [=](cairo_t* cr, const PartContext& ctx) mutable {
    paintQuadBody(cr, ctx, q, 14, 17, tail, [&] {
      for (int i = 0; i < 5; ++i) {
        const P2 a = ctx.at("body", -26 + i * 12, q.top);
        paintFlat(cr, [&](cairo_t* k) { polyPath(k, {{a.x - 4, a.y}, {a.x + 4, a.y}, {a.x + 1, a.y - 16}}); }, q.mark);
      }
    });
  });
  p->addPart("jaw", 14, [=](cairo_t* cr, const PartContext&) {
    paintShape(cr, [](cairo_t* k) { blobPath(k, {{-4, 2}, {20, 0}, {30, -2}, {22, -8}, {2, -10}}); }, q.belly, kLine);
  });
  p->addPart("head", 15, [=](cairo_t* cr, const PartContext& ctx) {
    // The frill behind the head, the beak, two long brow horns and a nose horn.
    auto frill = [](cairo_t* k) { blobPath(k, {{-6, -6}, {-20, 8}, {-18, 30}, {-4, 40}, {8, 28}, {8, 4}}); };
    paintShape(cr, frill, hex(0xe8a03a), kLine);
    withClip(cr, frill, [&] {
      for (int i = 0; i < 4; ++i)
        paintFlat(cr, [&](cairo_t* k) { ellipsePath(k, -12 + i * 3, 6 + i * 8, 3, 3); }, hex(0xc8352f));
    });
    auto skull = [](cairo_t* k) { blobPath(k, {{-4, -6}, {-2, 12}, {12, 18}, {28, 12}, {38, 2}, {34, -6}, {14, -6}}); };
    paintShape(cr, skull, q.body, kLine);
    paintShape(cr, [](cairo_t* k) { polyPath(k, {{32, 4}, {42, -2}, {34, -7}}); }, hex(0x8a8a7a), weight::small);
    for (double x : {10.0, 14.0})
      paintShape(cr, [&](cairo_t* k) { polyPath(k, {{x - 4, 15}, {x + 3, 16}, {x + 26, 30}}); }, ink::claw, weight::small);
    paintShape(cr, [](cairo_t* k) { polyPath(k, {{26, 10}, {31, 8}, {33, 20}}); }, ink::claw, weight::small);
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
  p->addPart("tail3", 9, [=](cairo_t* cr, const PartContext&) {
    // The club at the end of the tail.
    paintShape(cr, [&](cairo_t* k) { blobPath(k, {{tail[2] - 6, 0}, {tail[2], 9}, {tail[2] + 14, 8}, {tail[2] + 18, 0}, {tail[2] + 14, -8}, {tail[2], -9}}); },
               hex(0x7a6540), kLine);
    paintFlat(cr, [&](cairo_t* k) { ellipsePath(k, tail[2] + 7, 3, 4, 2.5); }, lightOf(hex(0x7a6540), 0.3));
  });
  p->addPart("body", 10, [=](cairo_t* cr, const PartContext& ctx) mutable {
    paintQuadBody(cr, ctx, q, 10, 13, tail, [&] {
      // Rows of armour plates.
      for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 6; ++i) {
          const P2 a = ctx.at("body", -34 + i * 13 + row * 6, q.top * (0.55 - row * 0.35));
          paintShape(cr, [&](cairo_t* k) { ellipsePath(k, a.x, a.y, 6, 4.5); }, q.mark, weight::detail, 0.8);
        }
    });
    // Spikes along the flank and the back.
    for (int i = 0; i < 7; ++i) {
      const P2 a = ctx.at("body", -36 + i * 12, q.top * 0.95 - std::abs(i - 3) * 1.5);
      paintShape(cr, [&](cairo_t* k) { polyPath(k, {{a.x - 4, a.y - 1}, {a.x + 4, a.y - 1}, {a.x + 1, a.y + 9}}); }, hex(0xe9dfc7), weight::small);
    }
    for (int i = 0; i < 4; ++i) {
      const P2 a = ctx.at("tail1", 6 + i * 8, -7);
      paintShape(cr, [&](cairo_t* k) { polyPath(k, {{a.x - 3, a.y}, {a.x + 3, a.y}, {a.x, a.y + 7}}); }, hex(0xe9dfc7), weight::small);
    }
  });
  p->addPart("head", 15, [=](cairo_t* cr, const PartContext& ctx) {
    auto skull = [](cairo_t* k) { blobPath(k, {{-4, -8}, {-2, 8}, {12, 12}, {26, 6}, {28, -4}, {14, -9}}); };
    paintShape(cr, skull, q.body, kLine);
    paintShape(cr, [](cairo_t* k) { polyPath(k, {{0, 8}, {-6, 14}, {4, 10}}); }, hex(0xe9dfc7), weight::small);
    paintShape(cr, [](cairo_t* k) { polyPath(k, {{4, -8}, {-2, -14}, {8, -9}}); }, hex(0xe9dfc7), weight::small);
    strokeInk(cr, [](cairo_t* k) { cairo_move_to(k, 16, -4); cairo_curve_to(k, 20, -6, 24, -5, 27, -2); }, 1.4);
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
      const double x = -36 + i * 11, size = 16 - std::abs(x + 6) * 0.22;
      const P2 base = ctx.at("body", x, q.top - 4);
      paintShape(cr, [&](cairo_t* k) { polyPath(k, {{base.x - size * 0.55, base.y}, {base.x, base.y + size * 1.2}, {base.x + size * 0.55, base.y}}); },
                 i % 2 ? plate : plateDark, kLine);
    }
  });
  p->addPart("tail3", 9, [=](cairo_t* cr, const PartContext& ctx) {
    if (ctx.pose.get("roll") > 0) return;
    // The spikes at the tip.
    for (int i = 0; i < 2; ++i)
      for (double side : {-1.0, 1.0})
        paintShape(cr, [&](cairo_t* k) {
          const double x = tail[2] - 10 + i * 8;
          polyPath(k, {{x - 2.5, 0}, {x + 2.5, 0}, {x + 6, side * 14}});
        }, ink::claw, weight::small);
  });
  p->addPart("body", 10, [=](cairo_t* cr, const PartContext& ctx) mutable {
    const double roll = ctx.pose.get("roll");
    if (roll > 0) {
      // Curled into a ball, plates all round, spinning.
      const double r = 34;
      cairo_save(cr);
      cairo_translate(cr, 0, 0);
      cairo_rotate(cr, -roll * 2 * M_PI);
      for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10;
        paintShape(cr, [&](cairo_t* k) {
          polyPath(k, {{std::cos(a - 0.28) * r, std::sin(a - 0.28) * r}, {std::cos(a) * (r + 16), std::sin(a) * (r + 16)},
                       {std::cos(a + 0.28) * r, std::sin(a + 0.28) * r}});
        }, i % 2 ? plate : plateDark, kLine);
      }
      auto ball = [&](cairo_t* k) { ellipsePath(k, 0, 0, r, r); };
      paintShape(cr, ball, q.body, kLine);
      withClip(cr, ball, [&] {
        paintShape(cr, [&](cairo_t* k) { ellipsePath(k, 8, -8, r * 0.7, r * 0.6); }, q.belly, 0, 0.6);
        for (int i = 0; i < 3; ++i)
          strokeInk(cr, [&](cairo_t* k) { cairo_arc(k, 0, 0, r * (0.35 + i * 0.2), 0.3, 2.2); }, 2.0, q.mark);
      });
      cairo_restore(cr);
      // Speed lines behind the ball.
      for (int i = 0; i < 3; ++i)
        strokeInk(cr, [&](cairo_t* k) { cairo_move_to(k, -r - 8, -14 + i * 14); cairo_line_to(k, -r - 30 + i * 4, -14 + i * 14); }, 3.0,
                  ink::white, 0.8);
      return;
    }
    paintQuadBody(cr, ctx, q, 11, 12, tail, [&] {
      for (int i = 0; i < 6; ++i) {
        const P2 a = ctx.at("body", -30 + i * 11, q.top * 0.4);
        paintFlat(cr, [&](cairo_t* k) { ellipsePath(k, a.x, a.y, 3.5, 2.5); }, q.mark);
      }
    });
  });
  p->addPart("head", 15, [=](cairo_t* cr, const PartContext& ctx) {
    if (ctx.pose.get("roll") > 0) return;
    auto skull = [](cairo_t* k) { blobPath(k, {{-4, -6}, {-2, 6}, {10, 9}, {22, 4}, {24, -3}, {10, -6}}); };
    paintShape(cr, skull, q.body, kLine);
    strokeInk(cr, [](cairo_t* k) { cairo_move_to(k, 14, -3); cairo_line_to(k, 23, -2); }, 1.4);
    eye(cr, ctx, 10, 2.5, 3.2, q.body);
  });
  quadLegs(*p, q, false);
  return p;
}

// ---------------------------------------------------------------- flyers

struct WingLook {
  double arm, hand;  // wing bones
  double chord;      // depth of the membrane at the body
  Rgb body, membrane, head;
};

void drawWingHalf(cairo_t* cr, const PartContext& ctx, const std::string& side, const WingLook& w, bool isFar) {
  // The membrane is stretched from the shoulder along the arm and the long finger to the
  // wing tip, its trailing edge sagging in a curve back to the flank; it always trails
  // towards the tail, whichever way the wing is swung.
  const P2 o = ctx.at("root", 0, 0), back = ctx.at("root", -1, 0);
  const double t = (back.y - o.y) >= 0 ? 1.0 : -1.0;
  const std::string arm = "wing" + side + "U", hand = "wing" + side + "L";
  const P2 shoulder = ctx.at(arm, 0, -2 * t), wrist = ctx.at(arm, w.arm, -1.5 * t), tip = ctx.at(hand, w.hand, 0);
  const P2 flank = ctx.at("root", -14, 0);
  const P2 sag1 = ctx.at(hand, w.hand * 0.55, w.chord * 0.55 * t), sag2 = ctx.at(arm, w.arm * 0.35, w.chord * 0.9 * t);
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
    paintFlat(cr, [&](cairo_t* k) { ellipsePath(k, tip.x, tip.y, w.hand * 0.42, w.hand * 0.42); }, shadowOf(c), 0, 0.7);
    strokeInk(cr, [&](cairo_t* k) {
      for (double f : {0.35, 0.7}) {
        const P2 a = ctx.at(hand, w.hand * f, 0), b = ctx.at(arm, w.arm * (1 - f * 0.6), w.chord * 0.7 * t);
        cairo_move_to(k, a.x, a.y);
        cairo_line_to(k, b.x, b.y);
      }
    }, 1.2, shadowOf(c), 0.8);
  });
  strokeInk(cr, membrane, kLine);
  strokeInk(cr, [&](cairo_t* k) {
    cairo_move_to(k, shoulder.x, shoulder.y);
    cairo_line_to(k, wrist.x, wrist.y);
    cairo_line_to(k, tip.x, tip.y);
  }, 4.0, isFar ? farTone(w.body) : w.body);
  paintFlat(cr, [&](cairo_t* k) { ellipsePath(k, wrist.x, wrist.y, 3.2, 3.2); }, isFar ? farTone(w.body) : w.body, weight::detail);
}

std::shared_ptr<Puppet> buildFlyer(bool ptero) {
  auto p = std::make_shared<Puppet>();
  const WingLook w = ptero ? WingLook{38, 58, 50, hex(0x8a6a9a), hex(0xc98ab8), hex(0x8a6a9a)}
                           : WingLook{24, 36, 34, hex(0x4f9a8a), hex(0x8fd0b8), hex(0x4f9a8a)};
  p->addBone("root", "", 0, 0, 0);
  p->addBone("neck", "root", ptero ? 14 : 10, 4, 30);
  p->addBone("head", "neck", ptero ? 12 : 6, 0, -30);
  p->addBone("jaw", "head", 2, -2, 0);
  p->addBone("tail", "root", -14, 0, 185);
  for (const char* side : {"N", "F"}) {
    const std::string s = side;
    // Seen from the side the wings sweep back at rest; flapping swings them from above the
    // back to below the belly.
    p->addBone("wing" + s + "U", "root", 4, s == "N" ? 4 : 6, 180);
    p->addBone("wing" + s + "L", "wing" + s + "U", w.arm, 0, -10);
    p->addBone("leg" + s, "root", -8, -4, -110);
  }
  p->addPart("wingFU", 0, [=](cairo_t* cr, const PartContext& ctx) { drawWingHalf(cr, ctx, "F", w, true); }, true);
  p->addPart("legF", 1, [=](cairo_t* cr, const PartContext&) {
    paintShape(cr, [](cairo_t* k) { taperPath(k, {0, 0}, {14, 0}, 3, 2); }, farTone(w.body), weight::small);
  }, true);
  p->addPart("tail", 2, [=](cairo_t* cr, const PartContext&) {
    if (ptero) {
      paintShape(cr, [](cairo_t* k) { taperPath(k, {0, 0}, {10, 0}, 4, 1.5); }, w.body, weight::small);
    } else {
      // The Dimorphodon's long tail with a diamond vane.
      paintShape(cr, [](cairo_t* k) { taperPath(k, {0, 0}, {38, 0}, 3.5, 1.2); }, w.body, weight::small);
      paintShape(cr, [](cairo_t* k) { polyPath(k, {{34, 0}, {40, 6}, {48, 0}, {40, -6}}); }, hex(0xe8503f), weight::small);
    }
  });
  p->addPart("root", 10, [=](cairo_t* cr, const PartContext&) {
    auto body = [&](cairo_t* k) { blobPath(k, {{-16, 0}, {-6, 8}, {12, 8}, {20, 3}, {16, -6}, {-4, -8}}); };
    paintShape(cr, body, w.body, kLine);
    withClip(cr, body, [&] { paintShape(cr, [](cairo_t* k) { ellipsePath(k, 2, -8, 16, 7); }, hex(0xf0e2c8), 0, 0.6); });
    strokeInk(cr, body, kLine);
  });
  p->addPart("jaw", 12, [=](cairo_t* cr, const PartContext&) {
    if (ptero)
      paintShape(cr, [](cairo_t* k) { polyPath(k, {{-2, 1}, {40, -1}, {-2, -4}}); }, hex(0xf2c23a), kLine);
    else {
      paintShape(cr, [](cairo_t* k) { blobPath(k, {{-2, 1}, {16, 0}, {20, -4}, {12, -7}, {0, -6}}); }, hex(0xf2c23a), kLine);
    }
  });
  p->addPart("head", 13, [=](cairo_t* cr, const PartContext& ctx) {
    if (ptero) {
      // Long beak and the long crest pointing back.
      paintShape(cr, [](cairo_t* k) { polyPath(k, {{-4, 4}, {-30, 14}, {-26, 10}, {0, -1}}); }, hex(0xe8503f), kLine);
      paintShape(cr, [](cairo_t* k) { polyPath(k, {{-4, -2}, {-2, 6}, {8, 7}, {44, 1}, {6, -3}}); }, hex(0xf2c23a), kLine);
      paintShape(cr, [](cairo_t* k) { ellipsePath(k, 2, 2, 7, 6); }, w.head, kLine);
      eye(cr, ctx, 3, 3, 2.8, w.head);
    } else {
      // A big blunt head with a bright beak.
      paintShape(cr, [](cairo_t* k) { blobPath(k, {{-6, -2}, {-4, 10}, {8, 13}, {20, 6}, {20, -2}, {6, -6}}); }, w.head, kLine);
      paintShape(cr, [](cairo_t* k) { blobPath(k, {{10, 4}, {22, 4}, {24, -1}, {12, -2}}); }, hex(0xf2c23a), weight::small);
      eye(cr, ctx, 4, 5, 3.6, w.head);
    }
  });
  p->addPart("legN", 14, [=](cairo_t* cr, const PartContext&) {
    paintShape(cr, [](cairo_t* k) { taperPath(k, {0, 0}, {14, 0}, 3, 2); }, w.body, weight::small);
    for (int i = 0; i < 3; ++i)
      paintFlat(cr, [&](cairo_t* k) { polyPath(k, {{14, 0}, {19, -3.0 + i * 3}, {15, 1.0 + i}}); }, ink::claw, weight::detail);
  });
  p->addPart("wingNU", 16, [=](cairo_t* cr, const PartContext& ctx) { drawWingHalf(cr, ctx, "N", w, false); });
  return p;
}

}  // namespace

double sidekickHipHeight(Sidekick kind) {
  switch (kind) {
    case Sidekick::VELOCIRAPTOR: return kRaptorHip;
    case Sidekick::TRICERATOPS: return 40;
    case Sidekick::ANKYLOSAURUS: return 30;
    case Sidekick::STEGOSAURUS: return 40;
    default: return 0;
  }
}

std::shared_ptr<Puppet> buildSidekick(Sidekick kind) {
  switch (kind) {
    case Sidekick::VELOCIRAPTOR: return buildVelociraptor();
    case Sidekick::TRICERATOPS: return buildTriceratops();
    case Sidekick::PTERANODON: return buildFlyer(true);
    case Sidekick::ANKYLOSAURUS: return buildAnkylosaurus();
    case Sidekick::DIMORPHODON: return buildFlyer(false);
    case Sidekick::STEGOSAURUS: return buildStegosaurus();
  }
  return buildVelociraptor();
}

void drawEgg(cairo_t* cr, int w, int h, double tilt, double crack) {
  // The game anchors the egg at 30 % of its height: the base of the shell sits there.
  const double cx = w / 2.0, base = h * 0.7;
  cairo_save(cr);
  cairo_translate(cr, cx, base);
  cairo_rotate(cr, tilt);
  auto egg = [](cairo_t* k) { blobPath(k, {{0, 0}, {24, -8}, {30, -40}, {18, -72}, {0, -80}, {-18, -72}, {-30, -40}, {-24, -8}}, 1.0); };
  paintShape(cr, egg, hex(0xf3ecd9), weight::large);
  withClip(cr, egg, [&] {
    Dice d(3);
    for (int i = 0; i < 9; ++i)
      paintFlat(cr, [&](cairo_t* k) { ellipsePath(k, d.range(-24, 24), d.range(-74, -8), d.range(3, 6), d.range(2.5, 5)); }, hex(0x9ac46a), 0, 0.9);
  });
  strokeInk(cr, egg, weight::large);
  if (crack > 0) {
    strokeInk(cr, [&](cairo_t* k) {
      cairo_move_to(k, -22, -44);
      cairo_line_to(k, -12, -50);
      cairo_line_to(k, -6, -42);
      cairo_line_to(k, 4, -52);
      cairo_line_to(k, 10, -44);
      cairo_line_to(k, 20 * crack, -50);
    }, 2.0);
  }
  cairo_restore(cr);
}

}  // namespace artgen
