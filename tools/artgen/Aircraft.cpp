// The two aircraft: the army helicopter with its chin gun and the police helicopter, both
// facing left, each with a four-frame rotor loop. Drawn in picture space, y down.
//
// The game places the helicopter's gun at (90, h - 90) of its body (anchor at the gun's
// right end) and the police helicopter's muzzle flash at (w / 4, h - 10), so both canvases
// are sized around those spots.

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

constexpr const char* kSheet = "objects";
// Frames are stored in the sheet, while the animations that list them go into this pack;
// addAircraft links the two.
constexpr const char* kPack = "objects.xml";

// A two-blade rotor seen from the side at turn `phase` (0 … 1 for half a revolution), with
// the blur of its disc.
void drawRotor(cairo_t* cr, double hubX, double hubY, double radius, double phase) {
  // The flat disc goes down first so that the blades and hub lie over it.
  paintFlat(
      cr, [&](cairo_t* k) { ellipsePath(k, hubX, hubY, radius, 4); }, hex(0xd9dde3), 0, 0.35);
  // Half a turn swaps two equal blades and gives the same picture, so phase 1 would repeat phase 0
  // and the loop closes. cos shortens the blade as it turns towards the viewer; sin tilts it by up
  // to 2.5.
  const double a = phase * M_PI;
  const double front = std::cos(a) * radius, lift = std::sin(a) * 2.5;
  // The blades point opposite ways and tilt opposite ways; y runs down, so side 1 rises while side
  // -1 drops. For the army helicopter at phase 0.25 (hub x 135, radius 134) the tips are at about
  // x 230 and x 40, raised and lowered by 1.8.
  for (double side : {1.0, -1.0}) {
    const double tip = hubX + side * front;
    paintShape(
        cr,
        [&](cairo_t* k) {
          polyPath(k, {{hubX, hubY - 2.2},
                       {tip, hubY - 1.6 - side * lift},
                       {tip, hubY + 1.6 - side * lift},
                       {hubX, hubY + 2.2}});
        },
        hex(0x3b3f48), weight::small, 0.5);
  }
  // Painted last to cover the blade roots. At phase 0.5 the blades shrink to no width, and the hub
  // stands in front of them.
  paintShape(
      cr, [&](cairo_t* k) { roundRectPath(k, hubX - 7, hubY - 4, 14, 8, 3); }, hex(0x59606b), weight::small);
}

void drawTailRotor(cairo_t* cr, double cx, double cy, double r, double phase) {
  paintFlat(
      cr, [&](cairo_t* k) { ellipsePath(k, cx, cy, r, r); }, hex(0xd9dde3), 0, 0.3);
  strokeInk(
      cr, [&](cairo_t* k) { ellipsePath(k, cx, cy, r, r); }, 1.0, hex(0x59606b), 0.5);
  // Two full-diameter strokes at right angles make four blades. That cross repeats every quarter
  // turn, which is a phase step of 0.5, so frames 1 and 3 show the same cross, as do 2 and 4.
  for (int i = 0; i < 2; ++i) {
    const double a = phase * M_PI + i * M_PI / 2;
    strokeInk(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, cx - std::cos(a) * r, cy - std::sin(a) * r);
          cairo_line_to(k, cx + std::cos(a) * r, cy + std::sin(a) * r);
        },
        3.0, hex(0x3b3f48));
  }
  paintFlat(
      cr, [&](cairo_t* k) { ellipsePath(k, cx, cy, 3, 3); }, hex(0x59606b), weight::detail);
}

