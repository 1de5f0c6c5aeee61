// Pickups and supply boxes: the diamond, the bag of money, the meat, the energy can, the two
// glows that turn behind them, the supply box and the explosive box. The diamond and the
// money are also written as loose pictures, which the mini game opens by file name.

#include <cmath>
#include <vector>

#include "artgen/Bake.h"
#include "artgen/Content.h"
#include "artgen/Draw.h"
#include "artgen/Glow.h"
#include "artgen/StrokeFont.h"
#include "artgen/VehicleParts.h"

namespace artgen {

namespace {

// Each frame below goes to this one sheet, so defineSheet and the addFrame calls have to share the
// name.
constexpr const char* kSheet = "items";

// Layered from back to front: the body, four tinted facets, the inner edges, then the outline
// again, because the facets share its corner points and are painted over it. Pale facets lie on
// the left and deep ones on the right, which puts the light at the left.
void drawDiamond(cairo_t* cr) {
  // A cut gem: crown facets on top, the pavilion narrowing to a point.
  const Rgb gem = hex(0x4fd3f0), deep = hex(0x1f7fc4), pale = hex(0xc9f4ff);
  // Points mirror about x = 28, half of the 56 wide frame: 3 pairs with 53, 14 with 42. The inner
  // corners typed out below do the same, 18 with 38 and 22 with 34, so a moved corner has to move
  // in the facets and in the ink lines too.
  const Pt l{3, 17}, r{53, 17}, tl{14, 5}, tr{42, 5}, bottom{28, 47};
  auto whole = [&](cairo_t* k) { polyPath(k, {l, tl, tr, r, bottom}); };
  paintShape(cr, whole, gem, 0, 1.0);
  paintFlat(
      cr,
      [&](cairo_t* k) {
        polyPath(k, {l, {18, 17}, bottom});
      },
      pale, 0, 0.8);
  paintFlat(
      cr,
      [&](cairo_t* k) {
        polyPath(k, {{38, 17}, r, bottom});
      },
      deep, 0, 0.9);
  paintFlat(
      cr,
      [&](cairo_t* k) {
        polyPath(k, {tl, {22, 5}, {18, 17}, l});
      },
      pale, 0, 0.7);
  paintFlat(
      cr,
      [&](cairo_t* k) {
        polyPath(k, {{34, 5}, tr, r, {38, 17}});
      },
      deep, 0, 0.6);
  strokeInk(
      cr,
      [&](cairo_t* k) {
        // Four separate lines: the girdle across, the two crown edges, and a V from the girdle
        // down to the point and back up.
        cairo_move_to(k, l.x, l.y);
        cairo_line_to(k, r.x, r.y);
        cairo_move_to(k, 18, 17);
        cairo_line_to(k, 22, 5);
        cairo_move_to(k, 38, 17);
        cairo_line_to(k, 34, 5);
        cairo_move_to(k, 18, 17);
        cairo_line_to(k, bottom.x, bottom.y);
        cairo_line_to(k, 38, 17);
      },
      weight::detail, hex(0x135a8a));
  strokeInk(cr, whole, weight::small);
  // Sparkle.
  paintFlat(
      cr, [](cairo_t* k) { starPath(k, 15, 11, 1.2, 5, 4, 0); }, ink::white);
}

// The neck ends at about y 15 and the sack begins at about 16. The tie is painted after both and
// spans y 13 to 19, so it hides the join.
void drawMoney(cairo_t* cr) {
  // A tied sack with a dollar sign.
  auto bag = [](cairo_t* k) {
    blobPath(k, {{27, 16}, {44, 26}, {49, 44}, {40, 55}, {14, 55}, {5, 44}, {10, 26}}, 0.9);
  };
  paintShape(cr, bag, hex(0x7fae4a), weight::small);
  paintShape(
      cr,
      [](cairo_t* k) {
        blobPath(k, {{18, 4}, {27, 9}, {36, 4}, {34, 15}, {20, 15}});
      },
      hex(0x7fae4a), weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 17, 13, 20, 6, 3); }, hex(0xc9a045), weight::small);
  Lettering l;
  l.height = 17;
  l.outline = 0;
  l.weight = 0.2;
  l.fill = hex(0xf7f2c2);
  // The stroke font has no "$": an S with a bar through it.
  drawTextCentred(cr, "S", 27, 47, l);
  strokeInk(
      cr,
      [](cairo_t* k) {
        // The letter is 17 high with its baseline at 47, so it spans y 30 to 47. The bar runs from
        // 27 to 50 and sticks out 3 at each end.
        cairo_move_to(k, 27, 27);
        cairo_line_to(k, 27, 50);
      },
      2.4, hex(0xf7f2c2));
  paintFlat(
      cr, [](cairo_t* k) { starPath(k, 41, 31, 1, 4, 4, 0); }, ink::white);
}

