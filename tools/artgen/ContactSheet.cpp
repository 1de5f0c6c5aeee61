/*
 * Lays out a fixed list of baked frames in rows, each row standing on a strip of street, and
 * writes the result as one PNG. The layout runs twice through the same drawShot and drawBuilding
 * code: first with drawing off, to learn the size of the rows, then inside renderImage with a real
 * cairo context. Both passes must advance by the same gaps, or the pictures will not fit the size
 * computed for them. One ok flag is passed by reference through the frame lookups; a missing frame
 * lowers it, and then no PNG is written.
 */
#include "artgen/ContactSheet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "artgen/Bake.h"
#include "artgen/Draw.h"
#include "artgen/StrokeFont.h"

namespace artgen {

namespace {

// A picture pinned to another one the way the game pins it: a gun on its mount, the light
// on the police car, the parachute over the soldier. (ax, ay) is the attached frame's
// anchor, (px, py) the spot in the host's untrimmed picture (from its bottom left, y up).
struct Attach {
  std::string frame;
  // ax and ay are fractions of the attached picture's untrimmed size, while px and py are pixels.
  // With ax 1 and ay 0.9, a 100 by 20 picture is held at the point 100 right and 18 up.
  double ax, ay, px, py;
  double degrees = 0;  // clockwise, as the game turns sprites
  bool behind = false;
};

// One frame standing on the row's street with its anchor (or, for flying things, `lift`
// pixels above it).
struct Shot {
  std::string frame;
  std::vector<Attach> attach;
  double lift = 0;
  // Added by hand because drawShot's width counts the host's trimmed picture and ignores
  // attachments. The tank's flash is centred 44 pixels left of its host's untrimmed edge, so that
  // shot asks for a padLeft of 80.
  double padLeft = 0, padRight = 0;  // room for what sticks out (a gun barrel)
};

struct Entry {
  std::string label;
  std::vector<Shot> shots;
};

using Row = std::vector<Entry>;

std::string upper(const std::string& s) {
  std::string out;
  // toupper is undefined for negative values, which a plain char can hold, so the cast has to come
  // first.
  for (char c : s) out += char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

Shot stand(const std::string& frame) { return Shot{frame, {}, 0, 0, 0}; }
Shot fly(const std::string& frame, double lift) { return Shot{frame, {}, lift, 0, 0}; }

// Frame names here must match the baked ones exactly, since a single miss makes the whole sheet
// fail. Attachments are painted in list order, so a later one covers an earlier one on the same
// side of the host.
std::vector<Row> layout() {
  std::vector<Row> rows;
  auto dino = [](const std::string& d) {
    return Entry{d, {stand(d + "_idle_0001.png"), stand(d + "_attack1_0003.png")}};
  };
  rows.push_back({dino("trex"), dino("giganoto"), dino("spino")});
  rows.push_back({dino("acrocantho"), dino("yutyrannus"), dino("gigantoraptor")});
  rows.push_back(
      {{"velociraptor", {stand("velociraptor_run_0001.png"), stand("velociraptor_attack_0002.png")}},
       {"triceratops", {stand("triceratops_idle_0001.png"), stand("triceratops_run_0002.png")}},
       {"ankylosaurus", {stand("ankylosaurus_idle_0001.png"), stand("ankylosaurus_attack_0007.png")}},
       {"stegosaurus", {stand("stegosaurus_idle_0001.png"), stand("stegosaurus_spin_0002.png")}}});
  rows.push_back(
      {{"pteranodon", {fly("pteranodon_fly_0001.png", 110), fly("pteranodon_attack_0002.png", 80)}},
       {"dimorphodon",
        {Shot{"dimorphodon_0001.png", {{"box_tnt.png", 0.5, 0.5, 85, 20, 0, true}}, 80, 0, 0}}},
       {"egg", {stand("gigantoraptor_egg_0001.png")}},
       {"sheriff",
        {Shot{"sheriff_idle_0001.png",
              {{"sheriff_text.png", 0.5, 0.5, 40, 150}, {"sheriff_pointer.png", 0.5, 0.5, 40, 118}},
              0,
              10,
              10},
         Shot{"sheriff_fire_0001.png", {{"bullet_flash_0001.png", 0.5, 0.5, 10, 104}}, 0, 10, 0}}},
       {"police",
        {stand("police_idle_0001.png"),
         Shot{"police_fire_1_0001.png", {{"bullet_flash_0001.png", 0.5, 0.5, 10, 66}}, 0, 10, 0}}},
       {"soldier",
        {stand("soldier_idle_0001.png"),
         Shot{"soldier_fire_1_0001.png", {{"bullet_flash_0001.png", 0.5, 0.5, 0, 44}}, 0, 12, 0},
         Shot{"soldier_air_0001.png", {{"parachute.png", 0.5, 0.5, 45, 120, 0, true}}, 60, 20, 20}}},
       {"bazooka",
        {stand("bazooka_idle_0001.png"),
         Shot{"bazooka_fire_1_0002.png", {{"bullet_flash_2_0001.png", 0.5, 0.5, 10, 50}}, 0, 30, 0}}}});
  // Each civilian is an entry of its own, so the idle and run pictures stay close together while
  // the wider entry gap separates the people. The empty labels leave one caption for the whole
  // row.
  Row people;
  for (int k = 1; k <= 10; ++k)
    people.push_back({k == 1 ? "civilians" : "",
                      {stand("human_idle_" + std::to_string(k) + "_0001.png"),
                       stand("human_run_" + std::to_string(k) + "_0002.png")}});
  rows.push_back(people);
  rows.push_back(
      {{"cars and trucks", {stand("car_1.png"), stand("car_2.png"), stand("car_3.png"), stand("car_4.png")}},
       {"police car", {Shot{"car_police.png", {{"police_light_0001.png", 0.5, 0.5, 85, 66}}, 0, 0, 0}}}});
  rows.push_back(
      {{"jeep",
        {Shot{"jeep.png",
              {{"jeep_gun.png", 1, 0.9, 130, 75, 18, true}, {"bullet_flash_0001.png", 0.5, 0.5, -6, 110}},
              0,
              20,
              0}}},
       {"tank",
        {Shot{"tank_0001.png",
              {{"tank_gun.png", 1, 0.9, 90, 70, 12, true}, {"bullet_flash_2_0001.png", 0.5, 0.5, -44, 98}},
              0,
              80,
              0}}},
       {"helicopter",
        {Shot{"helicopter_0001.png", {{"helicopter_gun.png", 1, 0.5, 90, 50, -25, true}}, 60, 0, 0}}},
       {"police helicopter", {fly("police_helicopter_0002.png", 70)}}});
  rows.push_back(
      {{"shots",
        {fly("bullet.png", 60), fly("bullet_2.png", 60), fly("rocket.png", 60), fly("fire_ball.png", 50),
         fly("asteroid.png", 80), fly("sonic.png", 90)}},
       {"flashes",
        {fly("bullet_flash_0001.png", 60), fly("bullet_flash_2_0002.png", 60),
         fly("bullet_explode_0002.png", 60)}},
       {"pickups",
        {Shot{"item_diamond.png", {{"effect_item_glow_hard.png", 0.5, 0.5, 28, 26, 0, true}}, 50, 40, 40},
         fly("item_money.png", 40), fly("item_meat.png", 40), fly("item_energy_can.png", 40),
         fly("box_item.png", 40), fly("box_tnt.png", 40)}}});
  rows.push_back({{"street", {stand("ground_0001.png"), stand("brick.png")}},
                  {"furniture",
                   {stand("tree_1.png"), stand("tree_2.png"), stand("lamp.png"), stand("bench.png"),
                    stand("hydrant.png"), stand("bin.png"), stand("bus_stop.png"), stand("traffic_light.png"),
                    stand("bush.png"), stand("postbox.png")}}});
  return rows;
}

// Each name serves as a file prefix, as in brick_roof.png, and as the start of the caption. A new
// style needs its base, b, a and roof pictures, three damage frames and a break picture.
const std::vector<std::string> kStyles = {"brick", "glass", "concrete", "stucco"};

// cr is null in the measuring pass, so code that gets a Canvas may touch cairo only when its draw
// argument is true.
struct Canvas {
  cairo_t* cr;
  const Bake& bake;
};

// Paints a frame with its untrimmed picture's bottom-left corner at (x, bottom), turned
// `degrees` clockwise around the point (pivotX, pivotY) of that picture (y up).
void paintFrame(const Canvas& c, const RenderedFrame& f, double x, double bottom, double degrees = 0,
                double pivotX = 0, double pivotY = 0) {
  cairo_t* cr = c.cr;
  cairo_save(cr);
  // Transforms apply to the picture in reverse: it is first shifted so the pivot sits at the
  // origin, then turned, then moved to its place. Cairo's y axis points down, which makes a
  // positive angle clockwise and turns heights above the bottom into subtractions.
  cairo_translate(cr, x + pivotX, bottom - pivotY);
  cairo_rotate(cr, degrees * M_PI / 180);
  cairo_translate(cr, -pivotX, pivotY - f.sourceH);
  // The surface borrows the frame's pixels without copying. The const_cast is needed because cairo
  // takes a mutable pointer, but the surface is used here just as a source to read from.
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(f.trimmed.px.data())), CAIRO_FORMAT_ARGB32,
      f.trimmed.w, f.trimmed.h, f.trimmed.w * 4);
  // The trim offset puts the cropped pixels back where they sat in the untrimmed picture, so
  // anchors and pivots measured on the full picture still hold.
  cairo_set_source_surface(cr, s, f.trim.x, f.trim.y);
  cairo_paint(cr);
  cairo_surface_destroy(s);
  cairo_restore(cr);
}

// Lowers ok but never raises it, so one flag can collect the misses of a whole pass. The caller
// still has to handle the null result.
const RenderedFrame* need(const Bake& bake, const std::string& name, bool& ok) {
  const RenderedFrame* f = bake.frame(name);
  if (!f) {
    std::fprintf(stderr, "ART: contact sheet: no frame %s\n", name.c_str());
    ok = false;
  }
  return f;
}

// Draws the shot with its trimmed picture starting at `cursor`; returns the width used.
double drawShot(const Canvas& c, const Shot& s, double cursor, double baseline, bool draw, bool& ok) {
  const RenderedFrame* host = need(c.bake, s.frame, ok);
  if (!host) return 0;
  // Subtracting trim.x moves the empty left margin out of the way, so the first visible column
  // lands at cursor + padLeft.
  const double left = cursor + s.padLeft - host->trim.x;
  // The anchor height comes to rest on the baseline. With a 200 pixel picture and anchorY 0.1, the
  // bottom edge lies 20 pixels below the street line, and lift raises it from there.
  const double bottom = baseline + host->anchorY * host->sourceH - s.lift;
  if (draw) {
    // Pass 0 paints the attachments marked behind; pass 1 paints the host and then the rest over
    // it.
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) paintFrame(c, *host, left, bottom);
      for (const Attach& a : s.attach) {
        if (a.behind != (pass == 0)) continue;
        const RenderedFrame* f = need(c.bake, a.frame, ok);
        if (!f) continue;
        // The same point is used as offset and as pivot, so a gun turns around its mount and its
        // anchor stays on (px, py) at any angle.
        const double ax = a.ax * f->sourceW, ay = a.ay * f->sourceH;
        paintFrame(c, *f, left + a.px - ax, bottom - a.py + ay, a.degrees, ax, ay);
      }
    }
  }
  return s.padLeft + host->trim.w + s.padRight;
}

