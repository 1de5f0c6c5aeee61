// Ground vehicles: four civilian cars and trucks and the police car (facing right, as the
// game expects), the jeep and the tank with their turning guns (facing left), and the
// police car's flashing light. Drawn straight in picture space, y down, the ground on the
// bottom edge.
//
// The game hangs the guns, the light and the lettering at fixed spots of the body pictures,
// so the canvas sizes here are part of the design: the jeep's gun pivots at (130, h - 5) of a 150-wide
// body, the tank's at (w / 2 - 20, h - 50); both guns are 140 long, the muzzle at (0, 5).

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

// Every frame below goes to this sheet and both animations go to the pack; addVehicles ties the
// two together.
constexpr const char* kSheet = "objects";
constexpr const char* kPack = "objects.xml";

// drawSedan branches on HATCH for the cabin and on TAXI for the checks and roof sign; SEDAN and
// POLICE share the plain form.
enum class CarKind { HATCH, SEDAN, TAXI, TRUCK, POLICE };

struct CarStyle {
  CarKind kind;
  Rgb body, trim;
};

// A two-box car 170 wide standing on y = top + 80.
void drawSedan(cairo_t* cr, const CarStyle& s, double top) {
  const double g = top + 80;  // ground
  const double wheelR = 13, wy = g - wheelR;
  const bool hatch = s.kind == CarKind::HATCH;
  // Cabin and glass.
  const std::vector<Pt> cabin =
      hatch ? std::vector<Pt>{{18, top + 42}, {26, top + 17}, {100, top + 15}, {130, top + 42}}
            : std::vector<Pt>{{36, top + 42}, {54, top + 17}, {110, top + 15}, {138, top + 42}};
  paintShape(
      cr, [&](cairo_t* k) { blobPath(k, cabin, 0.35); }, s.body, weight::large);
  const double x0 = cabin[0].x, x3 = cabin[3].x;
  drawGlass(cr, [&](cairo_t* k) {
    polyPath(k, {{x0 + 10, top + 40},
                 {cabin[1].x + 5, top + 21},
                 {(cabin[1].x + cabin[2].x) / 2 - 2, top + 20},
                 {(cabin[1].x + cabin[2].x) / 2 - 2, top + 40}});
  });
  drawGlass(cr, [&](cairo_t* k) {
    polyPath(k, {{(cabin[1].x + cabin[2].x) / 2 + 4, top + 40},
                 {(cabin[1].x + cabin[2].x) / 2 + 4, top + 20},
                 {cabin[2].x - 2, top + 19},
                 {x3 - 9, top + 40}});
  });
  // Lower body.
  auto lower = [&](cairo_t* k) { roundRectPath(k, 5, top + 38, 160, g - 10 - (top + 38), 9); };
  paintShape(cr, lower, s.body, weight::large);
  withClip(cr, lower, [&] {
    // Trim stripe along the flank.
    paintFlat(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, top + 50, 170, 5); }, s.trim);
    if (s.kind == CarKind::TAXI) {
      for (int i = 0; i < 16; ++i)
        paintFlat(
            cr, [&](cairo_t* k) { cairo_rectangle(k, 20 + i * 8, top + 50 + (i % 2) * 2.5, 4, 2.5); },
            ink::outline);
    }
  });
  // Wheel arches.
  for (double wx : {40.0, 130.0})
    paintFlat(
        cr,
        [&](cairo_t* k) {
          cairo_new_sub_path(k);
          cairo_arc(k, wx, wy, wheelR + 4, M_PI, 2 * M_PI);
          cairo_close_path(k);
        },
        hex(0x2a2530));
  // Door seam and handle.
  strokeInk(
      cr,
      [&](cairo_t* k) {
        const double dx = (cabin[1].x + cabin[2].x) / 2 + 1;
        cairo_move_to(k, dx, top + 42);
        cairo_line_to(k, dx, g - 14);
      },
      weight::detail);
  paintFlat(
      cr, [&](cairo_t* k) { roundRectPath(k, (cabin[1].x + cabin[2].x) / 2 + 8, top + 45, 9, 3, 1.5); },
      darker(s.body, 0.7));
  // Bumpers and lights.
  paintShape(
      cr, [&](cairo_t* k) { roundRectPath(k, 150, g - 26, 18, 8, 3); }, paint::metal, weight::detail);
  paintShape(
      cr, [&](cairo_t* k) { roundRectPath(k, 2, g - 26, 18, 8, 3); }, paint::metal, weight::detail);
  drawLamp(cr, 160, top + 46, 4, hex(0xfff1a8));
  paintShape(
      cr, [&](cairo_t* k) { roundRectPath(k, 4, top + 42, 6, 8, 2); }, hex(0xe23b3b), weight::detail);
  if (s.kind == CarKind::TAXI) {
    paintShape(
        cr, [&](cairo_t* k) { roundRectPath(k, 70, top + 7, 28, 9, 3); }, hex(0xfff4c2), weight::detail);
    // The sign's word is a frame of its own (lettering_taxi), centred on (84, top + 11.5).
  }
  drawWheel(cr, 40, wy, wheelR, 0.3);
  drawWheel(cr, 130, wy, wheelR, 1.1);
}

