// The loose pictures the game opens by file name: the sky and the skyline behind every
// level, the splash screen, the title, the snapshot's frame and endless seal, and the mark
// on broken blocks.

#include <cmath>
#include <string>
#include <vector>

#include "artgen/Bake.h"
#include "artgen/Content.h"
#include "artgen/Draw.h"
#include "artgen/Glow.h"
#include "artgen/MainDinos.h"
#include "artgen/StrokeFont.h"

namespace artgen {

namespace {

constexpr int kScreenW = 1280, kScreenH = 720;
// The skyline scrolls at 18 % of the camera: 4096 wide covers a camera run of about
// 7800 points either way from its centred start.
constexpr int kSkylineW = 4096, kSkylineH = 520;

// Stops are fractions of the way from y0 to y1, not pixel positions. The fill covers x 0 to w and
// leaves the gradient as the current source of `cr`.
void verticalGradient(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, Rgb>> stops,
                      double w) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgb(g, t, c.r, c.g, c.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, y0, w, y1 - y0);
  cairo_fill(cr);
  // The context took its own reference in cairo_set_source, so this gives up just the one created
  // here.
  cairo_pattern_destroy(g);
}

// (x, y) is the middle of the leftmost puff, not of the cloud, and `s` scales both offsets and
// radii.
void drawCloud(cairo_t* cr, double x, double y, double s, double alpha) {
  const std::vector<Pt> puffs = {{0, 0}, {34, -18}, {70, -8}, {100, 2}, {52, 8}, {20, 10}};
  // Paired with `puffs` by index: a puff added above needs its radius here, or the loops read past
  // the end.
  const std::vector<double> radii = {26, 32, 28, 20, 26, 22};
  cairo_save(cr);
  // The puffs overlap, so they are painted opaque into a group and `alpha` is applied once to the
  // result. Fading each puff by itself would show the overlaps as darker patches.
  cairo_push_group(cr);
  for (size_t i = 0; i < puffs.size(); ++i)
    paintFlat(
        cr,
        [&](cairo_t* k) {
          ellipsePath(k, x + puffs[i].x * s, y + puffs[i].y * s, radii[i] * s, radii[i] * s * 0.8);
        },
        hex(0xd9e4f4));
  for (size_t i = 0; i < puffs.size(); ++i)
    paintFlat(
        cr,
        [&](cairo_t* k) {
          // The white pass is smaller and shifted up and to the left, which leaves the bluish
          // first pass showing as shade at the lower right.
          ellipsePath(k, x + puffs[i].x * s - 4 * s, y + puffs[i].y * s - 5 * s, radii[i] * s * 0.9,
                      radii[i] * s * 0.7);
        },
        hex(0xffffff));
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void drawSky(cairo_t* cr, int w, int h) {
  verticalGradient(cr, 0, h, {{0, paint::skyHigh}, {0.6, paint::sky}, {1, hex(0xf6e7c8)}}, w);
  // The sun in the upper left, where the light of every picture comes from.
  drawGlow(cr, w * 0.14, h * 0.16, 220, hex(0xfffbe0), hex(0xffe9a6), 0.75);
  paintFlat(
      cr, [&](cairo_t* k) { ellipsePath(k, w * 0.14, h * 0.16, 46, 46); }, hex(0xfff6d0));
  // The fixed seed keeps the clouds and birds in place from run to run. They draw from one
  // sequence, so an extra cloud or an extra draw also moves what follows it.
  Dice d(5);
  for (int i = 0; i < 9; ++i) {
    // Separate declarators are evaluated in order, so x, y and s take their numbers in a fixed
    // sequence. As arguments of one call their order would be up to the compiler. The negative
    // lower bound lets a cloud hang over the left edge.
    const double x = d.range(-60, w - 60), y = d.range(h * 0.06, h * 0.5), s = d.range(0.7, 1.5);
    drawCloud(cr, x, y, s, d.range(0.75, 0.95));
  }
  // Birds.
  for (int i = 0; i < 5; ++i) {
    // Birds are 28 apart with a jitter of up to 8 each, so neighbours stay at least 12 apart.
    const double x = w * 0.55 + i * 28 + d.range(-8, 8), y = h * 0.22 + d.range(-14, 14);
    strokeInk(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, x - 7, y - 2);
          cairo_curve_to(k, x - 4, y - 5, x - 1, y - 3, x, y);
          cairo_curve_to(k, x + 1, y - 3, x + 4, y - 5, x + 7, y - 2);
        },
        1.6, hex(0x3a4a6a), 0.7);
  }
}

