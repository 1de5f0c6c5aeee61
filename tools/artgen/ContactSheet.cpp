#include "artgen/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "artgen/Bake.h"
#include "artgen/Draw.h"
#include "artgen/StrokeFont.h"

namespace artgen {

namespace {

// One character on the sheet: its label and the frames shown side by side (idle first,
// then its main attack at the moment it strikes).
struct Entry {
  std::string label;
  std::vector<std::string> frames;
};

std::vector<std::vector<Entry>> layout() {
  std::vector<std::vector<Entry>> rows;
  std::vector<Entry> dinos;
  for (const char* d : {"trex", "giganoto", "spino", "acrocantho", "yutyrannus", "gigantoraptor"}) {
    const std::string n = d;
    dinos.push_back({n, {n + "_idle_0001.png", n + "_attack1_0003.png", n + "_wall_idle_0001.png", n + "_skill_0003.png"}});
  }
  rows.push_back({dinos[0], dinos[1]});
  rows.push_back({dinos[2], dinos[3]});
  rows.push_back({dinos[4], dinos[5]});
  rows.push_back({{"velociraptor", {"velociraptor_run_0001.png", "velociraptor_attack_0002.png"}},
                  {"triceratops", {"triceratops_idle_0001.png", "triceratops_run_0002.png"}},
                  {"pteranodon", {"pteranodon_fly_0001.png", "pteranodon_attack_0002.png"}},
                  {"ankylosaurus", {"ankylosaurus_idle_0001.png", "ankylosaurus_attack_0006.png"}},
                  {"dimorphodon", {"dimorphodon_0001.png"}},
                  {"stegosaurus", {"stegosaurus_idle_0001.png", "stegosaurus_spin_0002.png"}},
                  {"egg", {"gigantoraptor_egg_0001.png"}}});
  std::vector<Entry> people;
  for (int k = 1; k <= 10; ++k)
    people.push_back({"civilian " + std::to_string(k), {"human_idle_" + std::to_string(k) + "_0001.png", "human_run_" + std::to_string(k) + "_0002.png"}});
  rows.push_back(std::vector<Entry>(people.begin(), people.begin() + 5));
  rows.push_back(std::vector<Entry>(people.begin() + 5, people.end()));
  rows.push_back({{"police", {"police_idle_0001.png", "police_fire_1_0002.png"}},
                  {"soldier", {"soldier_idle_0001.png", "soldier_fire_1_0002.png", "soldier_air_0001.png"}},
                  {"bazooka", {"bazooka_idle_0001.png", "bazooka_fire_1_0002.png"}},
                  {"sheriff", {"sheriff_idle_0001.png", "sheriff_fire_0002.png"}}});
  rows.push_back({{"cars", {"car_1.png", "car_2.png", "car_3.png", "car_4.png"}},
                  {"police car", {"car_police.png"}}});
  rows.push_back({{"jeep", {"jeep.png", "jeep_gun.png"}},
                  {"tank", {"tank_0001.png", "tank_gun.png"}},
                  {"helicopter", {"helicopter_0001.png", "helicopter_gun.png"}},
                  {"police helicopter", {"police_helicopter_0001.png"}}});
  rows.push_back({{"shots", {"bullet.png", "bullet_2.png", "rocket.png", "fire_ball.png", "asteroid.png", "bullet_explode_0002.png", "bullet_flash_0001.png"}},
                  {"pickups", {"item_diamond.png", "item_money.png", "item_meat.png", "item_energy_can.png", "box_item.png", "box_tnt.png"}}});
  rows.push_back({{"brick", {"brick_roof.png", "brick_a.png", "brick_a_2.png", "brick_base.png", "brick_break.png"}},
                  {"glass", {"glass_roof.png", "glass_b.png", "glass_a_3.png", "glass_base.png", "glass_break.png"}}});
  rows.push_back({{"concrete", {"concrete_roof.png", "concrete_a.png", "concrete_b_1.png", "concrete_base.png", "concrete_break.png"}},
                  {"stucco", {"stucco_roof.png", "stucco_b.png", "stucco_a_2.png", "stucco_base.png", "stucco_break.png"}}});
  return rows;
}

}  // namespace

bool writeContactSheet(const Bake& bake, const std::string& path) {
  const auto rows = layout();
  const int margin = 24, labelH = 34, gap = 28;
  // Measure.
  int width = 0, height = margin;
  std::vector<int> rowHeights;
  for (const auto& row : rows) {
    int w = margin, h = 0;
    for (const Entry& e : row) {
      for (const std::string& f : e.frames)
        if (const RenderedFrame* rf = bake.frame(f)) {
          w += rf->sourceW + 8;
          h = std::max(h, rf->sourceH);
        }
      w += gap;
    }
    width = std::max(width, w + margin);
    rowHeights.push_back(h + labelH);
    height += h + labelH + gap;
  }
  height += margin;
  Image sheet = renderImage(width, height, [&](cairo_t* cr) {
    // A sky-to-street backdrop, so the art is seen against what it stands on in the game.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.56, 0.83, 0.96);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.90, 0.80);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    int y = margin;
    for (size_t r = 0; r < rows.size(); ++r) {
      int x = margin;
      const int rowH = rowHeights[r] - labelH;
      for (const Entry& e : rows[r]) {
        const int startX = x;
        for (const std::string& f : e.frames) {
          const RenderedFrame* rf = bake.frame(f);
          if (!rf) {
            std::fprintf(stderr, "ART: contact sheet: no frame %s\n", f.c_str());
            continue;
          }
          // Frames stand on a common baseline at the bottom of the row.
          const int top = y + rowH - rf->sourceH;
          cairo_surface_t* s = cairo_image_surface_create_for_data(
              reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(rf->trimmed.px.data())),
              CAIRO_FORMAT_ARGB32, rf->trimmed.w, rf->trimmed.h, rf->trimmed.w * 4);
          cairo_set_source_surface(cr, s, x + rf->trim.x, top + rf->trim.y);
          cairo_paint(cr);
          cairo_surface_destroy(s);
          x += rf->sourceW + 8;
        }
        Lettering label;
        label.height = 16;
        label.outline = 2;
        label.weight = 0.2;
        drawText(cr, [&] {
          std::string up;
          for (char ch : e.label) up += char(std::toupper(static_cast<unsigned char>(ch)));
          return up;
        }(), startX, y + rowH + 24, label);
        x += gap;
      }
      y += rowHeights[r] + gap;
    }
  });
  if (!writePng(sheet, path)) return false;
  std::printf("artgen: contact sheet %s (%dx%d)\n", path.c_str(), width, height);
  return true;
}

}  // namespace artgen