void drawTruck(cairo_t* cr, const CarStyle& s) {
  const double g = 110, wheelR = 15, wy = g - wheelR;
  // Cargo box with a painted logo.
  auto box = [](cairo_t* k) { roundRectPath(k, 4, 6, 150, 80, 5); };
  paintShape(cr, box, hex(0xf3f0e8), weight::large);
  withClip(cr, box, [&] {
    paintFlat(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 58, 160, 10); }, hex(0x2f7f6f));
    for (int i = 1; i < 6; ++i)
      strokeInk(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, 4 + i * 25, 6);
            cairo_line_to(k, 4 + i * 25, 58);
          },
          1.0, hex(0xc9c3b6));
  });
  paintShape(
      cr, [](cairo_t* k) { ellipsePath(k, 62, 32, 22, 18); }, s.body, weight::small);
  // "FRESH" is a frame of its own (lettering_fresh), centred on (62, 32).
  // Cab.
  auto cab = [](cairo_t* k) {
    polyPath(k, {{150, 28}, {196, 28}, {214, 52}, {222, 58}, {222, 90}, {150, 90}});
  };
  paintShape(cr, cab, s.body, weight::large);
  drawGlass(cr, [](cairo_t* k) { polyPath(k, {{168, 34}, {193, 34}, {207, 54}, {168, 54}}); });
  strokeInk(
      cr,
      [](cairo_t* k) {
        cairo_move_to(k, 166, 58);
        cairo_line_to(k, 166, 88);
      },
      weight::detail);
  // Chassis.
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 8, 84, 216, 12, 3); }, hex(0x45454c), weight::small);
  drawLamp(cr, 216, 70, 3.2, hex(0xfff1a8));
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 2, 70, 6, 10, 2); }, hex(0xe23b3b), weight::detail);
  for (double wx : {40.0, 118.0, 192.0}) drawWheel(cr, wx, wy, wheelR, wx * 0.05);
}

void drawPoliceCar(cairo_t* cr) {
  const double top = 16;
  drawSedan(cr, {CarKind::POLICE, ink::white, paint::policeBlue}, top);
  // Blue doors and the lettering.
  withClip(
      cr, [&](cairo_t* k) { roundRectPath(k, 5, top + 38, 160, 32, 9); },
      [&] {
        paintFlat(
            cr,
            [&](cairo_t* k) {
              polyPath(k, {{60, top + 38}, {120, top + 38}, {112, top + 70}, {52, top + 70}});
            },
            paint::policeBlue, 0, 0.95);
      });
  strokeInk(
      cr, [&](cairo_t* k) { roundRectPath(k, 5, top + 38, 160, 32, 9); }, weight::large);
  // "POLICE" is a frame of its own (lettering_police), centred on (86, top + 58.5).
  // Light bar housing on the roof, centred on (85, 30): the light animation plays there.
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 64, 25, 42, 9, 3); }, hex(0x2a2d3a), weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 67, 23, 16, 8, 3); }, hex(0x9b2d2d), weight::detail);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 87, 23, 16, 8, 3); }, hex(0x2d4a9b), weight::detail);
}