// One row of skyline buildings along the bottom: `tone` their colour, heights in [lo, hi].
void drawSkylineRow(cairo_t* cr, int w, int h, unsigned seed, Rgb tone, double lo, double hi, bool windows) {
  // One generator supplies sizes, roofs, gaps and window lights, so an added draw changes the rest
  // of the row.
  Dice d(seed);
  // Starting left of the picture and going on beyond its right side keeps the row from ending in
  // view.
  double x = -20;
  while (x < w + 20) {
    const double bw = d.range(60, 150), bh = d.range(lo, hi);
    const double top = h - bh;
    // Truncation gives the kinds 0 to 4: spire, stepped top, plain block, water tank, mast. The
    // last three share the plain rectangle, and tank and mast are added after the wall is painted.
    const int roof = int(d.range(0, 5));
    auto shape = [&](cairo_t* k) {
      cairo_new_sub_path(k);
      if (roof == 0) {
        // A tower with a spire.
        cairo_move_to(k, x, h);
        cairo_line_to(k, x, top + 30);
        cairo_line_to(k, x + bw * 0.5 - 6, top + 12);
        cairo_line_to(k, x + bw * 0.5, top - 30);
        cairo_line_to(k, x + bw * 0.5 + 6, top + 12);
        cairo_line_to(k, x + bw, top + 30);
        cairo_line_to(k, x + bw, h);
      } else if (roof == 1) {
        // Stepped top.
        cairo_move_to(k, x, h);
        cairo_line_to(k, x, top + 24);
        cairo_line_to(k, x + bw * 0.2, top + 24);
        cairo_line_to(k, x + bw * 0.2, top);
        cairo_line_to(k, x + bw * 0.8, top);
        cairo_line_to(k, x + bw * 0.8, top + 24);
        cairo_line_to(k, x + bw, top + 24);
        cairo_line_to(k, x + bw, h);
      } else {
        cairo_rectangle(k, x, top, bw, bh);
      }
      cairo_close_path(k);
    };
    paintFlat(cr, shape, tone);
    // A lit edge towards the sun on the left, a shade on the right.
    paintFlat(
        cr, [&](cairo_t* k) { cairo_rectangle(k, x, top + (roof == 1 ? 24 : 0), 4, bh); },
        lightOf(tone, 0.25));
    paintFlat(
        cr,
        [&](cairo_t* k) {
          // Shade begins where the right wall does: 24 below `top` on a stepped roof, 30 below on
          // a spire, at `top` on the rest. With the full height bh it can run past the foot of the
          // building, below h.
          cairo_rectangle(k, x + bw - 10, top + (roof == 1 ? 24 : 30 * (roof == 0)), 10, bh);
        },
        shadowOf(tone), 0, 0.35);
    // Even on the narrowest building, 60 wide, the tank spans 36 to 58 and stays on the roof.
    if (roof == 3) {
      // A water tank on legs.
      paintFlat(
          cr, [&](cairo_t* k) { cairo_rectangle(k, x + bw * 0.6, top - 22, 22, 16); }, tone);
      strokeInk(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, x + bw * 0.6 + 3, top - 6);
            cairo_line_to(k, x + bw * 0.6 + 3, top);
            cairo_move_to(k, x + bw * 0.6 + 19, top - 6);
            cairo_line_to(k, x + bw * 0.6 + 19, top);
          },
          2, tone);
    } else if (roof == 4) {
      strokeInk(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, x + bw * 0.3, top);
            cairo_line_to(k, x + bw * 0.3, top - 28);
          },
          2, tone);
    }
    if (windows) {
      // Both window colours are mixed from the row's tone, so windows keep the haze of their row.
      const Rgb lit = mix(tone, hex(0xfff3c4), 0.45), dark = mix(tone, hex(0x1d2a4a), 0.25);
      // Rows begin 36 below `top`, under the shoulders of the spire (30) and the step (24). Each
      // window takes one draw to decide whether it is lit, about 22 in 100, so the number of
      // windows also shifts the buildings that come after.
      for (double wy = top + 36; wy < h - 16; wy += 22)
        for (double wx = x + 10; wx < x + bw - 14; wx += 16)
          paintFlat(
              cr, [&](cairo_t* k) { cairo_rectangle(k, wx, wy, 7, 10); }, d.unit() < 0.22 ? lit : dark, 0,
              0.8);
    }
    // Neighbours overlap by up to 10 or leave a gap of up to 16. A building is at least 60 wide,
    // so x grows by 50 or more and the loop ends.
    x += bw + d.range(-10, 16);
  }
}

