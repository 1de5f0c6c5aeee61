// The street and what stands on it: the mini game's street tiles and wall brick, the street
// strip and the decoration the level files place (trees, lamps, benches, hydrants, bins,
// a bus stop, traffic lights, bushes, post boxes). Everything stands on the bottom edge of
// its picture, lit from the upper left.

#include <cmath>
#include <string>
#include <vector>

#include "artgen/Bake.h"
#include "artgen/Content.h"
#include "artgen/Draw.h"
#include "artgen/StrokeFont.h"
#include "artgen/VehicleParts.h"

namespace artgen {

namespace {

// Shared by addMapProps for defining the sheet and for adding each picture to it.
constexpr const char* kSheet = "map";

// ---------------------------------------------------------------- the street

// A stretch of street `w` wide: the far pavement on top (where walls and people stand),
// the kerb, the road with its lane marks, the near kerb. Seamless left to right.
void drawStreet(cairo_t* cr, int w, int h, int variant, double pavement) {
  // Lower edge of the far kerb and so the top of the road. With pavement 22 and h 160 the road
  // runs from y 30 to y 150, where the near kerb starts.
  const double kerb = pavement + 8;
  // Pavement slabs.
  paintShape(
      cr, [&](cairo_t* k) { cairo_rectangle(k, -4, 0, w + 8, pavement + 2); }, paint::pavement, 0, 0.4);
  // The step is an eighth of 298, so a tile holds eight joints and the ninth would fall on x 298,
  // where the next tile draws its first. Both 37.25 and its multiples here are exact in a double,
  // so the loop ends cleanly at the tile's edge.
  strokeInk(
      cr,
      [&](cairo_t* k) {
        for (double x = 0; x < w; x += 37.25) {
          cairo_move_to(k, x, 2);
          cairo_line_to(k, x - 6, pavement);
        }
      },
      1.2, shadowOf(paint::pavement), 0.7);
  // Kerb stones.
  paintShape(
      cr, [&](cairo_t* k) { cairo_rectangle(k, -4, pavement, w + 8, 8); }, paint::kerb, 0, 0.5);
  // Like the rectangles, the line runs 4 past both sides, which keeps its ends out of the picture;
  // inside, they would show as a seam between tiles.
  strokeInk(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, -4, pavement);
        cairo_line_to(k, w + 4, pavement);
      },
      weight::small);
  // Road.
  auto road = [&](cairo_t* k) { cairo_rectangle(k, -4, kerb, w + 8, h - kerb - 10); };
  paintShape(cr, road, paint::asphalt, 0, 0.3);
  // The clip holds the specks, marks and damage to the road, so shapes that cross its edge can't
  // spill onto the kerbs.
  withClip(cr, road, [&] {
    // Variants 0, 1 and 2 get the seeds 1, 8 and 15, so the specks don't lie alike on the three
    // tiles.
    Dice d(unsigned(variant) * 7 + 1);
    for (int i = 0; i < 30; ++i)
      paintFlat(
          cr,
          [&](cairo_t* k) {
            ellipsePath(k, d.range(0, w), d.range(kerb + 4, h - 14), d.range(1, 2.5), d.range(0.6, 1.4));
          },
          lightOf(paint::asphalt, 0.2), 0, 0.6);
    // Lane marks every 149 so that tiles of 298 repeat seamlessly.
    const double mid = (kerb + h - 10) / 2;
    // Marks are 80 long with gaps of 69. On a 298 tile they start at 20 and 169; the second ends
    // at 249, and the next tile's first starts at 318, again 69 further on. For h 160 and pavement
    // 22 their middle line is y 90.
    for (double x = 20; x < w; x += 149)
      paintShape(
          cr, [&](cairo_t* k) { roundRectPath(k, x, mid - 3, 80, 6, 2); }, hex(0xf3efe2), weight::detail,
          0.3);
    // Variant 0 has neither extra and stays a plain road. The extras sit at fractions of the width
    // but keep a fixed size: the cover is centred at x 208.6 on a 298 tile and at 417.2 on a 596
    // strip.
    if (variant == 1) {
      // A manhole cover.
      paintShape(
          cr, [&](cairo_t* k) { ellipsePath(k, w * 0.7, mid + 22, 26, 7); }, hex(0x5e5b66), weight::small,
          0.6);
      strokeInk(
          cr, [&](cairo_t* k) { ellipsePath(k, w * 0.7, mid + 22, 17, 4.5); }, 1.0, hex(0x3b3944));
    } else if (variant == 2) {
      // Cracks and a repaired patch.
      paintShape(
          cr,
          [&](cairo_t* k) {
            // The patch starts at least 8 below the middle line, while the lane marks reach just 3
            // below it, so the two don't touch.
            polyPath(k,
                     {{w * 0.25, mid + 10}, {w * 0.45, mid + 8}, {w * 0.47, mid + 30}, {w * 0.22, mid + 32}});
          },
          hex(0x42414c), weight::detail, 0.3);
      // The second move goes back to the bend at 0.74 of the width, so the crack forks there
      // instead of running on from its lower end.
      strokeInk(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, w * 0.7, kerb + 8);
            cairo_line_to(k, w * 0.74, kerb + 20);
            cairo_line_to(k, w * 0.72, kerb + 34);
            cairo_move_to(k, w * 0.74, kerb + 20);
            cairo_line_to(k, w * 0.8, kerb + 26);
          },
          1.4, hex(0x2e2d36));
    }
    // The shade of the kerb on the road.
    paintFlat(
        cr, [&](cairo_t* k) { cairo_rectangle(k, -4, kerb, w + 8, 5); }, hex(0x2e2d36), 0, 0.35);
  });
  // Near kerb at the bottom.
  paintShape(
      cr, [&](cairo_t* k) { cairo_rectangle(k, -4, h - 10, w + 8, 10); }, paint::kerb, 0, 0.5);
  // Drawn outside the road's clip, which ends at this height and would cut off half of the line.
  strokeInk(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, -4, h - 10);
        cairo_line_to(k, w + 4, h - 10);
      },
      weight::small);
}

