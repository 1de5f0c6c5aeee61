/*
 * Assembles a jointed human figure as a Puppet and holds the cairo drawing code for its body
 * parts. buildHuman lays out the bones, then attaches lambdas that call the draw functions. Each
 * lambda carries its own copy of the look, which fixes clothes, hair and weapon, while PartContext
 * supplies the pose values, such as blink, recoil and blast. The lengths in body shape both
 * skeleton and drawings, and muzzleOf repeats the barrel ends from drawWeapon, so these must
 * change together.
 */
#include "artgen/HumanRig.h"

#include <cmath>
#include <vector>

#include "artgen/Draw.h"

namespace artgen {

namespace {

constexpr double kLine = weight::small;

// Darkens first and tints second, so far limbs recede behind the near ones. For white, red falls
// to 0.8, then moves 15% towards the violet's 0.227 and ends at about 0.71.
Rgb far(Rgb c, bool isFar) { return isFar ? mix(darker(c, 0.8), hex(0x3a2f5c), 0.15) : c; }

// Parts are drawn in their bone's space; the torso and head turn it back upright first, so
// their drawings read with x forward and y up.
void upright(cairo_t* cr) { cairo_rotate(cr, -M_PI / 2); }

// ---------------------------------------------------------------- limbs

void drawLegUpper(cairo_t* cr, const HumanLook& L, bool isFar) {
  // A skirt leaves the legs bare. drawLegLower makes the same choice, so a change here must be
  // repeated there or the leg changes colour at the knee.
  const Rgb c = far(L.skirt ? L.skin : L.trousers, isFar);
  paintShape(
      cr,
      [&](cairo_t* k) {
        taperPath(k, {0, 0}, {body::thigh, 0}, 4.4, 3.6);
      },
      c, kLine);
}

void drawLegLower(cairo_t* cr, const PartContext& ctx, const HumanLook& L, bool isFar,
                  const std::string& self) {
  const Rgb c = far(L.skirt ? L.skin : L.trousers, isFar);
  paintShape(
      cr,
      [&](cairo_t* k) {
        taperPath(k, {0, 0}, {body::shin, 0}, 3.6, 3.0);
      },
      c, kLine);
  // The shoe points along the ground whatever the knee does.
  const double ground = ctx.axisOf("root");
  (void)self;
  cairo_save(cr);
  // Moving to the ankle before rotating makes the shoe pivot there; in the reverse order the
  // shin's length would be measured along the ground and the shoe would leave the leg.
  cairo_translate(cr, body::shin, 0);
  cairo_rotate(cr, ground);
  paintShape(
      cr,
      [&](cairo_t* k) {
        blobPath(k, {{-3.5, 2.5}, {3.5, 2.8}, {7.5, 0.8}, {7.5, -1.8}, {-3.5, -2.2}});
      },
      far(L.shoes, isFar), kLine);
  cairo_restore(cr);
}

void drawArmUpper(cairo_t* cr, const HumanLook& L, bool isFar) {
  const Rgb sleeve = L.hasJacket ? L.jacket : L.shirt;
  paintShape(
      cr,
      [&](cairo_t* k) {
        taperPath(k, {0, 0}, {body::upperArm, 0}, 3.4, 2.9);
      },
      far(sleeve, isFar), kLine);
}

void drawArmLower(cairo_t* cr, const HumanLook& L, bool isFar) {
  const Rgb sleeve = L.hasJacket ? L.jacket : L.shirt;
  // Short sleeves bare only the forearm: drawArmUpper has no such test and keeps the sleeve
  // colour. A jacket counts as the sleeve before the shirt, so longSleeves false also shortens the
  // jacket.
  const Rgb c = L.longSleeves ? sleeve : L.skin;
  paintShape(
      cr,
      [&](cairo_t* k) {
        taperPath(k, {0, 0}, {body::forearm - 1, 0}, 2.9, 2.6);
      },
      far(c, isFar), kLine);
  paintShape(
      cr, [&](cairo_t* k) { ellipsePath(k, body::forearm + 0.5, 0, 3.1, 3.1); }, far(L.skin, isFar), kLine);
}

// ---------------------------------------------------------------- weapons (hand space)

void drawWeapon(cairo_t* cr, const PartContext& ctx, Weapon w) {
  // A value of 1 pushes the whole weapon back 2 units along the forearm, and the bazooka's flames
  // with it. muzzleOf does not include this shift.
  const double recoil = ctx.pose.get("recoil");
  cairo_save(cr);
  cairo_translate(cr, -2.0 * recoil, 0);
  switch (w) {
    case Weapon::NONE: break;
    case Weapon::PISTOL:
      paintShape(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{-2, -3}, {1, -3}, {2, 1.5}, {10, 1.5}, {10, 5}, {-2.5, 5}});
          },
          paint::gunmetal, kLine);
      break;
    case Weapon::REVOLVER:
      paintShape(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{-2.5, -4}, {1, -4}, {2, 1.5}, {14, 2}, {14, 5}, {-3, 5.5}});
          },
          hex(0x9aa1ab), kLine);
      paintShape(
          cr, [](cairo_t* k) { ellipsePath(k, 3.5, 3.3, 3, 2.6); }, hex(0x6e747e), weight::detail);
      paintFlat(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{-2.5, -4}, {1, -4}, {0.6, 1}, {-2, 1}});
          },
          hex(0x7a4a26), weight::detail);
      break;
    case Weapon::RIFLE:
      // Stock, body, magazine and barrel.
      paintShape(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{-15, -2.5}, {-4, 0}, {-4, 5}, {-15, 4}});
          },
          hex(0x5a4328), kLine);
      paintShape(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{-5, 0}, {12, 0.5}, {12, 5.2}, {-5, 5.2}});
          },
          hex(0x3c4238), kLine);
      paintShape(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{3, 0.5}, {7, 0.5}, {6, -6}, {3.5, -6}});
          },
          hex(0x2b302a), weight::detail);
      // The barrel runs from x 11 to 30, starting inside the body's end at 12 so that no gap
      // shows. Its mid-height is 1.8 + 1.3 = 3.1, the y that muzzleOf gives for the rifle.
      paintShape(
          cr, [](cairo_t* k) { cairo_rectangle(k, 11, 1.8, 19, 2.6); }, hex(0x2b302a), kLine);
      paintFlat(
          cr, [](cairo_t* k) { cairo_rectangle(k, 27, 4.4, 1.6, 2.2); }, hex(0x2b302a), weight::detail);
      break;
    case Weapon::BAZOOKA: {
      const double blast = ctx.pose.get("blast");
      // The ellipse sizes below have constant parts, so without this test a small puff would stay
      // visible at blast 0.
      if (blast > 0.01) {
        // Flame and smoke out of the back of the tube.
        paintFlat(
            cr, [&](cairo_t* k) { ellipsePath(k, -30 - 8 * blast, 5, 9 * blast + 2, 6 * blast + 1); },
            hex(0xd8d2c8), 0, 0.85);
        // Smoke, flame and hot core are stacked in that order, the largest and furthest back
        // first. At blast 1 they are centred at x -38, -32 and -28 with half-widths 11, 7 and 4;
        // the tube painted afterwards covers their front ends.
        paintFlat(
            cr, [&](cairo_t* k) { ellipsePath(k, -29 - 3 * blast, 5, 6 * blast + 1, 4 * blast + 1); },
            paint::fire, 0, 0.95);
        paintFlat(
            cr, [&](cairo_t* k) { ellipsePath(k, -28, 5, 3 * blast + 1, 2.4 * blast + 0.5); },
            paint::fireHot);
      }
      paintShape(
          cr, [](cairo_t* k) { roundRectPath(k, -27, 0.5, 50, 9, 2.5); }, hex(0x58662c), kLine);
      paintFlat(
          cr, [](cairo_t* k) { cairo_rectangle(k, 10, 0.5, 4, 9); }, hex(0xe8c23a), weight::detail);
      paintShape(
          cr, [](cairo_t* k) { roundRectPath(k, 19, -0.5, 5, 11, 1.5); }, hex(0x3d4720), kLine);
      paintShape(
          cr, [](cairo_t* k) { roundRectPath(k, -31, -0.5, 5, 11, 1.5); }, hex(0x3d4720), kLine);
      paintShape(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{-2, 0.5}, {2, 0.5}, {1, -5}, {-1.5, -5}});
          },
          hex(0x2b302a), weight::detail);
      // Sight.
      paintFlat(
          cr, [](cairo_t* k) { cairo_rectangle(k, 2, 9.5, 5, 3); }, hex(0x2b302a), weight::detail);
      break;
    }
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------- torso