// A building of one style, its damage frames and its rubble.
double drawBuilding(const Canvas& c, const std::string& style, double cursor, double baseline, bool draw,
                    bool& ok) {
  // x runs to the right across the whole group, while y climbs from storey to storey; the damage
  // frames and rubble go back to the baseline.
  double x = cursor, width = 0;
  double y = baseline;
  for (const char* v : {"base", "b", "a", "roof"}) {
    const RenderedFrame* f = need(c.bake, style + "_" + v + ".png", ok);
    if (!f) continue;
    if (draw) paintFrame(c, *f, x, y);
    // The next storey stands on this one's untrimmed top, so the order base, b, a, roof builds
    // from the ground up.
    y -= f->sourceH;
    width = std::max(width, double(f->sourceW));
  }
  x += width + 16;
  for (const char* d : {"_a_1.png", "_a_2.png", "_a_3.png"}) {
    const RenderedFrame* f = need(c.bake, style + d, ok);
    if (!f) continue;
    if (draw) paintFrame(c, *f, x, baseline);
    x += f->sourceW + 8;
  }
  if (const RenderedFrame* f = need(c.bake, style + "_break.png", ok)) {
    // Rubble hangs below its anchor: its foot lies on the street.
    if (draw) paintFrame(c, *f, x, baseline + 10);
    x += f->sourceW;
  }
  return x - cursor;
}