// Works from back to front: a pale block that shows through as mortar, the bricks clipped to it,
// then the outline.
void drawBrick(cairo_t* cr) {
  // One wall block of the mini game, 100 × 50: two rows of bricks.
  auto block = [](cairo_t* k) { roundRectPath(k, 1.5, 1.5, 97, 47, 3); };
  paintShape(cr, block, hex(0xe3d8c4), weight::large);
  withClip(cr, block, [&] {
    const Rgb brick = hex(0xb5523b);
    for (int row = 0; row < 2; ++row)
      for (int col = -1; col < 3; ++col) {
        // The second row is shifted by half a brick. Its bricks start at -22, 28, 78 and 128, so
        // column -1 is needed to fill the left end; the clip trims what sticks out. Bricks of 45
        // by 20 leave joints 5 wide and 4 high.
        const double x = col * 50 + (row ? 25 : 0) + 3, y = row * 24 + 3;
        paintShape(
            cr, [&](cairo_t* k) { roundRectPath(k, x, y, 45, 20, 2.5); }, brick, weight::detail, 0.8);
      }
  });
  // The outline is inked again because the bricks cut off at the block's edge have painted over
  // the inner part of the first one.
  strokeInk(cr, block, weight::large);
}

// ---------------------------------------------------------------- decoration