void drawTorso(cairo_t* cr, const HumanLook& L) {
  upright(cr);
  // Here w is half the torso's width: build 1.2 makes it 8.64. The tie, badge, star and buckle
  // keep fixed x positions whatever the build, so check them when using a narrow one.
  const double w = 7.2 * L.build, top = body::torso + 1;
  auto shirt = [&](cairo_t* k) {
    blobPath(k, {{-w, 1},
                 {-w - 0.6, top - 5},
                 {-w + 1.5, top},
                 {w - 1.5, top},
                 {w + 0.8, top - 5},
                 {w + 0.4, 1},
                 {0, -1}});
  };
  if (L.backpack) {
    paintShape(
        cr, [&](cairo_t* k) { roundRectPath(k, -w - 7, 3, 9, 15, 3); }, L.backpackColour, kLine);
  }
  if (L.skirt) {
    // A skirt flares below the hips.
    const Rgb c = L.hasJacket ? L.trousers : L.shirt;
    // With a jacket the skirt takes the trouser colour; without one it takes the shirt's, and the
    // two read as a dress. The hem hangs 9 below the hips, leaving the lower part of the 12.5 long
    // thighs bare.
    paintShape(
        cr,
        [&](cairo_t* k) {
          polyPath(k, {{-w + 0.5, 4}, {w - 0.5, 4}, {w + 4, -9}, {-w - 4, -9}});
        },
        c, kLine);
  } else {
    paintShape(
        cr, [&](cairo_t* k) { roundRectPath(k, -w + 0.5, -4, 2 * w - 1, 8, 3); }, L.trousers, kLine);
  }
  paintShape(cr, shirt, L.shirt, kLine);
  // The jacket panels reach 2 past the body at the side and top; the clip trims them to the
  // shirt's outline. Their inner edges leave a gap of about x 1.2 to 4.2, right of centre because
  // the figure faces right, and the tie hangs in it.
  withClip(cr, shirt, [&] {
    if (L.hasJacket) {
      // Open jacket: two panels leaving the shirt showing in the middle.
      paintShape(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{-w - 2, -2}, {1.2, -2}, {0.2, top - 7}, {1.5, top + 2}, {-w - 2, top + 2}});
          },
          L.jacket, weight::detail, 0.6);
      paintShape(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{w + 2, -2}, {4.2, -2}, {4.6, top - 7}, {3.4, top + 2}, {w + 2, top + 2}});
          },
          L.jacket, weight::detail, 0.6);
    }
    if (L.hasTie)
      paintFlat(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{2.4, top - 1}, {3.8, top - 1}, {4.4, 6}, {3.1, 3}, {1.8, 6}});
          },
          L.tie, weight::detail);
    if (L.belt)
      paintFlat(
          cr, [&](cairo_t* k) { cairo_rectangle(k, -w - 1, 0, 2 * w + 2, 3); }, hex(0x2d2326),
          weight::detail);
  });
  if (L.badge) {
    paintShape(
        cr,
        [&](cairo_t* k) {
          polyPath(k, {{1.5, 14.5}, {4.7, 14.5}, {4.9, 12}, {3.1, 10}, {1.3, 12}});
        },
        paint::gold, weight::detail);
  }
  if (L.star) {
    paintShape(
        cr,
        [&](cairo_t* k) {
          std::vector<Pt> pts;
          for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart alternate between radii 4.2 and 1.8. The start at 90
            // degrees puts the first tip straight up, at (3.3, 16.2).
            const double a = M_PI / 2 + i * M_PI / 5, r = i % 2 ? 1.8 : 4.2;
            pts.push_back({3.3 + std::cos(a) * r, 12 + std::sin(a) * r});
          }
          polyPath(k, pts);
        },
        paint::gold, weight::detail);
  }
  if (L.belt)
    paintFlat(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 2.5, 0.2, 3.2, 2.6); }, paint::gold, weight::detail);
}