// Bone first, roast after: the shaft ends at x 30, inside the roast that starts near 24, so its
// right end is covered. The two knobs overlap the shaft's left end in the same way.
void drawMeat(cairo_t* cr) {
  // A drumstick: the bone sticking out on the left, the roast on the right.
  paintShape(
      cr,
      [](cairo_t* k) {
        taperPath(k, {10, 38}, {30, 28}, 3.5, 4.5);
      },
      ink::claw, weight::small);
  paintShape(
      cr, [](cairo_t* k) { ellipsePath(k, 8, 35, 5, 5); }, ink::claw, weight::small);
  paintShape(
      cr, [](cairo_t* k) { ellipsePath(k, 12, 42, 5, 5); }, ink::claw, weight::small);
  // One path serves as fill, clip and outline, so a change to the shape keeps the three in step.
  auto roast = [](cairo_t* k) {
    blobPath(k, {{24, 28}, {32, 12}, {50, 6}, {61, 16}, {58, 34}, {42, 44}, {28, 40}}, 0.9);
  };
  paintShape(cr, roast, hex(0xb0552a), weight::small);
  withClip(cr, roast, [&] {
    paintFlat(
        cr, [](cairo_t* k) { ellipsePath(k, 42, 16, 12, 6); }, hex(0xd9864a), 0, 0.9);
    strokeInk(
        cr,
        [](cairo_t* k) {
          cairo_move_to(k, 36, 30);
          cairo_curve_to(k, 42, 28, 48, 30, 52, 26);
        },
        1.4, hex(0x7a3418));
  });
  // Inked a second time because the highlight inside the clip can cover the inner half of the
  // first outline.
  strokeInk(cr, roast, weight::small);
  paintFlat(
      cr, [](cairo_t* k) { ellipsePath(k, 40, 13, 4, 2); }, ink::white, 0, 0.7);
}

void drawEnergyCan(cairo_t* cr) {
  auto can = [](cairo_t* k) { roundRectPath(k, 5, 6, 28, 50, 5); };
  paintShape(cr, can, hex(0x3b5fd8), weight::small);
  // The metal bands are plain rectangles from x 0 to 40, wider than the can at 5 to 33. The clip
  // trims them to its rounded corners, and the pale streak fills the height between them, y 12 to
  // 50.
  withClip(cr, can, [&] {
    paintFlat(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 6, 40, 6); }, hex(0xc9ced6));
    paintFlat(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 50, 40, 6); }, hex(0xc9ced6));
    paintFlat(
        cr, [](cairo_t* k) { cairo_rectangle(k, 8, 12, 5, 38); }, ink::white, 0, 0.35);
  });
  strokeInk(cr, can, weight::small);
  // The lid spans y 2 to 7 and the can starts at 6, so it has to be painted after the can to
  // overlap its top edge.
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 12, 2, 14, 5, 2); }, hex(0xc9ced6), weight::detail);
  // The lightning bolt.
  paintShape(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{22, 15}, {12, 33}, {19, 33}, {15, 47}, {27, 27}, {20, 27}, {25, 15}});
      },
      hex(0xf6e23a), weight::small);
}