void drawTree(cairo_t* cr, int w, int h, int kind) {
  // The width sets just the centre line; sideways offsets are fixed. Heights are mostly fractions
  // of h, so a taller picture stretches the tree without widening it.
  const double cx = w / 2.0;
  // The trunk comes first so that the crown covers its forked top, which reaches up to 0.28 of the
  // height.
  paintShape(
      cr,
      [&](cairo_t* k) {
        polyPath(k, {{cx - 7, double(h)},
                     {cx - 5, h * 0.45},
                     {cx - 14, h * 0.32},
                     {cx - 10, h * 0.3},
                     {cx, h * 0.4},
                     {cx + 9, h * 0.28},
                     {cx + 13, h * 0.31},
                     {cx + 5, h * 0.45},
                     {cx + 8, double(h)}});
      },
      paint::bark, weight::small);
  const Rgb leaf = kind == 0 ? paint::leaf : hex(0x3f8f5a);
  Dice d(unsigned(kind) + 11);
  // Kind 0 gets a broad, round crown. The other has a single puff at the top and pairs that spread
  // from 16 to 22 off centre further down, for a narrower, pointed one.
  std::vector<Pt> puffs = kind == 0
                              ? std::vector<Pt>{{cx - 28, h * 0.3},  {cx + 26, h * 0.28}, {cx - 8, h * 0.14},
                                                {cx + 14, h * 0.12}, {cx - 30, h * 0.14}, {cx + 2, h * 0.3}}
                              : std::vector<Pt>{{cx, h * 0.1},       {cx - 16, h * 0.24}, {cx + 16, h * 0.24},
                                                {cx - 22, h * 0.38}, {cx + 22, h * 0.38}, {cx, h * 0.34}};
  for (const Pt& p : puffs) {
    // The largest puffs must fit the picture: for kind 0 they reach 30 + 28 = 58 from the centre,
    // and tree_1 has 60 on each side; for kind 1 it is 22 + 22 = 44, and tree_2 has 45. Widening
    // these ranges means widening the pictures.
    const double r = kind == 0 ? d.range(22, 28) : d.range(18, 22);
    paintShape(
        cr, [&](cairo_t* k) { ellipsePath(k, p.x, p.y, r, r * 0.9); }, leaf, weight::small);
  }
  // The range leans to the left, from -30 to 20, to suit the light from the upper left.
  for (int i = 0; i < 6; ++i)
    paintFlat(
        cr, [&](cairo_t* k) { ellipsePath(k, cx + d.range(-30, 20), h * d.range(0.08, 0.3), 4, 3); },
        lightOf(leaf, 0.3), 0, 0.8);
  // Red dots for the round tree, drawn last so that they lie on top of the leaves and highlights.
  if (kind == 0)
    for (int i = 0; i < 4; ++i)
      paintFlat(
          cr, [&](cairo_t* k) { ellipsePath(k, cx + d.range(-30, 30), h * d.range(0.1, 0.35), 3.5, 3.5); },
          hex(0xe84a3a), weight::detail);
}

// Base and pole follow the height, while the arm and the lamp head stay at fixed spots near the
// top. The light reaches 38 to the right of the centre, so the picture must be at least 76 wide.
void drawStreetLamp(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0;
  paintShape(
      cr, [&](cairo_t* k) { roundRectPath(k, cx - 9, h - 12, 18, 12, 3); }, hex(0x3b4a5e), weight::small);
  // Runs from y 22 to h - 10, which is 2 into the base, so no gap shows between them.
  paintShape(
      cr, [&](cairo_t* k) { cairo_rectangle(k, cx - 3.5, 22, 7, h - 32); }, hex(0x3b4a5e), weight::small);
  paintShape(
      cr,
      [&](cairo_t* k) {
        // The path goes out along the upper edge of the arm, drops 5 at its tip and comes back
        // along the lower edge, which gives the arm its thickness.
        cairo_move_to(k, cx - 3, 26);
        cairo_curve_to(k, cx - 3, 8, cx + 14, 6, cx + 22, 12);
        cairo_line_to(k, cx + 22, 17);
        cairo_curve_to(k, cx + 14, 12, cx + 3, 14, cx + 3, 26);
        cairo_close_path(k);
      },
      hex(0x3b4a5e), weight::small);
  // The glow is painted before the lamp head so that the head stays solid in front of it; the bulb
  // follows after the head and sits on its lower edge.
  paintFlat(
      cr, [&](cairo_t* k) { ellipsePath(k, cx + 24, 22, 14, 10); }, hex(0xfff3b0), 0, 0.35);
  paintShape(
      cr,
      [&](cairo_t* k) {
        polyPath(k, {{cx + 14, 13}, {cx + 32, 13}, {cx + 28, 21}, {cx + 18, 21}});
      },
      hex(0x3b4a5e), weight::small);
  paintFlat(
      cr, [&](cairo_t* k) { ellipsePath(k, cx + 23, 21, 5, 2.5); }, hex(0xfff3b0), weight::detail);
}