// ---------------------------------------------------------------- head

void drawHairBack(cairo_t* cr, const HumanLook& L) {
  switch (L.hairStyle) {
    case Hair::LONG:
      paintShape(
          cr,
          [](cairo_t* k) {
            blobPath(k, {{-9, 9}, {-10.5, -2}, {-8, -9}, {-1, -9}, {1, 4}, {-2, 10}});
          },
          L.hair, kLine);
      break;
    case Hair::BOB:
      paintShape(
          cr,
          [](cairo_t* k) {
            blobPath(k, {{-9, 9}, {-10, -1}, {-7, -5}, {1, -4}, {1, 8}});
          },
          L.hair, kLine);
      break;
    case Hair::PONYTAIL:
      paintShape(
          cr,
          [](cairo_t* k) {
            blobPath(k, {{-7, 7}, {-14, 6}, {-17, -2}, {-13, 0}, {-8, 3}});
          },
          L.hair, kLine);
      break;
    case Hair::BUN:
      paintShape(
          cr, [](cairo_t* k) { ellipsePath(k, -6.5, 10.5, 4.2, 4); }, L.hair, kLine);
      break;
    default: break;
  }
}

// Runs after the face, so hair overlaps the forehead. There is no default case: a new style needs
// its own case here, and one in drawHairBack if some of it hangs behind the head.
void drawHairFront(cairo_t* cr, const HumanLook& L) {
  switch (L.hairStyle) {
    case Hair::SHORT:
      paintShape(
          cr,
          [](cairo_t* k) {
            blobPath(k, {{-8.5, 2}, {-8, 8}, {-2, 10.5}, {5, 9.5}, {8, 5}, {3, 6.5}, {-4, 5}, {-5, 1}});
          },
          L.hair, kLine);
      break;
    case Hair::SPIKY:
      paintShape(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{-8.5, 1},
                         {-9.5, 8},
                         {-6, 8.5},
                         {-5, 13},
                         {-1.5, 9.8},
                         {1, 13.5},
                         {3, 9.6},
                         {6.5, 11.5},
                         {6.5, 7.5},
                         {8.6, 5},
                         {3, 6},
                         {-4, 4.5},
                         {-5.5, 1}});
          },
          L.hair, kLine);
      break;
    case Hair::BALD:
      paintShape(
          cr,
          [](cairo_t* k) {
            blobPath(k, {{-8.6, 0}, {-8.3, 4.5}, {-6, 5.5}, {-5.5, 1}});
          },
          L.hair, weight::detail);
      break;
    case Hair::CURLY:
      // Eight outlined curls overlap, and their order decides which lie on top: the last two fill
      // the middle of the crown. The temporary vector lives until the loop ends.
      for (const Pt& p : std::vector<Pt>{
               {-7, 3}, {-7.5, 7.5}, {-4, 10.5}, {0.5, 11.5}, {5, 10}, {7.5, 6.5}, {-3, 7}, {2, 8}})
        paintShape(
            cr, [&](cairo_t* k) { ellipsePath(k, p.x, p.y, 3.6, 3.4); }, L.hair, weight::detail);
      break;
    case Hair::LONG:
    case Hair::BOB:
    case Hair::PONYTAIL:
    case Hair::BUN:
      paintShape(
          cr,
          [](cairo_t* k) {
            blobPath(k, {{-9, 3}, {-8, 9}, {-1, 11}, {6, 9.5}, {8.6, 4.5}, {4, 6.5}, {-2, 5.5}, {-5, 0}});
          },
          L.hair, kLine);
      break;
  }
}

