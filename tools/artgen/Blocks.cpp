// Building blocks. A building is a column of blocks; every block texture comes with three
// damage frames ("<texture>_1.png" … "_3.png") and every style with one rubble frame
// ("<style>_break.png"), the names the game derives from the intact texture. Style names
// never contain "_" so that the rubble name is the style.

#include <cmath>
#include <string>
#include <vector>

#include "artgen/Bake.h"
#include "artgen/Content.h"
#include "artgen/Draw.h"

namespace artgen {

namespace {

// The fixed offsets in drawBlock rely on this height. The balcony, for example, reaches down to 24
// + 50 + 20 = 94 and still fits in 110.
constexpr int kBlockHeight = 110;
// The rubble picture is short: the game hangs it from an anchor above its top so that its
// foot lands on the street where the building stood.
constexpr int kRubbleHeight = 50;

// Selects the wall texture, and in drawBlock also the number and width of the windows and whether
// there is a balcony.
enum class Facade { BRICK, GLASS, CONCRETE, STUCCO };

// `width` is the picture width in pixels. `trim` colours window frames, sills and pilasters;
// `accent` colours the door, the awning and the tint of the glass wall.
struct BlockStyle {
  const char* name;
  Facade facade;
  int width;
  Rgb wall, trim, accent;
};

// The order matters: addBlocks hands out damage seeds while walking this list, so a style inserted
// in front changes the damage pictures of all those after it.
const std::vector<BlockStyle>& styles() {
  static const std::vector<BlockStyle> list = {
      {"brick", Facade::BRICK, 220, hex(0xb5523b), hex(0xe8d9b8), hex(0x2f7f6f)},
      {"glass", Facade::GLASS, 200, hex(0x5e86b8), hex(0xd6e2ee), hex(0x3a4f73)},
      {"concrete", Facade::CONCRETE, 240, hex(0xa8a29a), hex(0xe3ddd2), hex(0xd98a2b)},
      {"stucco", Facade::STUCCO, 200, hex(0xf0c766), hex(0xfff4da), hex(0x4f9fc4)},
  };
  return list;
}

// drawBlock compares these strings: "base", "roof" and "b" have branches of their own, and "a"
// gets plain unlit windows. Their order also feeds the damage seeds.
const char* kVariants[] = {"a", "b", "base", "roof"};

// The rectangle given is the pane alone. The frame adds 3 pixels around it, and the sill reaches 6
// pixels past each side and 8 below, so callers must leave that much room.
void drawWindow(cairo_t* cr, double x, double y, double w, double h, const BlockStyle& s, bool lit) {
  // Frame, then the pane with a glint from the upper left, then the sill.
  paintShape(
      cr, [&](cairo_t* c) { cairo_rectangle(c, x - 3, y - 3, w + 6, h + 6); }, s.trim, weight::detail, 0.5);
  const Rgb pane = lit ? hex(0xffe9a6) : paint::window;
  paintShape2(
      cr, [&](cairo_t* c) { cairo_rectangle(c, x, y, w, h); }, pane, paint::windowDark, weight::detail, 1.4);
  withClip(
      cr, [&](cairo_t* c) { cairo_rectangle(c, x, y, w, h); },
      [&] {
        paintFlat(
            cr,
            [&](cairo_t* c) {
              polyPath(c,
                       {{x + w * 0.15, y + h}, {x + w * 0.55, y}, {x + w * 0.75, y}, {x + w * 0.35, y + h}});
            },
            ink::white, 0, 0.45);
      });
  // Drawn after the glint, so the bar in the middle stays solid and splits the pane in two.
  strokeInk(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, x + w / 2, y);
        cairo_line_to(c, x + w / 2, y + h);
      },
      weight::detail * 1.3, s.trim);
  paintShape(
      cr, [&](cairo_t* c) { cairo_rectangle(c, x - 6, y + h + 2, w + 12, 6); }, s.trim, weight::detail, 0.6);
}