// Rows go from back to front, each darker and lower than the one behind it. The tallest roof is
// 360 plus a spire of 30, so 390 of the 520 pixels of height are used at most.
void drawSkyline(cairo_t* cr, int w, int h) {
  drawSkylineRow(cr, w, h, 3, hex(0xa9bfdc), 160, 360, false);
  drawSkylineRow(cr, w, h, 4, hex(0x8aa3c9), 110, 280, true);
  drawSkylineRow(cr, w, h, 9, hex(0x6d86b3), 60, 190, true);
  // Haze at the foot, where the streets are.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, h - 90, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.96, 0.91, 0.78, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.96, 0.91, 0.78, 0.6);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, h - 90, w, 90);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// "STOMPOLIS" in chunky letters with a deep dark rim, an orange-to-yellow face and a few
// claw scratches; centred on cx with its baseline at y.
void drawLogo(cairo_t* cr, double cx, double y, double height) {
  Lettering deep;
  deep.height = height;
  deep.weight = 0.3;
  deep.outline = height * 0.13;
  deep.spacing = 1.02;
  deep.rim = hex(0x3a1c12);
  deep.fill = hex(0x3a1c12);
  deep.slant = 0.08;
  const std::string word = "STOMPOLIS";
  // Measured once and used for each layer: a left edge computed per layer could shift the layers
  // against one another.
  const double w = textWidth(word, deep);
  // Claw marks behind the last letters: they tear the burst above and below the word and
  // never cross a letter, so the name reads whole.
  for (int i = 0; i < 3; ++i) {
    const double x0 = cx + w * 0.18 + i * height * 0.16, y0 = y - height * 1.45;
    strokeInk(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, x0, y0);
          cairo_curve_to(k, x0 + height * 0.15, y0 + height * 0.6, x0 + height * 0.24, y0 + height * 1.1,
                         x0 + height * 0.3, y0 + height * 1.9);
        },
        height * 0.07, hex(0x24191a));
    strokeInk(
        cr,
        [&](cairo_t* k) {
          // A thinner, slightly shorter pale line inside the dark one leaves a dark edge around
          // each scratch.
          cairo_move_to(k, x0 + 1, y0 + 4);
          cairo_curve_to(k, x0 + height * 0.15, y0 + height * 0.6, x0 + height * 0.24, y0 + height * 1.1,
                         x0 + height * 0.29, y0 + height * 1.8);
        },
        height * 0.025, hex(0xf7f1de));
  }
  // Extrusion down and to the right, away from the light.
  for (int i = 6; i >= 1; --i)
    drawText(cr, word, cx - w / 2 + i * height * 0.02, y + i * height * 0.025, deep);
  // Copying keeps height, weight, spacing and slant equal, so the face lands on the same letter
  // shapes as the extrusion. The copies beneath were drawn farthest first; at a height of 80 the
  // farthest lies 9.6 right and 12 down.
  Lettering face = deep;
  face.outline = height * 0.08;
  face.rim = hex(0x24191a);
  face.fill = hex(0xff8a1e);
  drawText(cr, word, cx - w / 2, y, face);
  // The sunlit upper half of each stroke.
  cairo_save(cr);
  // The band runs from 1.2 to 0.58 of the height above the baseline, so yellow covers about the
  // top 42 % of the letters. Its width of 2w leaves room for the slant at both ends.
  cairo_rectangle(cr, cx - w, y - height * 1.2, 2 * w, height * 0.62);
  cairo_clip(cr);
  Lettering top = face;
  // No outline here, or it would paint over the dark rim of the face.
  top.outline = 0;
  top.fill = hex(0xffd34a);
  drawText(cr, word, cx - w / 2, y, top);
  cairo_restore(cr);
}