// The runner goes from x0 at the front to x1 at the back with its centre line at y. The struts
// start at bodyY and splay outwards to it, 6 to the left and 4 to the right.
void drawSkids(cairo_t* cr, double x0, double x1, double y, double strutA, double strutB, double bodyY) {
  strokeInk(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, strutA, bodyY);
        cairo_line_to(k, strutA - 6, y);
        cairo_move_to(k, strutB, bodyY);
        cairo_line_to(k, strutB + 4, y);
      },
      5.0);
  // The same struts again, narrower: 2.4 over 5.0 leaves 1.3 of the first stroke showing on each
  // side as an outline. Change both paths together or the outline drifts off the fill.
  strokeInk(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, strutA, bodyY);
        cairo_line_to(k, strutA - 6, y);
        cairo_move_to(k, strutB, bodyY);
        cairo_line_to(k, strutB + 4, y);
      },
      2.4, hex(0x59606b));
  // The bar is 4 thick, from y - 2 to y + 2, and its front tip curls up to y - 5. It comes after
  // the struts and so covers their feet.
  paintShape(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, x0 - 6, y - 5);
        cairo_curve_to(k, x0 - 2, y, x0, y + 2, x0 + 8, y + 2);
        cairo_line_to(k, x1, y + 2);
        cairo_line_to(k, x1, y - 2);
        cairo_line_to(k, x0 + 8, y - 2);
        cairo_close_path(k);
      },
      hex(0x59606b), weight::small);
}

// The army helicopter, 300 × 140.
void drawHelicopter(cairo_t* cr, double phase) {
  const Rgb body = hex(0x62703a), dark = hex(0x434d26);
  drawSkids(cr, 66, 206, 134, 100, 176, 108);
  // Tail boom, fin and tail rotor.
  paintShape(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{186, 54}, {282, 62}, {282, 72}, {186, 84}});
      },
      body, weight::large);
  paintShape(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{266, 64}, {276, 34}, {292, 32}, {290, 70}});
      },
      dark, weight::large);
  drawTailRotor(cr, 282, 50, 14, phase);
  // Cabin.
  auto cabin = [](cairo_t* k) {
    blobPath(
        k, {{36, 84}, {52, 56}, {96, 40}, {150, 38}, {196, 48}, {204, 76}, {186, 102}, {120, 112}, {66, 108}},
        0.9);
  };
  paintShape(cr, cabin, body, weight::large);
  withClip(cr, cabin, [&] {
    for (const Pt& p : std::vector<Pt>{{130, 58}, {170, 90}, {90, 100}})
      paintFlat(
          cr, [&](cairo_t* k) { ellipsePath(k, p.x, p.y, 18, 9); }, dark, 0, 0.8);
    paintFlat(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 96, 300, 20); }, darker(body, 0.85));
  });
  drawGlass(
      cr,
      [](cairo_t* k) {
        blobPath(k, {{42, 82}, {56, 58}, {92, 46}, {98, 80}}, 0.6);
      },
      hex(0xaee0f4));
  // Side door with its window and the number.
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 112, 56, 44, 40, 5); }, body, weight::small, 0.5);
  drawGlass(
      cr, [](cairo_t* k) { roundRectPath(k, 118, 60, 32, 16, 4); }, hex(0xaee0f4));
  // Its number is a frame of its own (lettering_07), laid on at (175, 72.5) by the game.
  // Engine hump, exhausts and mast.
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 104, 26, 66, 18, 8); }, dark, weight::large);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 164, 32, 14, 8, 3); }, paint::gunmetal, weight::small);
  paintShape(
      cr, [](cairo_t* k) { cairo_rectangle(k, 131, 14, 8, 14); }, paint::gunmetal, weight::small);
  // Stub wing with a rocket pod.
  paintShape(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{128, 92}, {178, 90}, {176, 97}, {128, 100}});
      },
      dark, weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 136, 98, 34, 10, 5); }, paint::gunmetal, weight::small);
  // Chin turret over the gun's pivot at (90, 90).
  paintShape(
      cr, [](cairo_t* k) { ellipsePath(k, 90, 92, 12, 10); }, hex(0x3b4149), weight::small);
  drawRotor(cr, 135, 14, 134, phase);
}

// The helicopter's chin gun, 50 × 10, pointing left; it pivots at its right end.
void drawHelicopterGun(cairo_t* cr) {
  // The barrel is drawn first so the muzzle piece and the thick breech cover its two ends. The
  // breech lies at the right, around the pivot.
  paintShape(
      cr, [](cairo_t* k) { cairo_rectangle(k, 4, 3.5, 36, 3.5); }, paint::gunmetal, weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 0.5, 2.5, 6, 5.5, 1.2); }, hex(0x2b2f36), weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 30, 1, 19, 8.5, 2.5); }, hex(0x3b4149), weight::small);
}