// Covers the full w by h area and relies on the caller's clip to keep it inside the wall.
void drawFacadeTexture(cairo_t* cr, const BlockStyle& s, int w, int h) {
  const Rgb line = shadowOf(s.wall);
  switch (s.facade) {
    case Facade::BRICK:
      for (int row = 0; row * 10 < h; ++row) {
        strokeInk(
            cr,
            [&](cairo_t* c) {
              cairo_move_to(c, 0, row * 10 + 0.5);
              cairo_line_to(c, w, row * 10 + 0.5);
              // Odd rows start 12 pixels in, half of the 24-pixel brick, which gives the staggered
              // bond. The added 0.5 centres a 1-pixel line on a pixel, so it stays sharp.
              for (int col = (row % 2) * 12; col < w; col += 24) {
                cairo_move_to(c, col + 0.5, row * 10);
                cairo_line_to(c, col + 0.5, row * 10 + 10);
              }
            },
            1.0, line, 0.55);
      }
      break;
    case Facade::GLASS:
      paintFlat(
          cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, w, h); }, s.accent, 0, 0.35);
      // At a width of 200 the bars start at 10, 55, 100, 145 and 190; the right pilaster later
      // covers most of the last one.
      for (int x = 10; x < w; x += 45) {
        paintShape(
            cr, [&](cairo_t* c) { cairo_rectangle(c, x, 0, 8, h); }, s.trim, 0, 0.5);
      }
      break;
    case Facade::CONCRETE:
      for (int y = 0; y < h; y += 55) {
        paintShape(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 0, y, w, 14); }, lightOf(s.wall, 0.25), 0, 0.4);
      }
      break;
    case Facade::STUCCO: {
      // The fixed seed gives the same speckles on every call, so the intact wall and the wall
      // under its damage frames match.
      Dice d(7);
      for (int i = 0; i < 40; ++i) {
        const double x = d.range(0, w), y = d.range(0, h);
        paintFlat(
            cr, [&](cairo_t* c) { ellipsePath(c, x, y, d.range(1, 3), d.range(1, 2)); }, line, 0, 0.25);
      }
      break;
    }
  }
}

void drawAwning(cairo_t* cr, double x, double y, double w, Rgb colour) {
  // Striped shop awning, hanging forward.
  auto shape = [&](cairo_t* c) { polyPath(c, {{x, y}, {x + w, y}, {x + w + 6, y + 22}, {x - 6, y + 22}}); };
  // White goes down first and the coloured stripes, 8 wide every 16 pixels, cover half of it. The
  // clip cuts them to the slanted sides.
  paintShape(cr, shape, ink::white, weight::detail);
  withClip(cr, shape, [&] {
    for (double sx = x - 6; sx < x + w + 6; sx += 16)
      paintFlat(
          cr, [&](cairo_t* c) { cairo_rectangle(c, sx, y, 8, 22); }, colour);
  });
  // Half circles hang under each stripe, outside the clip. With y pointing down, the arc from 0 to
  // pi is the lower half.
  for (double sx = x - 6; sx < x + w + 6; sx += 16)
    paintFlat(
        cr, [&](cairo_t* c) { cairo_arc(c, sx + 4, y + 22, 4, 0, M_PI); }, colour, weight::detail);
  strokeInk(cr, shape, weight::detail);
}