// One frame of the light bar: the lit side glows, then the other.
void drawPoliceLight(cairo_t* cr, int frame) {
  // The lamps sit 10 to either side of this centre. addVehicles shifts the drawing by (2, 4),
  // which brings it to (42, 24), the middle of the 84 by 48 canvas.
  const double cx = 40, cy = 20;
  // Even frames light red and odd ones blue; frames 2 and 3 repeat the pair at 0.75. The unlit
  // side keeps a small glow of 0.35.
  const bool redLit = frame % 2 == 0;
  const double flare = frame >= 2 ? 0.75 : 1.0;
  // Here k scales the radius: 20 when fully lit, 15 in the weaker pair and 7 on the unlit side.
  // The colour fades to transparent exactly at the edge of the filled circle, so no hard rim
  // shows.
  auto glow = [&](double x, Rgb c, double k) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, cy, 1, x, cy, 20 * k);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.25, c.r, c.g, c.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, cy, 20 * k, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up ours; without it
    // each glow would leak one.
    cairo_pattern_destroy(g);
  };
  glow(cx - 10, paint::sirenRed, redLit ? flare : 0.35);
  glow(cx + 10, paint::sirenBlue, redLit ? 0.35 : flare);
  // Drawn after both glows so the cross stays on top, centred on whichever lamp is lit.
  if (frame % 2 == 0) {
    // A star glint on the lit dome.
    strokeInk(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, cx - 22, cy);
          cairo_line_to(k, cx + 2, cy);
          cairo_move_to(k, cx - 10, cy - 9);
          cairo_line_to(k, cx - 10, cy + 9);
        },
        1.5, ink::white, 0.8);
  } else {
    strokeInk(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, cx - 2, cy);
          cairo_line_to(k, cx + 22, cy);
          cairo_move_to(k, cx + 10, cy - 9);
          cairo_line_to(k, cx + 10, cy + 9);
        },
        1.5, ink::white, 0.8);
  }
}

// ---------------------------------------------------------------- armoured vehicles

const Rgb kArmy = hex(0x6f7d3a);
const Rgb kArmyDark = hex(0x4d5727);

void drawStar(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  paintFlat(
      cr,
      [&](cairo_t* k) {
        std::vector<Pt> pts;
        for (int i = 0; i < 10; ++i) {
          // Ten corners, 36 degrees apart, alternate between the full radius and 0.42 of it.
          // Starting at -M_PI / 2 points the first tip up, since y runs down.
          const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.42 : r;
          pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
        }
        polyPath(k, pts);
      },
      c, weight::detail);
}