void drawHat(cairo_t* cr, const HumanLook& L) {
  switch (L.hat) {
    case Headgear::NONE: break;
    case Headgear::POLICE_CAP:
      paintShape(
          cr,
          [&](cairo_t* k) {
            blobPath(k, {{-8, 6}, {-9, 10.5}, {0, 14}, {8.5, 11}, {8.5, 6}});
          },
          L.hatColour, kLine);
      paintShape(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{-1, 6.5}, {13, 6.2}, {13, 4.4}, {-1, 4.6}});
          },
          hex(0x1a1c28), kLine);
      paintShape(
          cr,
          [](cairo_t* k) {
            polyPath(k, {{2, 12}, {5, 12}, {5.2, 9}, {3.5, 7.6}, {1.8, 9}});
          },
          paint::gold, weight::detail);
      break;
    case Headgear::HELMET:
    case Headgear::HARD_HAT:
      paintShape(
          cr,
          [&](cairo_t* k) {
            // cairo_arc joins an existing current point to its start with a line; a new sub-path
            // prevents that. In y-up space 0 to pi is the upper half, topping out at 3.5 + 9.6 =
            // 13.1.
            cairo_new_sub_path(k);
            cairo_arc(k, 0, 3.5, 9.6, 0, M_PI);
            cairo_close_path(k);
          },
          L.hatColour, kLine);
      paintShape(
          cr, [&](cairo_t* k) { roundRectPath(k, -11, 2.3, 22.5, 3, 1.4); }, darker(L.hatColour, 0.85),
          kLine);
      if (L.hat == Headgear::HELMET)
        strokeInk(
            cr,
            [](cairo_t* k) {
              cairo_move_to(k, -5, 9);
              cairo_line_to(k, -2, 11.6);
            },
            weight::detail, hex(0x2b302a));
      break;
    case Headgear::BERET:
      paintShape(
          cr,
          [&](cairo_t* k) {
            blobPath(k, {{-9, 6}, {-10, 10}, {-2, 13}, {8, 11}, {8, 7}});
          },
          L.hatColour, kLine);
      paintFlat(
          cr, [](cairo_t* k) { ellipsePath(k, 5, 9.5, 1.8, 1.8); }, paint::gold, weight::detail);
      break;
    case Headgear::COWBOY:
      paintShape(
          cr,
          [&](cairo_t* k) {
            blobPath(k, {{-7, 8}, {-7.5, 14}, {-4, 18}, {0, 16.4}, {4, 18}, {7.5, 14}, {7, 8}});
          },
          L.hatColour, kLine);
      paintShape(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{-7, 8}, {7, 8}, {7, 10}, {-7, 10}});
          },
          hex(0x2d2326), weight::detail);
      paintShape(
          cr,
          [&](cairo_t* k) {
            blobPath(k, {{-16, 9.6}, {-10, 7}, {0, 6.3}, {10, 7}, {16.5, 9.8}, {10, 5.2}, {-10, 5.2}});
          },
          darker(L.hatColour, 0.9), kLine);
      break;
  }
}