// Paints from back to front: wall, texture, openings, pilasters, outline. The damage frames call
// this again with the same arguments, so a damaged block lies exactly over its intact one.
void drawBlock(cairo_t* cr, const BlockStyle& s, const std::string& variant, int w, int h) {
  // One path serves as fill, clip and final outline, so the three always agree.
  auto wall = [&](cairo_t* c) { cairo_rectangle(c, 1.5, 1.5, w - 3, h - 3); };
  paintShape(cr, wall, s.wall, 0, 0.35);
  withClip(cr, wall, [&] { drawFacadeTexture(cr, s, w, h); });

  const bool lit = variant == "b";
  if (variant == "base") {
    // Ground floor: a door and a shop window under an awning.
    const double doorX = w * 0.12;
    paintShape(
        cr, [&](cairo_t* c) { cairo_rectangle(c, doorX, h - 70, 34, 68); }, s.accent, weight::detail);
    paintFlat(
        cr, [&](cairo_t* c) { cairo_rectangle(c, doorX + 6, h - 62, 22, 24); }, paint::window,
        weight::detail);
    paintFlat(
        cr, [&](cairo_t* c) { ellipsePath(c, doorX + 27, h - 34, 2.5, 2.5); }, paint::gold, weight::detail);
    // At height 110 the awning spans 18 to 40 and its scallops end at 44, just above the window
    // frame, which starts at 48 - 3 = 45.
    const double shopX = w * 0.38, shopW = w * 0.52;
    drawWindow(cr, shopX, h - 62, shopW, 48, s, true);
    drawAwning(cr, shopX - 8, h - 92, shopW + 16, s.accent);
  } else {
    // Brick (220) and concrete (240) get three windows by their width, glass gets three by its
    // facade, and stucco (200) gets two.
    const int count = s.facade == Facade::GLASS ? 3 : (w >= 220 ? 3 : 2);
    const double winW = s.facade == Facade::CONCRETE ? 50 : 38;
    const double winH = variant == "roof" ? 42 : 50;
    // Roof windows start lower and are shorter, because the cornice takes the rows down to 26.
    const double top = variant == "roof" ? 44 : 24;
    // Leaves equal gaps between the windows and at both ends. For brick that is (220 - 3 * 38) / 4
    // = 26.5 pixels.
    const double gap = (w - count * winW) / (count + 1);
    for (int i = 0; i < count; ++i) drawWindow(cr, gap + i * (winW + gap), top, winW, winH, s, lit && i == 1);
    if (variant == "b" && s.facade != Facade::GLASS) {
      // A small balcony on the middle window.
      const double bx = gap + (winW + gap) - 10;
      paintShape(
          cr, [&](cairo_t* c) { cairo_rectangle(c, bx, top + winH - 6, winW + 20, 8); }, s.trim,
          weight::detail);
      strokeInk(
          cr,
          [&](cairo_t* c) {
            for (double x = bx + 3; x <= bx + winW + 17; x += 6) {
              cairo_move_to(c, x, top + winH + 2);
              cairo_line_to(c, x, top + winH + 20);
            }
            cairo_move_to(c, bx, top + winH + 20);
            cairo_line_to(c, bx + winW + 20, top + winH + 20);
          },
          2.0, ink::outline);
    }
    if (variant == "roof") {
      // Cornice along the top.
      paintShape(
          cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 2, w, 16); }, s.trim, weight::detail, 0.8);
      paintShape(
          cr, [&](cairo_t* c) { cairo_rectangle(c, 6, 18, w - 12, 8); }, shadowOf(s.trim), weight::detail,
          0.4);
      for (double x = 14; x < w - 10; x += 22)
        paintFlat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, x, 20, 8, 6); }, s.trim, weight::detail);
    }
  }
  // Side pilasters frame the block so stacked blocks read as one building.
  paintShape(
      cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, 8, h); }, s.trim, weight::detail, 0.5);
  paintShape(
      cr, [&](cairo_t* c) { cairo_rectangle(c, w - 8, 0, 8, h); }, s.trim, weight::detail, 0.5);
  // The outline comes last because the pilasters cover the wall's left and right edges.
  strokeInk(cr, wall, weight::large);
}

// A jagged crack running from (x, y) in the direction a.
void crack(cairo_t* cr, Dice& d, double x, double y, double a, double len, double width) {
  std::vector<Pt> pts{{x, y}};
  double px = x, py = y;
  // Each step is 8 pixels long, so a length of 20 gives three steps, 24 pixels in all. The turns
  // add up in `a`, which makes the crack wander instead of shaking around a straight line.
  for (double run = 0; run < len; run += 8) {
    a += d.range(-0.6, 0.6);
    px += std::cos(a) * 8;
    py += std::sin(a) * 8;
    pts.push_back({px, py});
  }
  strokeInk(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, pts[0].x, pts[0].y);
        for (const Pt& p : pts) cairo_line_to(c, p.x, p.y);
      },
      width);
  // A long crack gets one thinner side branch, starting at its middle point but turned from the
  // heading it had at its end. The longest crack drawDamage asks for is 75, whose branch is 30
  // long and so does not branch again.
  if (len > 30)
    crack(cr, d, pts[pts.size() / 2].x, pts[pts.size() / 2].y, a + d.range(0.6, 1.2), len * 0.4, width * 0.7);
}