// The police helicopter, 240 × 120; its gun pod's muzzle is at (60, 10).
void drawPoliceHelicopter(cairo_t* cr, double phase) {
  const Rgb white = hex(0xf3f4f7), blue = paint::policeBlue;
  drawSkids(cr, 60, 170, 114, 86, 150, 86);
  paintShape(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{160, 44}, {228, 54}, {228, 62}, {160, 72}});
      },
      white, weight::large);
  withClip(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{160, 44}, {228, 54}, {228, 62}, {160, 72}});
      },
      [&] {
        paintFlat(
            cr, [](cairo_t* k) { cairo_rectangle(k, 150, 56, 90, 6); }, blue);
      });
  paintShape(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{214, 56}, {222, 30}, {236, 28}, {234, 62}});
      },
      blue, weight::large);
  drawTailRotor(cr, 224, 44, 12, phase);
  auto cabin = [](cairo_t* k) {
    blobPath(k,
             {{30, 66}, {44, 36}, {90, 22}, {140, 22}, {172, 36}, {176, 64}, {160, 88}, {96, 96}, {50, 90}},
             0.9);
  };
  paintShape(cr, cabin, white, weight::large);
  withClip(cr, cabin, [&] {
    paintFlat(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 70, 240, 12); }, blue);
    paintFlat(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 82, 240, 20); }, hex(0x1d3770));
  });
  drawGlass(
      cr,
      [](cairo_t* k) {
        blobPath(k, {{36, 64}, {48, 40}, {84, 30}, {90, 64}}, 0.6);
      },
      hex(0xaee0f4));
  drawGlass(
      cr, [](cairo_t* k) { roundRectPath(k, 100, 36, 34, 24, 5); }, hex(0xaee0f4));
  // "POLICE" is the police car's lettering frame, laid on at (134, 76.5) by the game.
  // Beacons, mast, the gun pod on its pylon at the front of the roof.
  drawLamp(cr, 150, 26, 3, paint::sirenRed);
  drawLamp(cr, 140, 94, 3, paint::sirenBlue);
  paintShape(
      cr, [](cairo_t* k) { cairo_rectangle(k, 106, 6, 8, 18); }, paint::gunmetal, weight::small);
  paintShape(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{70, 24}, {74, 12}, {80, 12}, {84, 24}});
      },
      hex(0x3b4149), weight::small);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 70, 6, 20, 9, 3); }, hex(0x3b4149), weight::small);
  paintShape(
      cr, [](cairo_t* k) { cairo_rectangle(k, 60.5, 8.5, 10, 3.5); }, paint::gunmetal, weight::small);
  drawRotor(cr, 110, 6, 106, phase);
}

}  // namespace

void addAircraft(Bake& bake) {
  bake.defineSheet(kSheet, false);
  bake.packUsesSheet(kPack, kSheet);
  addLettering(bake, kSheet, "lettering_07.png", "07", letteringStyle(11, 1.5, 0.28));
  for (int kind = 0; kind < 2; ++kind) {
    const std::string name = kind == 0 ? "helicopter" : "police_helicopter";
    const int w = kind == 0 ? 300 : 240, h = kind == 0 ? 140 : 120;
    std::vector<std::string> frames;
    for (int f = 0; f < 4; ++f) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%s_%04d.png", name.c_str(), f + 1);
      frames.push_back(buf);
      const double phase = f / 4.0;
      if (kind == 0)
        bake.addFrame(kSheet, buf, w, h, 0.5, 0.0, [phase](cairo_t* cr) { drawHelicopter(cr, phase); });
      else
        bake.addFrame(kSheet, buf, w, h, 0.5, 0.0, [phase](cairo_t* cr) { drawPoliceHelicopter(cr, phase); });
    }
    bake.addAnimation(kPack, name + "_run", 0.04, frames);
  }
  bake.addFrame(kSheet, "helicopter_gun.png", 50, 10, 1.0, 0.5, [](cairo_t* cr) { drawHelicopterGun(cr); });
  bake.addGuides("helicopter_0", {{90 - 150 - 3, 50 - 3, 6, 6, hex(0xff00ff)}});
  bake.addGuides("police_helicopter_0", {{60 - 120 - 3, 110 - 3, 6, 6, hex(0xff00ff)}});
}

}  // namespace artgen