void drawHead(cairo_t* cr, const PartContext& ctx, const HumanLook& L) {
  upright(cr);
  // Needs the rotation above first; in bone space the same step would move the head sideways.
  cairo_translate(cr, 0, 8);  // head centre above the neck
  drawHairBack(cr, L);
  // Ear-less round head with a small nose pointing forward.
  paintShape(
      cr,
      [](cairo_t* k) {
        blobPath(k, {{-8.5, 0}, {-6.5, 7}, {0, 9.2}, {6.5, 7.2}, {8.8, 1}, {7, -6}, {0, -8.6}, {-6.5, -6.5}});
      },
      L.skin, kLine);
  paintShape(
      cr, [](cairo_t* k) { ellipsePath(k, 8.6, -0.5, 2.2, 2); }, L.skin, weight::detail, 0.4);
  // Eyes and brows.
  const double blink = ctx.pose.get("blink"), brows = ctx.pose.get("brows");
  // Blinking is all or nothing: at 0.5 or less the eye is fully open, above it a lid line replaces
  // it.
  if (blink > 0.5) {
    strokeInk(
        cr,
        [](cairo_t* k) {
          cairo_move_to(k, 2.2, 1.5);
          cairo_line_to(k, 5.6, 1.5);
        },
        1.4);
  } else {
    paintFlat(
        cr, [](cairo_t* k) { ellipsePath(k, 4.2, 1.8, 2.1, 2.5); }, ink::white, 1.0);
    paintFlat(
        cr, [](cairo_t* k) { ellipsePath(k, 5.0, 1.6, 1.15, 1.5); }, ink::pupil);
  }
  strokeInk(
      cr,
      [&](cairo_t* k) {
        // The two ends move in opposite directions. At brows 1 the line falls forward from 5.7 to
        // 4.4, an angry slant; at -1 it rises from 4.1 to 6.0, a scared one.
        cairo_move_to(k, 2.0, 4.9 + 0.8 * brows);
        cairo_line_to(k, 6.4, 5.2 - 0.8 * brows);
      },
      1.3, darker(L.hair, 0.8));
  if (L.glasses) {
    strokeInk(
        cr,
        [](cairo_t* k) {
          ellipsePath(k, 4.6, 1.8, 3.0, 2.7);
          // Starting a new sub-path keeps the arm of the glasses from being joined to the lens
          // outline.
          cairo_move_to(k, 1.6, 2.4);
          cairo_line_to(k, -4, 3);
        },
        1.1, hex(0x2d2326));
  }
  // Mouth: a line when calm, an open "O" when screaming.
  const double open = ctx.pose.get("mouth");
  // At 1 the mouth is an ellipse with radii 2.2 and 2.5. Just past 0.15 it is already about 1.7 by
  // 1.1, so it opens with a small jump rather than growing from the line.
  if (open > 0.15) {
    paintFlat(
        cr, [&](cairo_t* k) { ellipsePath(k, 5.4, -4.2, 1.6 + open * 0.6, 0.8 + open * 1.7); }, ink::mouth,
        weight::detail);
  } else {
    strokeInk(
        cr,
        [](cairo_t* k) {
          cairo_move_to(k, 3.6, -4.3);
          cairo_curve_to(k, 4.8, -5, 6, -4.8, 6.8, -4);
        },
        1.1);
  }
  if (L.moustache)
    paintFlat(
        cr,
        [](cairo_t* k) {
          blobPath(k, {{2, -2.2}, {5.5, -1.2}, {9, -2.4}, {8.4, -3.8}, {5.5, -3}, {2.5, -3.8}});
        },
        darker(L.hair, 0.9), weight::detail);
  // Fringe before hat, and both after the face: reversing the two would put hair on top of the
  // hat.
  drawHairFront(cr, L);
  drawHat(cr, L);
}

}  // namespace

