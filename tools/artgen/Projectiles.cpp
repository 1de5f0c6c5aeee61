// Projectiles: the plain bullet, the cannon shell, the storm rocket, the Spinosaurus's fire
// ball and the Giganotosaurus's asteroid. Those that fly nose first point left (the game
// mirrors them when they fly right); the trailing smoke is attached at their right end.

#include <cmath>
#include <vector>

#include "artgen/Bake.h"
#include "artgen/Content.h"
#include "artgen/Draw.h"
#include "artgen/Glow.h"

namespace artgen {

namespace {

constexpr const char* kSheet = "objects";

void drawBullet(cairo_t* cr) {
  drawGlow(cr, 8, 5, 7, paint::fireHot, paint::fire, 0.9);
  paintShape(
      cr, [](cairo_t* k) { roundRectPath(k, 2.5, 2.5, 11, 5, 2.5); }, hex(0xfff6c8), weight::detail, 0.6);
}

void drawShell(cairo_t* cr) {
  // Steel nose on the left, brass body, a copper driving band.
  auto shell = [](cairo_t* k) {
    cairo_move_to(k, 2, 7);
    cairo_curve_to(k, 5, 2.5, 10, 2, 14, 2);
    cairo_line_to(k, 34, 2);
    cairo_line_to(k, 34, 12);
    cairo_line_to(k, 14, 12);
    cairo_curve_to(k, 10, 12, 5, 11.5, 2, 7);
    cairo_close_path(k);
  };
  paintShape(cr, shell, hex(0xd9a93c), weight::small);
  // The bands are plain rectangles larger than the shell; the clip cuts them to its curved
  // outline, so the nose needs no path of its own.
  withClip(cr, shell, [&] {
    paintFlat(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 0, 13, 14); }, hex(0x5a616c));
    paintFlat(
        cr, [](cairo_t* k) { cairo_rectangle(k, 26, 0, 3, 14); }, hex(0xb8683a));
    paintFlat(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 3, 36, 2); }, ink::white, 0, 0.4);
  });
  // Inked a second time because the bands were painted over the inner half of the first outline.
  strokeInk(cr, shell, weight::small);
}

// Layered back to front: glow, outer fins, body with its markings, and last the middle fin, which
// lies on the body's axis at y 11. The outer fins start at y 7 and 15, inside the hull's 5 to 17,
// so the body covers their roots.
void drawRocket(cairo_t* cr) {
  // Exhaust glow at the tail.
  drawGlow(cr, 60, 11, 9, paint::fireHot, paint::fire, 0.95);
  // Fins.
  paintShape(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{42, 7}, {52, 1}, {56, 1}, {54, 8}});
      },
      hex(0x9b2d2d), weight::small);
  paintShape(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{42, 15}, {52, 21}, {56, 21}, {54, 14}});
      },
      hex(0x9b2d2d), weight::small);
  auto body = [](cairo_t* k) {
    cairo_move_to(k, 1, 11);
    cairo_curve_to(k, 4, 5, 10, 5, 16, 5);
    cairo_line_to(k, 55, 5);
    cairo_line_to(k, 55, 17);
    cairo_line_to(k, 16, 17);
    cairo_curve_to(k, 10, 17, 4, 17, 1, 11);
    cairo_close_path(k);
  };
  paintShape(cr, body, hex(0xe9ebee), weight::small);
  withClip(cr, body, [&] {
    paintFlat(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 0, 15, 22); }, hex(0xd8433a));
    for (int i = 0; i < 3; ++i)
      paintFlat(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{24 + i * 8.0, 5}, {28 + i * 8.0, 5}, {24 + i * 8.0, 17}, {20 + i * 8.0, 17}});
          },
          hex(0xf2c23a));
  });
  strokeInk(cr, body, weight::small);
  paintFlat(
      cr,
      [](cairo_t* k) {
        polyPath(k, {{45, 11}, {60, 9}, {60, 13}});
      },
      hex(0x9b2d2d), weight::detail);
}

void drawFireBall(cairo_t* cr) {
  // Flame tail streaming right, bright core at the head on the left.
  const double hx = 28, hy = 28;
  // `scale` narrows the flame and pulls in its head, while the x positions of the tail stay fixed,
  // so the three layers nest and still stream equally far. The head's left edge moves from 7.3 at
  // scale 1.15 to 16.8 at 0.62.
  auto tail = [&](double scale, Rgb c, double alpha) {
    paintFlat(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, hx - 18 * scale, hy);
          cairo_curve_to(k, hx - 18 * scale, hy - 22 * scale, hx + 10, hy - 22 * scale, hx + 26,
                         hy - 14 * scale);
          cairo_curve_to(k, hx + 44, hy - 20 * scale, hx + 56, hy - 8 * scale, hx + 66, hy - 12 * scale);
          cairo_curve_to(k, hx + 56, hy - 2, hx + 62, hy + 4, hx + 68, hy + 8 * scale);
          cairo_curve_to(k, hx + 50, hy + 8, hx + 40, hy + 20 * scale, hx + 22, hy + 15 * scale);
          cairo_curve_to(k, hx + 8, hy + 24 * scale, hx - 18 * scale, hy + 20 * scale, hx - 18 * scale, hy);
          cairo_close_path(k);
        },
        c, 0, alpha);
  };
  drawGlow(cr, hx, hy, 28, paint::fireHot, paint::fire, 0.7);
  tail(1.15, hex(0xd8331f), 0.9);
  tail(0.9, paint::fire, 1.0);
  tail(0.62, paint::fireHot, 1.0);
  strokeInk(
      cr,
      [&](cairo_t* k) {
        // Two open curves start from the same point at the head, x 7.5, just inside the widest
        // layer's edge, and stop short of the tail's end, so the ragged end has no ink line.
        cairo_move_to(k, hx - 20.5, hy);
        cairo_curve_to(k, hx - 20.5, hy - 25, hx + 10, hy - 25, hx + 26, hy - 16);
        cairo_move_to(k, hx - 20.5, hy);
        cairo_curve_to(k, hx - 20.5, hy + 23, hx + 8, hy + 27, hx + 22, hy + 17);
      },
      weight::small, hex(0x7a1f10));
  paintFlat(
      cr, [&](cairo_t* k) { ellipsePath(k, hx - 4, hy - 2, 10, 9); }, ink::white, 0, 0.9);
}