// Takes no size: the coordinates are made for the 82 by 44 picture. The legs go first so that the
// seat covers their tops.
void drawBench(cairo_t* cr) {
  for (double x : {10.0, 66.0})
    paintShape(
        cr, [&](cairo_t* k) { roundRectPath(k, x, 20, 6, 22, 2); }, hex(0x3b4a5e), weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 2, 18, 78, 7, 2); }, hex(0xb0753f), weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 4, 2, 74, 6, 2); }, hex(0xb0753f), weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 4, 10, 74, 6, 2); }, hex(0xb0753f), weight::small);
  // The uprights stand over the middles of the legs, 10 + 3 and 66 + 3. They run from the lower
  // edge of the top slat at y 8 to just inside the seat at y 18, and cross the middle slat because
  // they are drawn after it.
  strokeInk(
      cr,
      [](cairo_t* k) {
        cairo_move_to(k, 13, 8);
        cairo_line_to(k, 13, 19);
        cairo_move_to(k, 69, 8);
        cairo_line_to(k, 69, 19);
      },
      3, hex(0x3b4a5e));
}

// Drawn at fixed coordinates between y 1 and y 44; the caller moves it down by 1 to stand on the
// bottom of its 45 high picture.
void drawHydrant(cairo_t* cr) {
  const Rgb red = hex(0xd8433a);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 4, 38, 24, 6, 2); }, shadowOf(hex(0xd8433a)), weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 8, 12, 16, 28, 4); }, red, weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 2, 20, 28, 7, 3); }, red, weight::small);
  paintShape(
      cr,
      [](cairo_t* k) {
        cairo_new_sub_path(k);
        // Cairo's angles grow from the x axis towards y, which points down here, so going from π
        // to 2π passes over the top and closing the path gives a dome. The new sub-path keeps a
        // line from being drawn to the start of the arc.
        cairo_arc(k, 16, 13, 9, M_PI, 2 * M_PI);
        cairo_close_path(k);
      },
      red, weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 13, 1, 6, 5, 1.5); }, paint::metal, weight::detail);
  // At the mid-height of the cross bar, which spans y 20 to 27.
  drawBolt(cr, 16, 23.5, 2);
}

void drawBin(cairo_t* cr) {
  paintShape(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{5, 10}, {31, 10}, {28, 46}, {8, 46}});
      },
      hex(0x4f8a5a), weight::small);
  strokeInk(
      cr,
      [](cairo_t* k) {
        for (int i = 0; i < 3; ++i) {
          // The ribs stand 6 apart at the top and 5.6 at the bottom, so they draw together as the
          // bin narrows downwards.
          cairo_move_to(k, 12 + i * 6, 15);
          cairo_line_to(k, 12 + i * 5.6, 42);
        }
      },
      1.3, hex(0x2f5a3a));
  // The lid comes after the body and overlaps it by 2, which hides the body's upper edge.
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 2, 5, 32, 7, 3); }, hex(0x3f7a4a), weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 13, 1, 10, 5, 2); }, hex(0x3f7a4a), weight::detail);
}