// The jeep, 150 × 80, front on the left; its gun is mounted on the roll bar at (130, 75).
void drawJeep(cairo_t* cr) {
  // Roll bar and gun post at the back.
  paintShape(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{112, 40}, {120, 8}, {136, 4}, {140, 40}, {133, 40}, {130, 14}, {124, 14}, {119, 40}});
      },
      kArmyDark, weight::small);
  // The post is centred on x = 130 near the top of the picture. The pivot height of 75 counts up
  // from the ground, which is y = 5 in this drawing space.
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 124, 2, 12, 8, 2); }, paint::gunmetal, weight::small);
  // Seats.
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 78, 26, 14, 18, 3); }, hex(0x3a2d22), weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 100, 26, 14, 18, 3); }, hex(0x3a2d22), weight::small);
  // Windscreen, folded slightly back.
  paintShape(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{52, 40}, {60, 18}, {66, 18}, {60, 40}});
      },
      kArmyDark, weight::small);
  drawGlass(cr, [](cairo_t* k) { polyPath(k, {{55, 38}, {61, 21}, {64, 21}, {58, 38}}); });
  // Body tub with the bonnet in front.
  auto tub = [](cairo_t* k) {
    polyPath(k, {{4, 44}, {8, 36}, {54, 34}, {64, 40}, {146, 40}, {146, 64}, {4, 64}});
  };
  // Painted after the roll bar, seats and windscreen, so it hides their lower ends and they seem
  // to stand inside the body.
  paintShape(cr, tub, kArmy, weight::large);
  withClip(cr, tub, [&] {
    for (const Pt& p : std::vector<Pt>{{30, 50}, {96, 56}, {130, 46}})
      paintFlat(
          cr, [&](cairo_t* k) { ellipsePath(k, p.x, p.y, 12, 6); }, kArmyDark, 0, 0.7);
    strokeInk(
        cr,
        [](cairo_t* k) {
          for (int i = 0; i < 4; ++i) {
            cairo_move_to(k, 10 + i * 6, 38);
            cairo_line_to(k, 10 + i * 6, 46);
          }
        },
        1.6, kArmyDark);
  });
  // The star follows the camouflage patches, which would otherwise run across it.
  drawStar(cr, 90, 52, 8, ink::white);
  // Spare tyre on the tail, front bumper and headlight.
  paintShape(
      cr, [](cairo_t* k) { ellipsePath(k, 143, 50, 5, 13); }, paint::tyre, weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 0, 54, 12, 7, 2); }, paint::gunmetal, weight::detail);
  drawLamp(cr, 9, 41, 3.5, hex(0xfff1a8));
  // Wheels in their arches.
  for (double wx : {30.0, 118.0})
    paintFlat(
        cr,
        [&](cairo_t* k) {
          cairo_new_sub_path(k);
          // The arch radius of 19 leaves 4 around the tyre of 15, and a centre at 65 puts the
          // tyre's foot on the bottom edge at 80.
          cairo_arc(k, wx, 65, 19, M_PI, 2 * M_PI);
          cairo_close_path(k);
        },
        hex(0x2a2530));
  drawWheel(cr, 30, 65, 15, 0.4, hex(0x8b9466));
  drawWheel(cr, 118, 65, 15, 1.3, hex(0x8b9466));
}

// The jeep's machine gun, 140 × 14, pointing left; the pivot at its top right corner.
void drawJeepGun(cairo_t* cr) {
  // The barrel goes first and the other parts are laid over it, hiding its ends. The muzzle block
  // is centred on y = 9, which is 5 above the bottom edge of this 14-high picture.
  paintShape(
      cr, [](cairo_t* k) { cairo_rectangle(k, 6, 7, 96, 4); }, paint::gunmetal, weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 0.5, 5.5, 9, 7, 1.5); }, hex(0x2b2f36), weight::small);
  // Cooling jacket with holes.
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 40, 5.5, 52, 7, 2); }, hex(0x59606b), weight::small);
  // Small bolts double as the cooling holes, at x = 46 to 86 inside the jacket that spans 40 to
  // 92.
  for (int i = 0; i < 6; ++i) drawBolt(cr, 46 + i * 8, 9, 1.4);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 96, 2.5, 36, 11, 2); }, hex(0x3b4149), weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 104, 8, 14, 6, 1.5); }, hex(0x6b5a2a), weight::detail);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 131, 1, 8, 12, 2); }, hex(0x2b2f36), weight::small);
}

