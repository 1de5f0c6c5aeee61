/*
 * Paints a level dictionary as a small picture with cairo, working from back to front: paper
 * frame, sky, sun, far skyline, buildings, street, border. drawCard runs the whole sequence;
 * readBuildings turns the level's block entries into grouped, left-to-right buildings in world
 * points, and drawCard scales these to card pixels and hands each block to drawBlock. One Draws
 * generator serves the sun, the skyline and the windows in turn, so the order and number of its
 * calls are part of the picture: an extra draw early on changes the random choices after it.
 */
#include "levelmap/CityCard.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "levelmap/LevelFields.h"

namespace citycard {
namespace {

using engine::Value;
using engine::ValueMap;

constexpr double kDesignHeight = 720;

struct Rgb {
  double r, g, b;
};

// Splits 0xRRGGBB into the 0 to 1 channels cairo takes: 0xb9503a gives 185/255, 80/255 and 58/255.
constexpr Rgb hex(std::uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

Rgb shade(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void setColour(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

constexpr Rgb kInk = hex(0x24191a);
constexpr Rgb kPaper = hex(0xf7e9c8);
constexpr Rgb kPavement = hex(0xb8b2a6);
constexpr Rgb kAsphalt = hex(0x4a4650);

// The sky of a city, by its number: day, a warm morning, dusk and night, in turn.
struct Sky {
  Rgb high, low, sun, far;
  double litWindows;  // the share of windows with a light on
};
const Sky kSkies[] = {
    {hex(0x4fa3e6), hex(0xbfe3f7), hex(0xfff3c4), hex(0xaecde6), 0.15},
    {hex(0x7fb6e8), hex(0xf7d9a8), hex(0xffe08a), hex(0xc9c3d6), 0.2},
    {hex(0x5a4a8c), hex(0xf39a6a), hex(0xffc06a), hex(0x9c86a8), 0.45},
    {hex(0x1d2650), hex(0x4a5c9a), hex(0xf4f0d8), hex(0x37406e), 0.7},
};

// A block's wall by the family of its picture ("brick_a.png", "glass_base.png"…), a
// little lighter or darker by its variant so the storeys read apart.
Rgb wallOf(const std::string& texture) {
  static const std::map<std::string, Rgb> walls = {{"brick", hex(0xb9503a)},
                                                   {"glass", hex(0x4f7fc0)},
                                                   {"concrete", hex(0xa9aab0)},
                                                   {"stucco", hex(0xeec35a)}};
  // A name without an underscore is looked up whole, so "brick.png" misses the table and gets the
  // fallback colour.
  const std::string family = texture.substr(0, texture.find('_'));
  auto found = walls.find(family);
  const Rgb wall = found == walls.end() ? hex(0x8a5aa8) : found->second;
  // "_base" has to be tested before "_b", which it also contains; swapped, "glass_base.png" would
  // get 0.94 instead of 0.86.
  if (texture.find("_base") != std::string::npos) return shade(wall, 0.86);
  if (texture.find("_b") != std::string::npos) return shade(wall, 0.94);
  return wall;
}

using levelfields::Point;
using levelfields::readPoint;
using levelfields::text;

// One block in world points, y upwards.
struct Block {
  double left, bottom, width, height;
  Rgb wall;
};

struct Building {
  std::vector<Block> blocks;
  double left = 1e18, right = -1e18, top = -1e18;
};

// Groups the blocks by group_id in one pass, widening each building's bounds as it goes. street
// comes back as the lowest block bottom of the whole level; without blocks it is no usable height,
// so the caller reads it only when the result is not empty.
std::vector<Building> readBuildings(const ValueMap& level, double& street) {
  std::map<int, Building> byGroup;
  street = 1e18;
  auto objects = level.find("objects");
  if (objects == level.end()) return {};
  for (const Value& v : objects->second.asValueVector()) {
    const ValueMap& o = v.asValueMap();
    if (text(o, "name") != "block") continue;
    const Point p = readPoint(o, "position");
    const Point size = readPoint(o, "bound_size");
    auto group = o.find("group_id");
    // Blocks without a group_id all land in group 0 and so form one building.
    Building& b = byGroup[group == o.end() ? 0 : group->second.asInt()];
    // position is the block's centre with y counted downward: y 545 and height 110 put the centre
    // at 175, the bottom at 120 and the top at 230.
    const double y = kDesignHeight - p.y;
    Block block{p.x - size.x / 2, y - size.y / 2, size.x, size.y, wallOf(text(o, "texture"))};
    b.left = std::min(b.left, block.left);
    b.right = std::max(b.right, block.left + block.width);
    b.top = std::max(b.top, block.bottom + block.height);
    street = std::min(street, block.bottom);
    b.blocks.push_back(block);
  }
  std::vector<Building> buildings;
  for (auto& [id, b] : byGroup) buildings.push_back(b);
  std::sort(buildings.begin(), buildings.end(),
            [](const Building& a, const Building& b) { return a.left < b.left; });
  return buildings;
}

// The same small sequence for the same seed: the far skyline and the lit windows.
struct Draws {
  std::uint32_t state;
  double next() {
    // The unsigned state wraps at 32 bits; dropping its low 8 leaves 24, so the result runs from 0
    // up to but not including 1.
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1u << 24);
  }
};

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Without a new sub-path cairo would draw a line from the current point to the first arc. The
  // arcs run clockwise from the top right, and cairo joins them with the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void drawBlock(cairo_t* cr, double x, double y, double w, double h, Rgb wall, const Sky& sky, Draws& draws) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  setColour(cr, wall);
  cairo_fill_preserve(cr);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // A row of windows a storey, as many as fit.
  const double size = std::max(2.0, std::min(w, h) * 0.22);
  // A 40 by 30 block gets windows of 6.6: int(33.4 / 12.54) is 2 columns and int(23.4 / 14.52) is
  // 1 row. The space left over is split evenly, here into three gaps of about 8.9 across.
  const int cols = std::max(1, int((w - size) / (size * 1.9)));
  const int rows = std::max(1, int((h - size) / (size * 2.2)));
  const double gapX = (w - cols * size) / (cols + 1), gapY = (h - rows * size) / (rows + 1);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      cairo_new_path(cr);
      cairo_rectangle(cr, x + gapX + col * (size + gapX), y + gapY + row * (size + gapY), size, size);
      setColour(cr, draws.next() < sky.litWindows ? hex(0xffe7a0) : mix(hex(0x2f3f5c), sky.low, 0.25));
      cairo_fill(cr);
    }
}

void drawFrame(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  roundRect(cr, 6, 10, w - 8, h - 12, 22);
  setColour(cr, kInk, 0.35);
  cairo_fill(cr);
  cairo_new_path(cr);
  roundRect(cr, 2, 2, w - 10, h - 12, 22);
  setColour(cr, kPaper);
  cairo_fill_preserve(cr);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

}  // namespace

bool drawCard(const ValueMap& level, int seed, const std::string& file) {
  const double w = kWidth, h = kHeight;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  // The unsigned cast keeps the index in range for a negative seed too; seed 5 picks entry 1.
  const Sky& sky = kSkies[static_cast<unsigned>(seed) % (sizeof kSkies / sizeof kSkies[0])];
  Draws draws{static_cast<std::uint32_t>(seed) * 2654435761u + 17u};
  drawFrame(cr, w, h);

  const double ix = 14, iy = 14, iw = w - 34, ih = h - 36;
  cairo_save(cr);
  cairo_new_path(cr);
  roundRect(cr, ix, iy, iw, ih, 14);
  // Everything up to cairo_restore is cut to the rounded window, so the skyline and the road may
  // overrun its edges.
  cairo_clip(cr);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, iy, 0, iy + ih);
  cairo_pattern_add_color_stop_rgb(gradient, 0, sky.high.r, sky.high.g, sky.high.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, sky.low.r, sky.low.g, sky.low.b);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  const double sunX = ix + iw * (0.15 + 0.7 * draws.next());
  cairo_new_path(cr);
  cairo_arc(cr, sunX, iy + 30, 15, 0, 2 * M_PI);
  setColour(cr, sky.sun);
  cairo_fill(cr);