void drawTitle(cairo_t* cr, int w, int h) {
  // A wide burst behind the word, so the title reads on any background.
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h * 0.5);
  // The stars are drawn round and stretched sideways. For h = 300 the outer radius of 138 becomes
  // about 317 across, inside the half width of 380.
  cairo_scale(cr, 2.3, 1.0);
  paintFlat(
      cr, [&](cairo_t* k) { starPath(k, 0, 0, h * 0.3, h * 0.46, 16, 0.1); }, hex(0xffe9a6), weight::large,
      0.95);
  paintFlat(
      cr, [&](cairo_t* k) { starPath(k, 0, 0, h * 0.24, h * 0.38, 16, 0.3); }, hex(0xfff6d0), 0, 0.9);
  // The stretch has to be undone before the logo, or the letters would be 2.3 times as wide.
  cairo_restore(cr);
  drawLogo(cr, w / 2.0 - 8, h * 0.64, 80);
}

// (x, groundY) is the lower left corner of the wall, and the building rises from there. The seed
// settles which windows are lit.
void drawSimpleBuilding(cairo_t* cr, double x, double groundY, double w, double h, Rgb wall, unsigned seed) {
  paintShape(
      cr, [&](cairo_t* k) { cairo_rectangle(k, x, groundY - h, w, h); }, wall, weight::giant, 0.5);
  Dice d(seed);
  // Windows are 24 by 28. The limits keep them at least 6 from the right wall and 12 above the
  // ground. A wall of 240 by 420 gets 5 columns and 9 rows.
  for (double wy = groundY - h + 18; wy < groundY - 40; wy += 44)
    for (double wx = x + 14; wx < x + w - 30; wx += 40) {
      const bool lit = d.unit() < 0.3;
      paintShape2(
          cr, [&](cairo_t* k) { cairo_rectangle(k, wx, wy, 24, 28); }, lit ? hex(0xffe9a6) : paint::window,
          paint::windowDark, weight::small, 1.2);
    }
  // The cornice overhangs the wall by 6 on each side and overlaps its top by 2, covering the
  // outline there.
  paintShape(
      cr, [&](cairo_t* k) { cairo_rectangle(k, x - 6, groundY - h - 12, w + 12, 14); }, lightOf(wall, 0.35),
      weight::small, 0.6);
}

// `flip` is 1 or -1 and multiplies the sideways offsets, so it mirrors the figure about x. The
// legs come before the body, which covers their upper ends at groundY - 20.
void drawTinyPerson(cairo_t* cr, double x, double groundY, Rgb shirt, double flip) {
  paintShape(
      cr,
      [&](cairo_t* k) {
        taperPath(k, {x, groundY - 20}, {x + flip * 6, groundY}, 3, 2.5);
      },
      hex(0x3a3f58), weight::small);
  paintShape(
      cr,
      [&](cairo_t* k) {
        taperPath(k, {x, groundY - 20}, {x - flip * 5, groundY - 2}, 3, 2.5);
      },
      hex(0x3a3f58), weight::small);
  paintShape(
      cr, [&](cairo_t* k) { roundRectPath(k, x - 6, groundY - 40, 12, 22, 4); }, shirt, weight::small);
  paintShape(
      cr,
      [&](cairo_t* k) {
        taperPath(k, {x, groundY - 38}, {x - flip * 8, groundY - 54}, 2.5, 2.2);
      },
      shirt, weight::small);
  paintShape(
      cr, [&](cairo_t* k) { ellipsePath(k, x + flip * 1, groundY - 47, 7, 7); }, hex(0xf1c9a0),
      weight::small);
}

