// The six playable dinosaurs: their looks, their packs with the nineteen actions each, and
// the always-loaded display pack that shows all six in the menus.

#include "artgen/MainDinos.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "artgen/Bake.h"
#include "artgen/Content.h"
#include "artgen/DinoActions.h"
#include "artgen/DinoRig.h"
#include "artgen/Draw.h"

namespace artgen {

namespace {

// The name goes into sheet, pack, frame and animation names as well as the lookup in
// drawMainDinosaur, so changing it renames all of that dinosaur's output.
struct MainDino {
  const char* name;
  DinoLook look;
  // Height of the anchor as a fraction of the canvas: 0.23 of the 420 high canvas lies about 97
  // above its bottom edge.
  double anchorY;
};

// The other five looks start as copies of trex, so a field they don't set keeps the trex value,
// and changing trex changes them too. The list is built anew on each call.
std::vector<MainDino> mainDinos() {
  std::vector<MainDino> list;
  DinoLook trex;
  trex.kind = DinoKind::TREX;
  trex.body = hex(0x5f9a3a);
  trex.belly = hex(0xe9d9a4);
  trex.marking = hex(0x35602a);
  trex.accent = hex(0xc9422f);
  trex.accent2 = hex(0x2f4d24);
  trex.headLength = 84;
  trex.headHeight = 50;
  trex.armScale = 0.6;
  list.push_back({"trex", trex, 0.23});

  // Accent and accent2 aren't replaced here, so they stay those of trex.
  DinoLook giga = trex;
  giga.kind = DinoKind::GIGANOTO;
  giga.body = hex(0xb9683a);
  giga.belly = hex(0xf0d2a2);
  giga.marking = hex(0x6b3420);
  giga.headLength = 94;
  giga.headHeight = 42;
  giga.armScale = 0.75;
  giga.neckWidth = 24;
  list.push_back({"giganoto", giga, 0.26});

  DinoLook spino = trex;
  spino.kind = DinoKind::SPINO;
  spino.body = hex(0x3f8d8f);
  spino.belly = hex(0xdde6c3);
  spino.marking = hex(0x245a5e);
  spino.accent = hex(0xe0553a);
  spino.accent2 = hex(0xf3a23c);
  spino.headLength = 106;
  spino.headHeight = 30;
  spino.neckLength = 44;
  spino.neckWidth = 22;
  spino.armScale = 1.25;
  spino.tailWidth = 27;
  list.push_back({"spino", spino, 0.26});

  DinoLook acro = trex;
  acro.kind = DinoKind::ACROCANTHO;
  acro.body = hex(0x7b5aa0);
  acro.belly = hex(0xe6d6ee);
  acro.marking = hex(0x4a3466);
  acro.accent = hex(0xf0a63a);
  acro.accent2 = hex(0xc4571f);
  acro.headLength = 86;
  acro.headHeight = 42;
  acro.armScale = 0.95;
  list.push_back({"acrocantho", acro, 0.26});

  DinoLook yuty = trex;
  yuty.kind = DinoKind::YUTYRANNUS;
  yuty.body = hex(0xd8e3ec);
  yuty.belly = hex(0xfafcff);
  yuty.marking = hex(0x5d8fc9);
  yuty.accent = hex(0x7fb0e0);
  yuty.accent2 = hex(0x3f6fb5);
  yuty.headLength = 82;
  yuty.headHeight = 44;
  yuty.armScale = 1.0;
  list.push_back({"yutyrannus", yuty, 0.23});

  DinoLook raptor = trex;
  raptor.kind = DinoKind::GIGANTORAPTOR;
  raptor.body = hex(0xe7b13c);
  raptor.belly = hex(0xfbe9b5);
  raptor.marking = hex(0xb4721f);
  raptor.accent = hex(0x2f7a8a);
  raptor.accent2 = hex(0xe4742e);
  raptor.headLength = 52;
  raptor.headHeight = 40;
  raptor.neckLength = 62;
  raptor.neckWidth = 18;
  raptor.legScale = 1.08;
  raptor.armScale = 1.3;
  raptor.tailWidth = 24;
  list.push_back({"gigantoraptor", raptor, 0.23});
  return list;
}

// The keys follow the start of the frame names: "trex" and "idle" give "trex_idle_", as in
// trex_idle_0001.png. An action missing from the three lists gets no guides.
void addDinoGuides(Bake& bake, const std::string& name) {
  const Rgb hurt = hex(0xe02020), attack = hex(0xff9900), inner = hex(0x20a040);
  // Boxes are corner, size and colour: the first spans x -50 to 60 and y 10 to 150. The attack box
  // ends at x -50, just where that one begins.
  const std::vector<Guide> ground = {{-50, 10, 110, 140, hurt},
                                     {-140, 120, 115, 75, hurt},
                                     {-170, -5, 120, 120, attack},
                                     {-43, 7, 114, 147, inner}};
  const std::vector<Guide> air = {{-50, 10, 110, 140, hurt},
                                  {-140, 120, 115, 75, hurt},
                                  {-150, 95, 120, 180, attack},
                                  {-43, 7, 114, 147, inner}};
  const std::vector<Guide> wall = {{-20, 20, 110, 110, hurt},
                                   {-100, 115, 110, 75, hurt},
                                   {-100, 90, 30, 80, attack},
                                   {-36, -5, 103, 122, inner}};
  for (const char* a : {"idle", "walk", "run", "land", "die", "pre_eat", "eat", "post_eat", "attack1",
                        "attack2", "skill", "jump"})
    bake.addGuides(name + "_" + a + "_", ground);
  for (const char* a : {"air_", "air_attack"}) bake.addGuides(name + "_" + a, air);
  for (const char* a : {"wall_", "climb_"}) bake.addGuides(name + "_" + a, wall);
}

}  // namespace

bool drawMainDinosaur(cairo_t* cr, const std::string& dino, const std::string& action, int frame) {
  for (const MainDino& d : mainDinos()) {
    if (dino != d.name) continue;
    for (const DinoAction& a : dinoActions(d.look)) {
      // Entries without a pose function are passed over, so asking for such an action ends in
      // false with nothing drawn.
      if (a.name != action || !a.pose) continue;
      // Frames count from 0 and are held in range: with 12 frames, -3 draws frame 0 and 40 draws
      // frame 11. The action needs at least one frame, or the bounds of the clamp would cross.
      buildDino(d.look)->render(cr, a.pose(std::clamp(frame, 0, a.frames - 1)));
      return true;
    }
  }
  return false;
}

void addMainDinosaurs(Bake& bake) {
  bake.defineSheet("dino/main_dino", true);
  for (const MainDino& d : mainDinos()) {
    const std::string sheet = std::string("dino/") + d.name;
    const std::string pack = std::string("dino/dino_") + d.name + ".xml";
    bake.defineSheet(sheet, true);
    // One const puppet serves all frames of the dinosaur; just the pose differs between them.
    auto puppet = std::shared_ptr<const Puppet>(buildDino(d.look));
    SpriteCanvas canvas{520, 420, 0.5, d.anchorY, true};
    // Frame names by action, started afresh for each dinosaur.
    std::map<std::string, std::vector<std::string>> framesOf;
    for (const DinoAction& act : dinoActions(d.look)) {
      const std::string anim = std::string(d.name) + "_" + act.name;
      std::vector<std::string> frames;
      if (!act.reuse.empty()) {
        // The reused action must come earlier in the list, and the numbers in its order must be
        // valid indices, since neither is checked. They count from 0 while file names count from
        // 1: an order of 2, 1, 0 gives frames 0003, 0002, 0001. Nothing is baked again.
        const auto& src = framesOf[act.reuse];
        for (int k : act.order) frames.push_back(src[size_t(k)]);
      } else {
        for (int i = 0; i < act.frames; ++i) {
          char name[128];
          std::snprintf(name, sizeof name, "%s_%04d.png", anim.c_str(), i + 1);
          frames.push_back(name);
          bake.addPuppetFrame(sheet, name, puppet, act.pose(i), canvas);
        }
      }
      // Stored for reusing actions too, so a later action can build on one of those.
      framesOf[act.name] = frames;
      bake.addAnimation(pack, anim, act.delay, frames);
      // Idle is baked a second time under other names, so the display pack needs just its own
      // sheet. The pose is called directly here, so idle must have one of its own rather than
      // reuse another action's frames.
      if (act.name == "idle") {
        // The display pack, loaded at start-up, shows every dinosaur in the menus.
        std::vector<std::string> display;
        for (int i = 0; i < act.frames; ++i) {
          char name[128];
          std::snprintf(name, sizeof name, "main_dino_%s_%04d.png", d.name, i + 1);
          display.push_back(name);
          bake.addPuppetFrame("dino/main_dino", name, puppet, act.pose(i), canvas);
        }
        bake.addAnimation("dino/main_dino.xml", std::string("main_dino_") + d.name, act.delay, display);
      }
    }
    bake.packUsesSheet(pack, sheet);
    addDinoGuides(bake, d.name);
  }
  bake.packUsesSheet("dino/main_dino.xml", "dino/main_dino");
}

}  // namespace artgen