  const double ground = iy + ih - 26;
  // A pale skyline far away, its own for every city.
  cairo_new_path(cr);
  for (double x = ix - 4; x < ix + iw;) {
    const double bw = 16 + 18 * draws.next(), bh = 30 + 60 * draws.next();
    cairo_rectangle(cr, x, ground - bh, bw, bh);
    x += bw + 2;
  }
  setColour(cr, sky.far);
  cairo_fill(cr);

  // The city's own buildings side by side, the tallest filling the card's height.
  double street = 0;
  const std::vector<Building> buildings = readBuildings(level, street);
  if (!buildings.empty()) {
    constexpr double kGap = 5, kSide = 6, kHeadroom = 16;
    double widths = 0, tallest = 0;
    for (const Building& b : buildings) {
      widths += b.right - b.left;
      tallest = std::max(tallest, b.top - street);
    }
    // Three buildings 600 wide in total, the tallest 770, leave a room of 244; the scales are
    // 244/600 = 0.41 and 136/770 = 0.18, so the height decides. One scale for both axes keeps the
    // proportions, and the row, about 116 wide, is centred by starting at x 89.
    const double room = iw - 2 * kSide - kGap * double(buildings.size() - 1);
    const double scale = std::min(room / widths, (ground - iy - kHeadroom) / tallest);
    double x = ix + (iw - (widths * scale + kGap * double(buildings.size() - 1))) / 2;
    for (const Building& b : buildings) {
      for (const Block& block : b.blocks) {
        const double bx = x + (block.left - b.left) * scale;
        // Card y runs downward, so a block is placed by its top edge: ground minus that edge's
        // scaled height above the street.
        const double top = ground - (block.bottom + block.height - street) * scale;
        drawBlock(cr, bx, top, block.width * scale, block.height * scale, block.wall, sky, draws);
      }
      // The roof's ledge.
      cairo_new_path(cr);
      // The ledge sticks out 2 on either side and overlaps the wall by 1, which leaves no gap
      // under it.
      cairo_rectangle(cr, x - 2, ground - (b.top - street) * scale - 4, (b.right - b.left) * scale + 4, 5);
      setColour(cr, shade(b.blocks.front().wall, 0.7));
      cairo_fill_preserve(cr);
      setColour(cr, kInk);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      x += (b.right - b.left) * scale + kGap;
    }
  }

  // The street in front.
  cairo_new_path(cr);
  cairo_rectangle(cr, ix, ground, iw, 6);
  setColour(cr, kPavement);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, ix, ground + 6, iw, 30);
  setColour(cr, kAsphalt);
  cairo_fill(cr);
  cairo_new_path(cr);
  for (double dx = ix + 10; dx < ix + iw; dx += 44) cairo_rectangle(cr, dx, ground + 17, 22, 4);
  setColour(cr, hex(0xfffdf6), 0.85);
  cairo_fill(cr);
  // The clip has to go before the border is stroked, or it would cut off the outer half of the
  // line.
  cairo_restore(cr);
  cairo_new_path(cr);
  roundRect(cr, ix, iy, iw, ih, 14);
  setColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);

  // A surface that could not be created reports its error here as well, so this status covers that
  // case too.
  const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace citycard