void drawStreetStrip(const Canvas& c, double width, double baseline, bool& ok) {
  const RenderedFrame* street = need(c.bake, "street.png", ok);
  if (!street) return;
  cairo_save(c.cr);
  // The strip begins 2 pixels above the baseline, so feet overlap the road a little. Its height of
  // 56 equals kStreet in writeContactSheet, and the clip cuts off the last tile where it passes
  // the sheet's edge.
  cairo_rectangle(c.cr, 0, baseline - 2, width, 56);
  cairo_clip(c.cr);
  for (double x = 0; x < width; x += street->sourceW)
    paintFrame(c, *street, x, baseline - 2 + street->sourceH);
  cairo_restore(c.cr);
}

void drawLabel(cairo_t* cr, const std::string& text, double x, double y) {
  if (text.empty()) return;
  Lettering l;
  l.height = 15;
  l.outline = 2.5;
  l.weight = 0.22;
  drawText(cr, upper(text), x, y, l);
}

}  // namespace

bool writeContactSheet(const Bake& bake, const std::string& path) {
  const std::vector<Row> rows = layout();
  constexpr double kMargin = 30, kGap = 18, kEntryGap = 56, kStreet = 56, kLabel = 30;
  bool ok = true;
  // Measure each row: its width and how tall its tallest picture stands above the street.
  std::vector<double> rowWidth, rowHeight;
  // A null context is fine here because both draw functions get draw = false.
  const Canvas measure{nullptr, bake};
  for (const Row& row : rows) {
    double w = kMargin, h = 0;
    for (const Entry& e : row) {
      for (const Shot& s : e.shots) {
        // The returned width does not depend on the cursor, so measuring and drawing agree on it.
        w += drawShot(measure, s, w, 0, false, ok) + kGap;
        if (const RenderedFrame* f = bake.frame(s.frame)) {
          // Distance from the street line to the first visible row. For a 200 pixel picture with
          // anchorY 0.1, trim.y 20 and no lift it is 180 - 20 = 160, and the next line leaves 20
          // pixels of air.
          const double above = (1 - f->anchorY) * f->sourceH - f->trim.y + s.lift;
          h = std::max(h, above + 20);
          for (const Attach& a : s.attach)
            if (const RenderedFrame* af = bake.frame(a.frame))
              h = std::max(h, a.py - f->anchorY * f->sourceH + s.lift + (1 - a.ay) * af->sourceH + 20);
        }
      }
      // The last shot has already added kGap, so the difference brings the space between entries
      // to exactly kEntryGap.
      w += kEntryGap - kGap;
    }
    rowWidth.push_back(w + kMargin);
    rowHeight.push_back(h);
  }
  // The block styles two to a row.
  double buildingsWidth = 0, buildingsHeight = 0;
  for (size_t i = 0; i < kStyles.size(); i += 2) {
    double w = kMargin;
    for (size_t k = i; k < std::min(i + 2, kStyles.size()); ++k)
      w += drawBuilding(measure, kStyles[k], 0, 0, false, ok) + kEntryGap;
    buildingsWidth = std::max(buildingsWidth, w + kMargin);
  }
  // Allows for four storeys as tall as the "a" picture. A missing picture needs no report here,
  // because drawBuilding has already lowered ok for it.
  for (const std::string& style : kStyles)
    if (const RenderedFrame* f = bake.frame(style + "_a.png"))
      buildingsHeight = std::max(buildingsHeight, 4.0 * f->sourceH + 20);
  const size_t buildingRows = (kStyles.size() + 1) / 2;
  const double width = std::max(*std::max_element(rowWidth.begin(), rowWidth.end()), buildingsWidth);
  double height = kMargin;
  for (double h : rowHeight) height += h + kStreet + kLabel;
  height += double(buildingRows) * (buildingsHeight + kStreet + kLabel) + kMargin;
  // Stops only after all rows are measured, so every missing host or building frame is listed in
  // one run. Attachments and the street picture are looked up while drawing, hence the second test
  // of ok below.
  if (!ok) return false;

  Image sheet = renderImage(int(width), int(height), [&](cairo_t* cr) {
    // The sky behind everything, the street under every row.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(g, 0, paint::skyHigh.r, paint::skyHigh.g, paint::skyHigh.b);
    cairo_pattern_add_color_stop_rgb(g, 1, paint::sky.r, paint::sky.g, paint::sky.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    const Canvas canvas{cr, bake};
    double top = kMargin;
    auto street = [&](double baseline) { drawStreetStrip(canvas, width, baseline, ok); };
    for (size_t r = 0; r < rows.size(); ++r) {
      // The row's height is measured upwards from the street, so adding it to the top gives the
      // line the feet stand on.
      const double baseline = top + rowHeight[r];
      street(baseline);
      double x = kMargin;
      for (const Entry& e : rows[r]) {
        const double start = x;
        for (const Shot& s : e.shots) x += drawShot(canvas, s, x, baseline, true, ok) + kGap;
        drawLabel(cr, e.label, start, baseline + kStreet + 18);
        x += kEntryGap - kGap;
      }
      // This step must equal the one summed into height above: 56 of street plus 30 for the
      // caption, whose y lies 74 below the baseline.
      top = baseline + kStreet + kLabel;
    }
    for (size_t i = 0; i < kStyles.size(); i += 2) {
      const double baseline = top + buildingsHeight;
      street(baseline);
      double x = kMargin;
      for (size_t k = i; k < std::min(i + 2, kStyles.size()); ++k) {
        drawLabel(cr, kStyles[k] + " block", x, baseline + kStreet + 18);
        x += drawBuilding(canvas, kStyles[k], x, baseline, true, ok) + kEntryGap;
      }
      top = baseline + kStreet + kLabel;
    }
  });
  if (!ok || !writePng(sheet, path)) return false;
  std::printf("artgen: contact sheet %s (%dx%d)\n", path.c_str(), sheet.w, sheet.h);
  return true;
}

}  // namespace artgen