// The points keep equal angles and only their distance varies, so the outline cannot cross itself.
// With r = 20 they lie 11 to 23 pixels out, before the height is flattened to 0.8.
std::vector<Pt> jaggedBlob(Dice& d, double cx, double cy, double r, int points) {
  std::vector<Pt> pts;
  for (int i = 0; i < points; ++i) {
    const double a = 2 * M_PI * i / points;
    const double rr = r * d.range(0.55, 1.15);
    pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr * 0.8});
  }
  return pts;
}

void drawDamage(cairo_t* cr, const BlockStyle& s, int level, int w, int h, unsigned seed) {
  // The seed makes the damage the same on every bake. Each level has its own seed, so cracks and
  // holes do not stay in place from one level to the next.
  Dice d(seed);
  // Soot and dust stains.
  for (int i = 0; i < level * 2; ++i) {
    const double x = d.range(10, w - 10), y = d.range(10, h - 10);
    paintFlat(
        cr, [&](cairo_t* c) { ellipsePath(c, x, y, d.range(10, 26), d.range(8, 16)); }, hex(0x3b3333), 0,
        0.18);
  }
  const int cracks = level == 1 ? 3 : (level == 2 ? 6 : 9);
  for (int i = 0; i < cracks; ++i) {
    const bool fromTop = d.unit() < 0.5;
    const double x = d.range(12, w - 12);
    // Cracks start 2 pixels inside the top or bottom edge and head inwards; with y down, pi / 2
    // points down. The greatest length grows from 55 at level 1 to 75 at level 3.
    crack(cr, d, x, fromTop ? 2 : h - 2, fromTop ? M_PI / 2 : -M_PI / 2, d.range(20, 45 + level * 10),
          1.6 + level * 0.4);
  }
  if (level >= 2) {
    // Holes knocked into the wall, dark inside, ragged rim.
    const int holes = level == 2 ? 1 : 3;
    for (int i = 0; i < holes; ++i) {
      // The radius is 20 to 26 at level 2 and 24 to 30 at level 3.
      const double cx = d.range(30, w - 30), cy = d.range(30, h - 30), r = d.range(12, 18) + level * 4;
      // The points are fixed before painting, so the path callback traces the same outline however
      // often it runs.
      const auto pts = jaggedBlob(d, cx, cy, r, 9);
      // Dark where the rim shades the hole, the far inside wall catching the light.
      paintShape2(
          cr, [&](cairo_t* c) { polyPath(c, pts); }, hex(0x1c1617), shadowOf(shadowOf(s.wall)), weight::small,
          0.7);
      // Bent reinforcing bars stick out of the bigger holes.
      if (level == 3)
        strokeInk(
            cr,
            [&](cairo_t* c) {
              cairo_move_to(c, cx - r * 0.6, cy - r * 0.2);
              cairo_curve_to(c, cx - r * 0.1, cy - r * 0.5, cx + r * 0.2, cy + r * 0.1, cx + r * 0.9,
                             cy - r * 0.3);
            },
            2.0, hex(0x8a5a3a));
    }
  }
  if (level == 3) {
    // Chunks broken off the corners and edges.
    cairo_save(cr);
    // CLEAR erases to full transparency, wall outline included, so this must follow all other
    // drawing. The save and restore around it bring the normal operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int i = 0; i < 3; ++i) {
      // The three bites are centred on the left, right and top edges in turn, so about half of
      // each falls outside the picture.
      const double cx = i == 0 ? 0 : (i == 1 ? w : d.range(40, w - 40));
      const double cy = i == 2 ? 0 : d.range(0, h);
      cairo_new_path(cr);
      polyPath(cr, jaggedBlob(d, cx, cy, d.range(14, 22), 8));
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
}

void drawRubble(cairo_t* cr, const BlockStyle& s, int w, int h) {
  // The seed is the same for every style, so styles of equal width, such as glass and stucco, get
  // the same pile in different colours.
  Dice d(91);
  // Dust under the pile.
  paintFlat(
      cr, [&](cairo_t* c) { ellipsePath(c, w / 2.0, h - 8, w * 0.48, 10); }, hex(0x6a5f58), 0, 0.35);
  // Pieces from the back of the pile to the front, big to small.
  for (int i = 0; i < 22; ++i) {
    const double t = i / 22.0;
    const double x = d.range(16, w - 16);
    // Is 1 in the middle and 0 at the sides, which heaps the pile up. At width 200 the first piece
    // can rise 26 pixels at x = 100 but only about 4 at x = 16. Later pieces lie lower and are
    // smaller.
    const double spread = 1.0 - std::fabs(x - w / 2.0) / (w / 2.0);
    const double y = h - 8 - spread * d.range(6, 26) * (1.0 - t * 0.5);
    const double r = d.range(7, 15) * (1.2 - t * 0.5);
    Rgb colour = d.unit() < 0.6 ? s.wall : (d.unit() < 0.5 ? s.trim : hex(0x8b857e));
    const auto pts = jaggedBlob(d, x, y, r, 6);
    paintShape(
        cr, [&](cairo_t* c) { polyPath(c, pts); }, colour, weight::small, 0.9);
    // True for pieces 2, 7, 12 and 17, so four broken beams stick out of the pile.
    if (i % 5 == 2)
      strokeInk(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, x - r, y - r * 0.2);
            cairo_line_to(c, x + r * 1.4, y - r * 1.1);
          },
          2.0, hex(0x7d5136));
  }
  // A broken window frame on top.
  paintShape(
      cr,
      [&](cairo_t* c) {
        // Points are transformed as they are added to the path, so the rectangle stays tilted
        // after the restore, while the outline is stroked without the rotation.
        cairo_save(c);
        cairo_translate(c, w * 0.58, h - 30);
        cairo_rotate(c, -0.35);
        cairo_rectangle(c, -14, -10, 28, 20);
        cairo_restore(c);
      },
      paint::windowDark, weight::small);
}

}  // namespace