void drawTrack(cairo_t* cr, double phase) {
  auto track = [](cairo_t* k) { roundRectPath(k, 8, 86, 204, 32, 16); };
  paintShape(cr, track, hex(0x3a3a40), weight::large, 0.5);
  withClip(cr, track, [&] {
    // Links moving along the band.
    for (double x = -12 + phase * 12; x < 224; x += 12) {
      strokeInk(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, x, 86);
            cairo_line_to(k, x, 91);
            cairo_move_to(k, x + 6 - phase * 24 + phase * 24, 113);
            cairo_line_to(k, x + 6, 118);
          },
          2.0, hex(0x1f1f24));
    }
  });
  for (int i = 0; i < 7; ++i) {
    const double wx = 32 + i * 26;
    // A full cycle turns the wheel by 0.8 * M_PI, or 144 degrees. That is two of the hub's
    // 72-degree bolt steps, so the bolts line up again when the animation wraps. Adding i gives
    // neighbouring wheels different angles.
    drawWheel(cr, wx, 104, 10, phase * M_PI * 0.8 + i, hex(0x7f8a52));
  }
  drawWheel(cr, 16, 100, 8, phase * 2, hex(0x59606b));
  drawWheel(cr, 204, 100, 8, phase * 2, hex(0x59606b));
}

// The tank, 220 × 120, front on the left; the gun pivots at (90, 50) in the turret.
void drawTank(cairo_t* cr, double phase) {
  // The track has to come before the hull, whose lower edge at 90 overlaps the top of the band at
  // 86 and acts as the skirt.
  drawTrack(cr, phase);
  // Hull with a sloped glacis in front and skirts over the track.
  auto hull = [](cairo_t* k) { polyPath(k, {{2, 88}, {22, 64}, {204, 64}, {218, 78}, {218, 90}}); };
  paintShape(cr, hull, kArmy, weight::large);
  withClip(cr, hull, [&] {
    paintFlat(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 82, 220, 10); }, kArmyDark);
    for (const Pt& p : std::vector<Pt>{{60, 72}, {150, 70}, {190, 80}})
      paintFlat(
          cr, [&](cairo_t* k) { ellipsePath(k, p.x, p.y, 16, 5); }, hex(0x86874a), 0, 0.8);
  });
  // The bolts run from x = 30 to 198 along the dark band, which spans y = 82 to 92.
  for (int i = 0; i < 8; ++i) drawBolt(cr, 30 + i * 24, 87);
  // Turret.
  auto turret = [](cairo_t* k) {
    blobPath(k, {{70, 66}, {76, 40}, {110, 28}, {150, 32}, {166, 50}, {164, 66}}, 0.8);
  };
  // The turret's base at 66 reaches just below the hull's top at 64, so painting it second closes
  // the seam between them.
  paintShape(cr, turret, kArmy, weight::large);
  withClip(cr, turret, [&] {
    paintFlat(
        cr, [](cairo_t* k) { ellipsePath(k, 136, 50, 16, 7); }, kArmyDark, 0, 0.8);
    paintFlat(
        cr, [](cairo_t* k) { ellipsePath(k, 96, 58, 10, 5); }, hex(0x86874a), 0, 0.8);
  });
  drawStar(cr, 124, 54, 9, ink::white);
  // Mantlet where the gun leaves the turret, hatch and antenna.
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 72, 42, 22, 18, 5); }, kArmyDark, weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 118, 20, 26, 10, 4); }, kArmyDark, weight::small);
  strokeInk(
      cr,
      [](cairo_t* k) {
        cairo_move_to(k, 156, 36);
        cairo_curve_to(k, 160, 20, 166, 8, 176, 2);
      },
      2.0);
  // Exhaust smoke puffs behind, moving with the frames.
  for (int i = 0; i < 2; ++i)
    paintFlat(
        cr,
        [&](cairo_t* k) {
          // Over the four frames a puff drifts up to 2.25 right and 3 up, then starts again. The
          // second puff begins higher and is larger.
          ellipsePath(k, 206 + i * 4 + phase * 3, 60 - i * 7 - phase * 4, 3 + i * 1.5, 2.5 + i * 1.5);
        },
        paint::smoke, 0, 0.5 - 0.15 * i);
}