// `size` has to equal the frame's width and height, since half of it is both the centre and the
// reach of the rays. At 140 the ray corners lie on a circle of radius 70, which just fits the
// frame.
void drawGlowHard(cairo_t* cr, int size) {
  const double c = size / 2.0;
  for (int i = 0; i < 12; ++i) {
    // Twelve rays 30 degrees apart, each 0.22 radians or about 13 degrees wide, leave gaps wider
    // than the rays.
    const double a = i * M_PI / 6;
    paintFlat(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, c, c);
          cairo_line_to(k, c + std::cos(a - 0.11) * c, c + std::sin(a - 0.11) * c);
          cairo_line_to(k, c + std::cos(a + 0.11) * c, c + std::sin(a + 0.11) * c);
          cairo_close_path(k);
        },
        hex(0xfff0a0), 0, 0.55);
  }
  // Painted after the rays so that it covers the middle, where the translucent wedges meet.
  drawGlow(cr, c, c, c * 0.55, ink::white, hex(0xffe060), 0.7);
}

// Here the glow comes first and fills the frame, with the rays laid faintly over it. They stop at
// 0.9 of the radius, 54 of 60 for a size of 120.
void drawGlowSoft(cairo_t* cr, int size) {
  const double c = size / 2.0;
  drawGlow(cr, c, c, c, hex(0xfffbe0), hex(0xffc84a), 0.8);
  for (int i = 0; i < 6; ++i) {
    // Six rays 60 degrees apart, turned about 15 degrees. Each is 0.5 radians wide, about 29
    // degrees, so rays and gaps are nearly equal.
    const double a = i * M_PI / 3 + 0.26;
    paintFlat(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, c, c);
          cairo_line_to(k, c + std::cos(a - 0.25) * c * 0.9, c + std::sin(a - 0.25) * c * 0.9);
          cairo_line_to(k, c + std::cos(a + 0.25) * c * 0.9, c + std::sin(a + 0.25) * c * 0.9);
          cairo_close_path(k);
        },
        hex(0xfff6c8), 0, 0.25);
  }
}