void drawAsteroid(cairo_t* cr) {
  const double c = 75, r = 54;
  drawGlow(cr, c, c, 75, paint::fireHot, hex(0xd8331f), 0.75);
  // Flames licking all round (it spins, so they go every way).
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    paintFlat(
        cr,
        [&](cairo_t* k) {
          const double x0 = c + std::cos(a - 0.22) * r, y0 = c + std::sin(a - 0.22) * r;
          const double x1 = c + std::cos(a + 0.22) * r, y1 = c + std::sin(a + 0.22) * r;
          // Reach cycles through 68, 72 and 76, and the end point lies 4 further out. The longest,
          // 80, fall on slanting angles such as 156.9 degrees, where they extend about 74 across,
          // so they stay within the 75 from centre to edge.
          const double tip = r + 14 + (i % 3) * 4;
          cairo_move_to(k, x0, y0);
          const double cx1 = c + std::cos(a - 0.1) * tip, cy1 = c + std::sin(a - 0.1) * tip;
          cairo_curve_to(k, cx1, cy1, cx1, cy1, c + std::cos(a + 0.12) * (tip + 4),
                         c + std::sin(a + 0.12) * (tip + 4));
          const double cx2 = c + std::cos(a + 0.2) * (r + 6), cy2 = c + std::sin(a + 0.2) * (r + 6);
          cairo_curve_to(k, cx2, cy2, cx2, cy2, x1, y1);
          cairo_close_path(k);
        },
        i % 2 ? paint::fire : paint::fireHot, 0, 0.9);
  }
  // One generator feeds both the rock's outline and its pits, so the order of draws matters:
  // adding or removing one reshapes everything drawn from it afterwards.
  Dice d(42);
  std::vector<Pt> rock;
  for (int i = 0; i < 14; ++i) {
    const double a = i * 2 * M_PI / 14, rr = r * d.range(0.86, 1.0);
    rock.push_back({c + std::cos(a) * rr, c + std::sin(a) * rr});
  }
  auto body = [&](cairo_t* k) { blobPath(k, rock, 0.9); };
  paintShape(cr, body, hex(0x7b6a5e), weight::giant, 1.4);
  withClip(cr, body, [&] {
    for (int i = 0; i < 6; ++i) {
      // A pit's centre may lie at (-36, -36), already 50.9 from the middle, with a radius of up to
      // 13, so it can cross the rim; the clip keeps it on the rock.
      const double x = c + d.range(-36, 30), y = c + d.range(-36, 34), rr = d.range(7, 13);
      paintShape2(
          cr, [&](cairo_t* k) { ellipsePath(k, x, y, rr, rr * 0.85); }, hex(0x4e423b), hex(0x9c8b7c),
          weight::detail, 1.0);
    }
    // Glowing cracks.
    strokeInk(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, c - 40, c + 8);
          cairo_line_to(k, c - 16, c + 2);
          cairo_line_to(k, c - 4, c + 20);
          cairo_line_to(k, c + 22, c + 16);
          cairo_move_to(k, c - 4, c - 44);
          cairo_line_to(k, c + 6, c - 18);
          cairo_line_to(k, c + 30, c - 10);
        },
        3.0, paint::fire);
    strokeInk(
        cr,
        [&](cairo_t* k) {
          // Repeats the first points of both cracks, so the two lists must be changed together;
          // each crack's last stretch is left out and stays without the hot core.
          cairo_move_to(k, c - 40, c + 8);
          cairo_line_to(k, c - 16, c + 2);
          cairo_line_to(k, c - 4, c + 20);
          cairo_move_to(k, c - 4, c - 44);
          cairo_line_to(k, c + 6, c - 18);
        },
        1.2, paint::fireHot);
  });
}

}  // namespace

// The size given with each frame is its canvas, and the drawing with its shift has to fit inside:
// the fire ball's glow spans 0 to 56 from top to bottom, or 4 to 60 after the shift, in a height
// of 64.
void addProjectiles(Bake& bake) {
  bake.defineSheet(kSheet, false);
  // Each drawing is moved in a little so that its glow is not cut by the picture's edge.
  bake.addFrame(kSheet, "bullet.png", 18, 14, [](cairo_t* cr) {
    cairo_translate(cr, 1, 2);
    drawBullet(cr);
  });
  bake.addFrame(kSheet, "bullet_2.png", 36, 14, [](cairo_t* cr) { drawShell(cr); });
  bake.addFrame(kSheet, "rocket.png", 74, 26, [](cairo_t* cr) {
    cairo_translate(cr, 2, 2);
    drawRocket(cr);
  });
  bake.addFrame(kSheet, "fire_ball.png", 110, 64, [](cairo_t* cr) {
    cairo_translate(cr, 4, 4);
    drawFireBall(cr);
  });
  bake.addFrame(kSheet, "asteroid.png", 150, 150, [](cairo_t* cr) { drawAsteroid(cr); });
}

}  // namespace artgen