// Each weapon's point lies at or just beyond its front end in drawWeapon, at barrel height: the
// pistol's barrel ends at x 10 between y 1.5 and 5, which gives {10.5, 3.3}. A barrel changed
// there needs its new end copied here.
Muzzle muzzleOf(Weapon w) {
  switch (w) {
    case Weapon::PISTOL: return {10.5, 3.3};
    case Weapon::REVOLVER: return {14.5, 3.5};
    case Weapon::RIFLE: return {30.5, 3.1};
    case Weapon::BAZOOKA: return {24, 5};
    case Weapon::NONE: break;
  }
  return {body::forearm, 0};
}

std::shared_ptr<Puppet> buildHuman(const HumanLook& look) {
  auto p = std::make_shared<Puppet>();
  p->addBone("root", "", 0, body::hipY, 0);
  // Turned 90 degrees, the torso's x axis points up and its y axis points backwards. Children are
  // placed in these axes, so the head's offset of 19 + 3 = 22 along x puts it above the hips.
  p->addBone("torso", "root", 0, 0, 90);
  p->addBone("head", "torso", body::torso + body::neck, 0, 0);
  for (const char* side : {"N", "F"}) {
    const std::string s = side;
    const bool isFar = s == "F";
    // Shoulders sit a little apart so the far arm shows behind the body.
    p->addBone("arm" + s + "U", "torso", body::torso - 2, isFar ? 1.5 : -0.5, -180);
    // The upper arm's -180 against the torso's 90 gives -90, straight down at rest; the legs get
    // -90 directly from the root. Lower limbs add 0, so a straight limb is the rest pose.
    p->addBone("arm" + s + "L", "arm" + s + "U", body::upperArm, 0, 0);
    p->addBone("hand" + s, "arm" + s + "L", body::forearm, 0, 0);
    p->addBone("leg" + s + "U", "root", isFar ? -1.5 : 1.5, 0, -90);
    p->addBone("leg" + s + "L", "leg" + s + "U", body::thigh, 0, 0);
  }
  // Each lambda captures this copy by value, so the puppet does not depend on the caller's look
  // staying alive.
  const HumanLook L = look;
  // Far limbs, body, head, near limbs; the weapon over the near hand.
  p->addPart(
      "legFU", 0, [L](cairo_t* cr, const PartContext&) { drawLegUpper(cr, L, true); }, true);
  p->addPart(
      "legFL", 0, [L](cairo_t* cr, const PartContext& c) { drawLegLower(cr, c, L, true, "legFL"); }, true);
  p->addPart(
      "armFU", 1, [L](cairo_t* cr, const PartContext&) { drawArmUpper(cr, L, true); }, true);
  p->addPart(
      "armFL", 1, [L](cairo_t* cr, const PartContext&) { drawArmLower(cr, L, true); }, true);
  // Near legs at 4 stay below the torso at 5, so skirt and shirt hem overlap the thighs.
  p->addPart("legNU", 4, [L](cairo_t* cr, const PartContext&) { drawLegUpper(cr, L, false); });
  p->addPart("legNL", 4, [L](cairo_t* cr, const PartContext& c) { drawLegLower(cr, c, L, false, "legNL"); });
  p->addPart("torso", 5, [L](cairo_t* cr, const PartContext&) { drawTorso(cr, L); });
  p->addPart("head", 6, [L](cairo_t* cr, const PartContext& c) { drawHead(cr, c, L); });
  // A bazooka lies on the shoulder behind the head; other weapons are held in front.
  p->addPart("handN", L.weapon == Weapon::BAZOOKA ? 5 : 8,
             [L](cairo_t* cr, const PartContext& c) { drawWeapon(cr, c, L.weapon); });
  // The near arm's 9 is above the weapon's 8 or 5, which puts the fist over the grip.
  p->addPart("armNU", 9, [L](cairo_t* cr, const PartContext&) { drawArmUpper(cr, L, false); });
  p->addPart("armNL", 9, [L](cairo_t* cr, const PartContext&) { drawArmLower(cr, L, false); });
  return p;
}

}  // namespace artgen