// Painted from back to front: sky, skyline, street, buildings, dinosaur, people, logo.
void drawSplash(cairo_t* cr, int w, int h) {
  drawSky(cr, w, h);
  cairo_save(cr);
  // Shows the skyline from x 900 onwards. Its foot lands at h - 40, 30 below the street line at h
  // - 70, so the street painted next hides the lower edge.
  cairo_translate(cr, -900, h - 560);
  drawSkyline(cr, kSkylineW, 520);
  cairo_restore(cr);
  const double ground = h - 70;
  // Street.
  paintShape(
      cr, [&](cairo_t* k) { cairo_rectangle(k, -10, ground, w + 20, 90); }, paint::asphalt, weight::giant,
      0.4);
  paintShape(
      cr, [&](cairo_t* k) { cairo_rectangle(k, -10, ground - 4, w + 20, 12); }, paint::pavement,
      weight::small, 0.5);
  // Dashes 80 long with gaps of 80; at a width of 1280 the last one starts at 1160.
  for (double x = 40; x < w; x += 160)
    paintFlat(
        cr, [&](cairo_t* k) { roundRectPath(k, x, ground + 40, 80, 7, 3); }, hex(0xf3efe2));
  // Buildings on either side, one with a bite out of its top.
  drawSimpleBuilding(cr, 900, ground, 240, 420, hex(0xb5523b), 1);
  // Runs to x 1330, so the right edge of the screen cuts it off.
  drawSimpleBuilding(cr, 1150, ground, 180, 300, hex(0x5e86b8), 2);
  drawSimpleBuilding(cr, 40, ground, 170, 260, hex(0xf0c766), 3);
  // The T-rex, roaring, big.
  cairo_save(cr);
  cairo_translate(cr, 560, ground + 12);
  // The negative y scale turns the drawing over, so whatever has positive y stands above the
  // ground. Without it the dinosaur would hang upside down below the street.
  cairo_scale(cr, 2.05, -2.05);
  drawMainDinosaur(cr, "trex", "air_attack", 1);
  cairo_restore(cr);
  // People running for their lives.
  drawTinyPerson(cr, 170, ground + 30, hex(0xd8433a), 1);
  drawTinyPerson(cr, 230, ground + 36, hex(0x5fae4a), -1);
  drawTinyPerson(cr, 1010, ground + 34, hex(0xe86a9a), 1);
  drawLogo(cr, 372, 128, 68);
}

void drawFrame(cairo_t* cr, int w, int h) {
  // A photo card: soft shadow, off-white paper, tape on the top corners. The game lays the
  // snapshot over it, centred at (275, 327.5).
  paintFlat(
      cr, [&](cairo_t* k) { roundRectPath(k, 8, 10, w - 10, h - 12, 10); }, hex(0x2a2530), 0, 0.3);
  paintShape(
      cr, [&](cairo_t* k) { roundRectPath(k, 2, 2, w - 12, h - 12, 8); }, hex(0xfbf6e9), weight::large, 0.25);
  paintFlat(
      cr, [&](cairo_t* k) { cairo_rectangle(k, 20, 96, w - 50, h - 200); }, hex(0x3a3440));
  for (const Pt& p : std::vector<Pt>{{74, 18}, {w - 94.0, 18}}) {
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, p.x < w / 2 ? -0.3 : 0.3);
    paintFlat(
        cr, [](cairo_t* k) { cairo_rectangle(k, -42, -12, 84, 24); }, hex(0xf2e6b8), weight::detail, 0.85);
    cairo_restore(cr);
  }
  // The strip of paper under the picture is left blank: the game writes the greeting there
  // in the player's language, beside its share button.
}