// The tank gun, 140 × 16, pointing left; the pivot at its top right corner.
void drawTankGun(cairo_t* cr) {
  // As with the jeep's gun, the barrel is laid down first and the fittings cover its ends. The
  // dark bore is centred on y = 11, 5 above the bottom edge of this 16-high picture.
  paintShape(
      cr, [](cairo_t* k) { cairo_rectangle(k, 10, 7, 120, 8); }, kArmy, weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 0.5, 5, 14, 11, 2); }, kArmyDark, weight::small);
  paintFlat(
      cr, [](cairo_t* k) { cairo_rectangle(k, 4, 9.5, 6, 3); }, hex(0x1f1f24));
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 60, 6, 22, 10, 3); }, kArmyDark, weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 120, 1, 19, 15, 3); }, kArmyDark, weight::small);
}

}  // namespace

void addVehicles(Bake& bake) {
  bake.defineSheet(kSheet, false);
  bake.packUsesSheet(kPack, kSheet);

  const std::vector<CarStyle> cars = {{CarKind::HATCH, hex(0xd8433a), hex(0x9b2a24)},
                                      {CarKind::SEDAN, hex(0x4f86c6), hex(0x2f5a8f)},
                                      {CarKind::TAXI, hex(0xf5c842), hex(0xf5c842)}};
  for (size_t i = 0; i < cars.size(); ++i) {
    const CarStyle s = cars[i];
    bake.addFrame(kSheet, "car_" + std::to_string(i + 1) + ".png", 170, 80, 0.5, 0.0,
                  [s](cairo_t* cr) { drawSedan(cr, s, 0); });
  }
  bake.addFrame(kSheet, "car_4.png", 226, 110, 0.5, 0.0, [](cairo_t* cr) {
    drawTruck(cr, {CarKind::TRUCK, hex(0x5aa33c), hex(0x3b7a28)});
  });
  bake.addFrame(kSheet, "car_police.png", 170, 96, 0.5, 0.0, [](cairo_t* cr) { drawPoliceCar(cr); });
  addLettering(bake, kSheet, "lettering_taxi.png", "TAXI", letteringStyle(5, 0, 0.3, ink::outline));
  addLettering(bake, kSheet, "lettering_fresh.png", "FRESH", letteringStyle(12, 2, 0.26));
  // The police car's and the police helicopter's.
  addLettering(bake, kSheet, "lettering_police.png", "POLICE", letteringStyle(7, 1.2, 0.28));
  bake.addGuides("car_police.png", {{-5, 61, 10, 10, hex(0xff00ff)}});

  std::vector<std::string> light;
  for (int f = 0; f < 4; ++f) {
    char name[64];
    std::snprintf(name, sizeof name, "police_light_%04d.png", f + 1);
    light.push_back(name);
    bake.addFrame(kSheet, name, 84, 48, [f](cairo_t* cr) {
      cairo_translate(cr, 2, 4);  // room for the glow
      drawPoliceLight(cr, f);
    });
  }
  bake.addAnimation(kPack, "police_light", 0.12, light);

  bake.addFrame(kSheet, "jeep.png", 150, 80, 0.5, 0.0, [](cairo_t* cr) { drawJeep(cr); });
  bake.addFrame(kSheet, "jeep_gun.png", 140, 14, 1.0, 0.9, [](cairo_t* cr) { drawJeepGun(cr); });
  bake.addGuides("jeep.png", {{130 - 75 - 3, 75 - 3, 6, 6, hex(0xff00ff)}});

  std::vector<std::string> tank;
  for (int f = 0; f < 4; ++f) {
    char name[64];
    std::snprintf(name, sizeof name, "tank_%04d.png", f + 1);
    tank.push_back(name);
    bake.addFrame(kSheet, name, 220, 120, 0.5, 0.0, [f](cairo_t* cr) { drawTank(cr, f / 4.0); });
  }
  bake.addAnimation(kPack, "tank_run", 0.08, tank);
  bake.addFrame(kSheet, "tank_gun.png", 140, 16, 1.0, 0.9, [](cairo_t* cr) { drawTankGun(cr); });
  bake.addGuides("tank_0", {{90 - 110 - 3, 70 - 3, 6, 6, hex(0xff00ff)}});
}

}  // namespace artgen