// Both boxes share the body, seams, frame and corner plates. `tnt` picks the colours and swaps the
// diagonal brace and question mark for warning stripes and lettering.
void drawCrate(cairo_t* cr, bool tnt) {
  const Rgb wood = tnt ? hex(0xc8352f) : hex(0xc98a45), plank = tnt ? hex(0x9b2a24) : hex(0x9a6330);
  auto box = [](cairo_t* k) { roundRectPath(k, 6, 6, 88, 88, 6); };
  paintShape(cr, box, wood, weight::large);
  withClip(cr, box, [&] {
    // Seams at y 28, 50 and 72 cut the 88 high box into four boards of 22.
    for (int i = 1; i < 4; ++i)
      strokeInk(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, 6, 6 + i * 22);
            cairo_line_to(k, 94, 6 + i * 22);
          },
          1.5, plank);
    if (tnt) {
      // Slanted stripes 8 wide, one every 16, shifted 12 to the right over the height of the band.
      // The loop runs past both sides of the box and the clip trims the excess. The 16.0 matters:
      // an int product inside the braces would be a narrowing conversion, which C++ rejects.
      for (int i = -4; i < 8; ++i)
        paintFlat(
            cr,
            [&](cairo_t* k) {
              polyPath(k, {{i * 16.0, 6}, {i * 16.0 + 8, 6}, {i * 16.0 + 20, 20}, {i * 16.0 + 12, 20}});
            },
            hex(0xf6cf2e));
      for (int i = -4; i < 8; ++i)
        paintFlat(
            cr,
            [&](cairo_t* k) {
              polyPath(k, {{i * 16.0, 80}, {i * 16.0 + 8, 80}, {i * 16.0 + 20, 94}, {i * 16.0 + 12, 94}});
            },
            hex(0xf6cf2e));
    }
  });
  // Frame boards and corner plates.
  strokeInk(
      cr, [](cairo_t* k) { roundRectPath(k, 13, 13, 74, 74, 3); }, 5.0, plank);
  // The brace runs from 16 to 84 and is drawn before the corner plates, which cover 5 to 19 and 81
  // to 95 and so hide its ends.
  if (!tnt)
    strokeInk(
        cr,
        [](cairo_t* k) {
          cairo_move_to(k, 16, 16);
          cairo_line_to(k, 84, 84);
        },
        6.0, plank);
  for (const Pt& p : std::vector<Pt>{{12, 12}, {88, 12}, {12, 88}, {88, 88}}) {
    paintShape(
        cr, [&](cairo_t* k) { roundRectPath(k, p.x - 7, p.y - 7, 14, 14, 2); }, paint::metal, weight::detail);
    drawBolt(cr, p.x, p.y, 2);
  }
  // The plates reach 1 unit beyond the box edge at 6 and cover the outline there, so it is inked
  // again on top.
  strokeInk(cr, box, weight::large);
  Lettering l;
  l.height = tnt ? 22 : 30;
  l.outline = 3;
  l.weight = 0.27;
  l.fill = tnt ? ink::white : hex(0xf6e23a);
  if (tnt) {
    // Capitals 22 high on a baseline of 61 span y 39 to 61, centred on the middle of the box.
    drawTextCentred(cr, "TNT", 50, 61, l);
  } else {
    // A question mark: the stroke font has none, so it is drawn here.
    strokeInk(
        cr,
        [](cairo_t* k) {
          cairo_move_to(k, 40, 38);
          cairo_curve_to(k, 40, 26, 60, 26, 60, 38);
          cairo_curve_to(k, 60, 46, 50, 46, 50, 56);
        },
        13, ink::outline);
    // A dark dot of 7.5 under a yellow one of 4.5 leaves a rim of 3, the same as the hook gets
    // from its widths, (13 - 7) / 2. Change the two pairs together.
    paintFlat(
        cr, [](cairo_t* k) { ellipsePath(k, 50, 68, 7.5, 7.5); }, ink::outline);
    strokeInk(
        cr,
        [](cairo_t* k) {
          cairo_move_to(k, 40, 38);
          cairo_curve_to(k, 40, 26, 60, 26, 60, 38);
          cairo_curve_to(k, 60, 46, 50, 46, 50, 56);
        },
        7, hex(0xf6e23a));
    paintFlat(
        cr, [](cairo_t* k) { ellipsePath(k, 50, 68, 4.5, 4.5); }, hex(0xf6e23a));
  }
}

}  // namespace

// The sizes given here are the canvases the drawing functions were laid out for with fixed
// coordinates, so a new size needs new coordinates as well. The diamond and the money are
// registered twice, as frame and as loose picture, with equal sizes.
void addPickups(Bake& bake) {
  bake.defineSheet(kSheet, false);
  bake.addFrame(kSheet, "item_diamond.png", 56, 52, [](cairo_t* cr) { drawDiamond(cr); });
  bake.addPicture("item_diamond.png", 56, 52, [](cairo_t* cr) { drawDiamond(cr); });
  bake.addFrame(kSheet, "item_money.png", 54, 60, [](cairo_t* cr) { drawMoney(cr); });
  bake.addPicture("item_money.png", 54, 60, [](cairo_t* cr) { drawMoney(cr); });
  bake.addFrame(kSheet, "item_meat.png", 66, 52, [](cairo_t* cr) { drawMeat(cr); });
  bake.addFrame(kSheet, "item_energy_can.png", 38, 60, [](cairo_t* cr) { drawEnergyCan(cr); });
  // The number passed to the drawing has to match the frame size, or the glow sits off centre.
  bake.addFrame(kSheet, "effect_item_glow_hard.png", 140, 140, [](cairo_t* cr) { drawGlowHard(cr, 140); });
  bake.addFrame(kSheet, "effect_item_glow_soft.png", 120, 120, [](cairo_t* cr) { drawGlowSoft(cr, 120); });
  bake.addFrame(kSheet, "box_item.png", 100, 100, [](cairo_t* cr) { drawCrate(cr, false); });
  bake.addFrame(kSheet, "box_tnt.png", 100, 100, [](cairo_t* cr) { drawCrate(cr, true); });
}

}  // namespace artgen