void addBlocks(Bake& bake) {
  // Must come before the first addFrame, which asserts that the sheet exists. As the sheet is not
  // splittable, all 68 frames, 17 per style, share one property list.
  bake.defineSheet("map", false);
  unsigned seed = 1;
  for (const BlockStyle& s : styles()) {
    const int w = s.width, h = kBlockHeight;
    for (const char* v : kVariants) {
      const std::string base = std::string(s.name) + "_" + v;
      const std::string variant = v;
      // The callback copies its values because it runs in Bake::run, long after this loop has
      // moved on.
      bake.addFrame("map", base + ".png", w, h,
                    [s, variant, w, h](cairo_t* cr) { drawBlock(cr, s, variant, w, h); });
      for (int level = 1; level <= 3; ++level) {
        // The levels stay below 31, so no two frames share a seed: the first block gets 32 to 34
        // and the second 63 to 65.
        const unsigned sd = seed * 31 + unsigned(level);
        bake.addFrame("map", base + "_" + std::to_string(level) + ".png", w, h,
                      [s, variant, w, h, level, sd](cairo_t* cr) {
                        drawBlock(cr, s, variant, w, h);
                        drawDamage(cr, s, level, w, h, sd);
                      });
      }
      ++seed;
    }
    // The rubble shows none of the variant's features, so one frame serves all four variants of a
    // style.
    bake.addFrame("map", std::string(s.name) + "_break.png", w, kRubbleHeight,
                  [s, w](cairo_t* cr) { drawRubble(cr, s, w, kRubbleHeight); });
  }
}

}  // namespace artgen