// Only heights follow the picture. Positions across are fixed and the sign's disc reaches x 123,
// so a narrower picture than the 126 used would soon cut it.
void drawBusStop(cairo_t* cr, int w, int h) {
  // Shelter: roof, glass back wall, the sign on a pole.
  paintShape(
      cr, [&](cairo_t* k) { cairo_rectangle(k, 8, 16, 5, h - 16); }, paint::gunmetal, weight::small);
  paintShape(
      cr, [&](cairo_t* k) { cairo_rectangle(k, 92, 16, 5, h - 16); }, paint::gunmetal, weight::small);
  // For h 130 the glass ends at y 104 and the seat starts at 100, so the seat, drawn later, covers
  // the lower edge of the glass.
  drawGlass(cr, [&](cairo_t* k) { cairo_rectangle(k, 13, 24, 79, h - 50); });
  paintShape(
      cr, [&](cairo_t* k) { roundRectPath(k, 2, 8, 100, 10, 3); }, hex(0x2f7f6f), weight::small);
  paintShape(
      cr, [&](cairo_t* k) { roundRectPath(k, 20, h - 30, 64, 6, 2); }, hex(0xb0753f), weight::small);
  paintShape(
      cr, [&](cairo_t* k) { cairo_rectangle(k, 110, 20, 4, h - 20); }, paint::gunmetal, weight::small);
  // The disc hides the top of its pole, which starts at y 20, inside the disc's span from 5 to 27.
  paintShape(
      cr, [&](cairo_t* k) { ellipsePath(k, 112, 16, 11, 11); }, hex(0xf3f4f7), weight::small);
  Lettering l;
  l.height = 8;
  l.outline = 0;
  l.weight = 0.3;
  l.fill = hex(0x2f7f6f);
  drawTextCentred(cr, "BUS", 112, 20, l);
  (void)w;
}

void drawTrafficLight(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0;
  paintShape(
      cr, [&](cairo_t* k) { cairo_rectangle(k, cx - 3, 50, 6, h - 50); }, hex(0x3b4a5e), weight::small);
  // The housing covers the top of the pole, which starts at y 50 while the housing ends at 58. The
  // lamps are 17 apart, with the middle one at the housing's centre, y 30.
  paintShape(
      cr, [&](cairo_t* k) { roundRectPath(k, cx - 12, 2, 24, 56, 6); }, hex(0x2b2f36), weight::small);
  const Rgb off = hex(0x45454c);
  paintShape(
      cr, [&](cairo_t* k) { ellipsePath(k, cx, 13, 6.5, 6.5); }, hex(0xff3b3b), weight::detail);
  paintShape(
      cr, [&](cairo_t* k) { ellipsePath(k, cx, 30, 6.5, 6.5); }, off, weight::detail);
  paintShape(
      cr, [&](cairo_t* k) { ellipsePath(k, cx, 47, 6.5, 6.5); }, off, weight::detail);
  // Wider than the lamp, 12 against 6.5, and drawn last, so the red light spills over the housing
  // around it.
  paintFlat(
      cr, [&](cairo_t* k) { ellipsePath(k, cx, 13, 12, 12); }, hex(0xff3b3b), 0, 0.2);
}

// The last two puffs sit lower and are drawn over the first three, which gives a front and a back
// row. Together they span x 2 to 78 and reach down to y 47, which fills the 80 by 48 picture.
void drawBush(cairo_t* cr) {
  for (const Pt& p : std::vector<Pt>{{18, 30}, {40, 22}, {62, 30}, {30, 34}, {52, 34}})
    paintShape(
        cr, [&](cairo_t* k) { ellipsePath(k, p.x, p.y, 16, 13); }, hex(0x4f9a3a), weight::small);
  for (const Pt& p : std::vector<Pt>{{30, 22}, {48, 18}, {60, 26}})
    paintFlat(
        cr, [&](cairo_t* k) { ellipsePath(k, p.x, p.y, 4, 3); }, lightOf(hex(0x4f9a3a), 0.3));
}