// The rosette and the disc scale with `size`, while the tails, lettering and small stars use fixed
// distances. Their proportions fit a size of 200, where the tails end at y 198.
void drawSeal(cairo_t* cr, int size) {
  const double c = size / 2.0;
  // Ribbon tails, the rosette, a pale middle where the game prints the city count.
  for (double side : {-1.0, 1.0})
    paintShape(
        cr,
        [&](cairo_t* k) {
          // `side` mirrors the tail. The upper ends start at c + 30, under the rosette, which is
          // painted later and hides them.
          polyPath(k, {{c + side * 20, c + 30},
                       {c + side * 52, c + 96},
                       {c + side * 34, c + 88},
                       {c + side * 26, c + 98},
                       {c + side * 4, c + 40}});
        },
        hex(0xc8352f), weight::small);
  paintShape(
      cr, [&](cairo_t* k) { starPath(k, c, c - 6, c * 0.72, c * 0.8, 20, 0); }, paint::gold, weight::large);
  paintShape(
      cr, [&](cairo_t* k) { ellipsePath(k, c, c - 6, c * 0.62, c * 0.62); }, hex(0xfff3c4), weight::small);
  Lettering l;
  l.height = 15;
  l.outline = 0;
  l.weight = 0.26;
  l.fill = hex(0xc8352f);
  drawTextCentred(cr, "ENDLESS", c, c - 26, l);
  // Three small stars 18 apart, the outer two 4 higher than the middle one, follow the curve of
  // the disc.
  for (int i = -1; i <= 1; ++i)
    paintFlat(
        cr, [&](cairo_t* k) { starPath(k, c + i * 18, c + 36 - std::abs(i) * 4, 2.4, 6, 5, -M_PI / 2); },
        hex(0xc8352f));
}

void drawBrokenMark(cairo_t* cr, int size) {
  const double c = size / 2.0, r = size * 0.36;
  auto cross = [&](double width, Rgb colour) {
    strokeInk(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, c - r, c - r);
          cairo_line_to(k, c + r, c + r);
          cairo_move_to(k, c + r, c - r);
          cairo_line_to(k, c - r, c + r);
        },
        width, colour);
  };
  // Widest first, since each pass covers the middle of the one before. For a size of 90 the widths
  // are 27, 19.8 and 12.6, which leaves a dark and a white border of 3.6 each.
  cross(size * 0.3, ink::outline);
  cross(size * 0.22, ink::white);
  cross(size * 0.14, hex(0xe8332a));
}

}  // namespace

// The sizes passed to addPicture and to the drawing have to agree, because the functions place
// things relative to the w and h they are given.
void addPictures(Bake& bake) {
  bake.addPicture("background.png", kScreenW, kScreenH, [](cairo_t* cr) { drawSky(cr, kScreenW, kScreenH); });
  bake.addPicture("background_city.png", kSkylineW, kSkylineH,
                  [](cairo_t* cr) { drawSkyline(cr, kSkylineW, kSkylineH); });
  bake.addPicture("gui/splashscreen.png", kScreenW, kScreenH,
                  [](cairo_t* cr) { drawSplash(cr, kScreenW, kScreenH); });
  // The name is what the game opens, so a change of spelling has to be made on both sides.
  bake.addPicture("tittle.png", 760, 300, [](cairo_t* cr) { drawTitle(cr, 760, 300); });
  bake.addPicture("frame.png", 560, 665, [](cairo_t* cr) { drawFrame(cr, 560, 665); });
  bake.addPicture("endless_seal.png", 200, 200, [](cairo_t* cr) { drawSeal(cr, 200); });
  bake.addPicture("x.png", 90, 90, [](cairo_t* cr) { drawBrokenMark(cr, 90); });
}

}  // namespace artgen