// The foot goes first and runs 2 up behind the box, which ends at y 42.
void drawPostBox(cairo_t* cr) {
  paintShape(
      cr, [](cairo_t* k) { cairo_rectangle(k, 12, 40, 8, 20); }, hex(0x2b2f36), weight::small);
  paintShape(
      cr,
      [](cairo_t* k) {
        cairo_move_to(k, 2, 42);
        cairo_line_to(k, 2, 12);
        // Both control points lie at y 2, but the curve doesn't reach them: its highest point is
        // (12 + 6 + 6 + 12) / 8 = 4.5.
        cairo_curve_to(k, 2, 2, 30, 2, 30, 12);
        cairo_line_to(k, 30, 42);
        cairo_close_path(k);
      },
      paint::policeBlue, weight::small);
  paintFlat(
      cr, [](cairo_t* k) { roundRectPath(k, 8, 16, 16, 4, 1.5); }, hex(0x1d3770), weight::detail);
}

}  // namespace

// Defines the sheet, then hands over each picture as a name, a size and a function that draws it.
// Where the drawing function takes a size, it is given a second time inside the lambda and must
// match the first, or the art won't fit its picture.
void addMapProps(Bake& bake) {
  bake.defineSheet(kSheet, false);
  // The mini game lays its tiles 298 apart at y 140 (centred) and runs on y 180: the road's
  // far lane. Walls stand on the far pavement from y 210.
  for (int v = 0; v < 3; ++v)
    bake.addFrame(kSheet, "ground_000" + std::to_string(v + 1) + ".png", 298, 160,
                  [v](cairo_t* cr) { drawStreet(cr, 298, 160, v, 22); });
  // Anchored at a corner, unlike the props below, which are anchored at the middle of the edge
  // they stand on.
  bake.addFrame(kSheet, "brick.png", 100, 50, 0.0, 0.0, [](cairo_t* cr) { drawBrick(cr); });
  // The levels' street strip: 596 wide so that it tiles like the mini game's.
  bake.addFrame(kSheet, "street.png", 596, 150, 0.5, 1.0,
                [](cairo_t* cr) { drawStreet(cr, 596, 150, 0, 24); });
  // The same strip with the manhole cover of variant 1. Being two tiles of 298 wide, it holds 16
  // slab joints and four lane marks, the last starting at x 467.
  bake.addFrame(kSheet, "street_2.png", 596, 150, 0.5, 1.0,
                [](cairo_t* cr) { drawStreet(cr, 596, 150, 1, 24); });

  bake.addFrame(kSheet, "tree_1.png", 120, 190, 0.5, 0.0, [](cairo_t* cr) { drawTree(cr, 120, 190, 0); });
  bake.addFrame(kSheet, "tree_2.png", 90, 200, 0.5, 0.0, [](cairo_t* cr) { drawTree(cr, 90, 200, 1); });
  bake.addFrame(kSheet, "lamp.png", 90, 170, 0.5, 0.0, [](cairo_t* cr) { drawStreetLamp(cr, 90, 170); });
  bake.addFrame(kSheet, "bench.png", 82, 44, 0.5, 0.0, [](cairo_t* cr) { drawBench(cr); });
  // The shift puts the hydrant's foot, which ends at y 44, on the bottom edge and leaves room for
  // the outline of its cap, which starts at y 1.
  bake.addFrame(kSheet, "hydrant.png", 32, 45, 0.5, 0.0, [](cairo_t* cr) {
    cairo_translate(cr, 0, 1);
    drawHydrant(cr);
  });
  bake.addFrame(kSheet, "bin.png", 36, 49, 0.5, 0.0, [](cairo_t* cr) {
    cairo_translate(cr, 0, 1);
    drawBin(cr);
  });
  bake.addFrame(kSheet, "bus_stop.png", 126, 130, 0.5, 0.0, [](cairo_t* cr) { drawBusStop(cr, 126, 130); });
  bake.addFrame(kSheet, "traffic_light.png", 40, 150, 0.5, 0.0,
                [](cairo_t* cr) { drawTrafficLight(cr, 40, 150); });
  bake.addFrame(kSheet, "bush.png", 80, 48, 0.5, 0.0, [](cairo_t* cr) { drawBush(cr); });
  bake.addFrame(kSheet, "postbox.png", 32, 60, 0.5, 0.0, [](cairo_t* cr) { drawPostBox(cr); });
}

}  // namespace artgen
