// People on foot: ten civilian looks (five men, five women), the policeman, the soldier
// (and the parachute he drops under), the bazooka soldier and the sheriff. Their pictures
// face left in the game, so the puppets are mirrored.
//
// The game puts the muzzle flash of the armed people at fixed spots of their picture
// (measured from the untrimmed canvas), so each canvas is sized and each firing pose is
// solved so that the muzzle lands exactly there.

#include <cmath>
#include <string>
#include <vector>

#include "artgen/Bake.h"
#include "artgen/Content.h"
#include "artgen/Draw.h"
#include "artgen/HumanRig.h"

namespace artgen {

namespace {

constexpr const char* kSheet = "objects";
constexpr const char* kPack = "objects.xml";

// ---------------------------------------------------------------- looks

std::vector<HumanLook> civilianLooks() {
  std::vector<HumanLook> v(10);
  // 1: office worker in a grey suit.
  v[0].skin = hex(0xf1c9a0);
  v[0].hair = hex(0x3b2a20);
  v[0].hairStyle = Hair::SHORT;
  v[0].shirt = hex(0xf4f1ea);
  v[0].hasJacket = true;
  v[0].jacket = hex(0x6c7480);
  v[0].trousers = hex(0x565d68);
  v[0].hasTie = true;
  v[0].tie = hex(0xc8352f);
  // 2: young man in a green t-shirt and jeans.
  v[1].skin = hex(0xe8b48a);
  v[1].hair = hex(0xe6c35c);
  v[1].hairStyle = Hair::SPIKY;
  v[1].shirt = hex(0x5fae4a);
  v[1].longSleeves = false;
  v[1].trousers = hex(0x3f5f9a);
  // 3: old man with glasses and a cardigan.
  v[2].skin = hex(0xf3d2b3);
  v[2].hair = hex(0xd9d6d0);
  v[2].hairStyle = Hair::BALD;
  v[2].glasses = true;
  v[2].shirt = hex(0xe9e1c9);
  v[2].hasJacket = true;
  v[2].jacket = hex(0x9a6b3f);
  v[2].trousers = hex(0xb9a98a);
  v[2].build = 1.1;
  // 4: road worker in a high-visibility vest and a hard hat.
  v[3].skin = hex(0xc68642);
  v[3].hair = hex(0x2a1d17);
  v[3].hairStyle = Hair::SHORT;
  v[3].shirt = hex(0x3f5f9a);
  v[3].hasJacket = true;
  v[3].jacket = hex(0xff8a1e);
  v[3].trousers = hex(0x36507e);
  v[3].hat = Headgear::HARD_HAT;
  v[3].hatColour = hex(0xf6cf2e);
  v[3].build = 1.15;
  // 5: teenager in a red hoodie.
  v[4].skin = hex(0x8d5524);
  v[4].hair = hex(0x1c1412);
  v[4].hairStyle = Hair::CURLY;
  v[4].shirt = hex(0xd8433a);
  v[4].trousers = hex(0x2f3140);
  v[4].shoes = hex(0xf2efe8);
  // 6: woman in a pink dress with long hair.
  v[5].skin = hex(0xf6d0b1);
  v[5].hair = hex(0x7a4322);
  v[5].hairStyle = Hair::LONG;
  v[5].shirt = hex(0xe86a9a);
  v[5].skirt = true;
  v[5].longSleeves = false;
  v[5].shoes = hex(0xb0244a);
  v[5].build = 0.9;
  // 7: business woman with a bun.
  v[6].skin = hex(0xf1c9a0);
  v[6].hair = hex(0xe9cf74);
  v[6].hairStyle = Hair::BUN;
  v[6].shirt = hex(0xf4f1ea);
  v[6].hasJacket = true;
  v[6].jacket = hex(0x2f4a7a);
  v[6].trousers = hex(0x2f4a7a);
  v[6].skirt = true;
  v[6].build = 0.9;
  // 8: red-haired woman in a teal top and jeans.
  v[7].skin = hex(0xfadcc4);
  v[7].hair = hex(0xc8502a);
  v[7].hairStyle = Hair::PONYTAIL;
  v[7].shirt = hex(0x2fa6a0);
  v[7].longSleeves = false;
  v[7].trousers = hex(0x4a6aa6);
  v[7].build = 0.9;
  // 9: grandmother in a purple coat.
  v[8].skin = hex(0xf3d2b3);
  v[8].hair = hex(0xe4e2ea);
  v[8].hairStyle = Hair::CURLY;
  v[8].glasses = true;
  v[8].shirt = hex(0x8a5aa8);
  v[8].skirt = true;
  v[8].shoes = hex(0x4a3040);
  v[8].build = 1.05;
  // 10: jogger with a bob.
  v[9].skin = hex(0xa8683a);
  v[9].hair = hex(0x1c1412);
  v[9].hairStyle = Hair::BOB;
  v[9].shirt = hex(0xf5c842);
  v[9].longSleeves = false;
  v[9].trousers = hex(0x2a2a34);
  v[9].shoes = hex(0xe84a6a);
  v[9].build = 0.9;
  return v;
}

HumanLook policeLook() {
  HumanLook l;
  l.skin = hex(0xf1c9a0);
  l.hair = hex(0x2a1d17);
  l.shirt = paint::policeBlue;
  l.trousers = paint::policeDark;
  l.hat = Headgear::POLICE_CAP;
  l.hatColour = paint::policeDark;
  l.badge = true;
  l.belt = true;
  l.weapon = Weapon::PISTOL;
  l.build = 1.08;
  return l;
}

HumanLook soldierLook(bool bazooka) {
  HumanLook l;
  l.skin = bazooka ? hex(0xc68642) : hex(0xe8b48a);
  l.hair = hex(0x2a1d17);
  l.shirt = paint::soldierOlive;
  l.trousers = paint::soldierDark;
  l.shoes = hex(0x3a2d22);
  l.hat = bazooka ? Headgear::BERET : Headgear::HELMET;
  l.hatColour = bazooka ? hex(0x8a2f2a) : hex(0x5f6d2e);
  l.belt = true;
  l.backpack = !bazooka;
  l.weapon = bazooka ? Weapon::BAZOOKA : Weapon::RIFLE;
  l.build = 1.12;
  return l;
}

HumanLook sheriffLook() {
  HumanLook l;
  l.skin = hex(0xf0bf93);
  l.hair = hex(0x6b4a2e);
  l.shirt = hex(0xd9c08a);
  l.hasJacket = true;
  l.jacket = paint::sheriffBrown;
  l.trousers = hex(0x3f5f9a);
  l.shoes = hex(0x5a3a22);
  l.hat = Headgear::COWBOY;
  l.hatColour = hex(0xb07a45);
  l.star = true;
  l.belt = true;
  l.moustache = true;
  l.weapon = Weapon::REVOLVER;
  l.build = 1.2;
  return l;
}

// ---------------------------------------------------------------- posing helpers

double deg(double rad) { return rad * 180 / M_PI; }

// Turns the arm on `side` so that its hand lands on `hand` (puppet space); when
// `handAngle` is given the hand (and what it holds) points that way (degrees).
void placeHand(Pose& p, const Puppet& rig, const std::string& side, Pt hand, double handAngle, bool setHand) {
  const auto s = rig.locate(p, "arm" + side + "U", 0, 0);
  const auto t0 = rig.locate(p, "torso", 0, 0), t1 = rig.locate(p, "torso", 1, 0);
  const double torso = deg(std::atan2(t1.y - t0.y, t1.x - t0.x));
  // Elbows bend down and back.
  const LimbAngles a = solveLimb(s.x, s.y, hand.x, hand.y, body::upperArm, body::forearm, -1);
  p.set("arm" + side + "U", a.upper - torso + 180);
  p.set("arm" + side + "L", a.lower - a.upper);
  if (setHand) p.set("hand" + side, handAngle - a.lower);
}

// Holds the weapon so that its muzzle sits on `muzzle` pointing `angle` degrees up; a
// two-handed weapon is steadied by the far hand.
void aim(Pose& p, const Puppet& rig, Weapon w, Pt muzzle, double angle) {
  const double a = angle * M_PI / 180;
  const Muzzle m = muzzleOf(w);
  const Pt hand{muzzle.x - (m.x * std::cos(a) - m.y * std::sin(a)),
                muzzle.y - (m.x * std::sin(a) + m.y * std::cos(a))};
  placeHand(p, rig, "N", hand, angle, true);
  if (w == Weapon::RIFLE || w == Weapon::BAZOOKA) {
    const double along = w == Weapon::RIFLE ? 6 : 10;
    placeHand(p, rig, "F", {hand.x + along * std::cos(a), hand.y + along * std::sin(a)}, 0, false);
  }
}

// The running legs, t in [0, 1) for two steps.
void runLegs(Pose& p, double t, double stride = 34) {
  const double f = 2 * M_PI * t;
  p.set("legNU", stride * std::sin(f));
  p.set("legFU", -stride * std::sin(f));
  p.set("legNL", -(10 + 55 * std::max(0.0, std::cos(f))));
  p.set("legFL", -(10 + 55 * std::max(0.0, -std::cos(f))));
  p.set("root.y", 1.8 * (1 - std::fabs(std::sin(f))) - 0.9);
}

Pose idlePose(double t, bool nervous) {
  const double b = std::sin(2 * M_PI * t);
  Pose p{{"root.y", -0.3 + 0.3 * b},
         {"torso", 1.5 * b},
         {"head", nervous ? 6 * b : 2 * b},
         {"armNU", 8 + 2 * b},
         {"armNL", 12},
         {"armFU", -6 - 2 * b},
         {"armFL", 14},
         {"legNU", 4},
         {"legNL", -2},
         {"legFU", -4},
         {"legFL", -2}};
  if (nervous) p.set("brows", -0.6);
  return p;
}

Pose panicRun(double t) {
  const double f = 2 * M_PI * t;
  Pose p{{"torso", -8},
         {"head", 6},
         {"mouth", 1},
         {"brows", -1},
         {"armNU", 150 + 25 * std::sin(f)},
         {"armNL", 25 + 15 * std::cos(f)},
         {"armFU", 150 - 25 * std::sin(f)},
         {"armFL", 25 - 15 * std::cos(f)}};
  runLegs(p, t);
  return p;
}

Pose flail(double t) {
  const double f = 2 * M_PI * t;
  return Pose{{"torso", 10},
              {"head", 10},
              {"mouth", 1},
              {"brows", -1},
              {"armNU", 160 + 22 * std::sin(f)},
              {"armNL", 30 + 10 * std::sin(f + 1)},
              {"armFU", 140 - 22 * std::sin(f)},
              {"armFL", 30},
              {"legNU", 30 + 22 * std::sin(f)},
              {"legNL", -50 - 10 * std::cos(f)},
              {"legFU", -10 - 22 * std::sin(f)},
              {"legFL", -35}};
}

Motion sampled(int frames, const std::function<Pose(double)>& at) {
  Motion m;
  m.frames = frames;
  m.loop = false;
  m.ease = Ease::LINEAR;
  for (int i = 0; i < frames; ++i) m.keys.push_back({double(i), at(double(i) / frames)});
  return m;
}

// ---------------------------------------------------------------- armed people

struct ArmedKind {
  std::string name;  // animation prefix ("police")
  HumanLook look;
  double scale;
  int w, h;  // canvas
  double anchorY;
  Pt muzzle;             // world space, right-facing, from the anchor
  double aimAngle;       // degrees up
  double idleDrop;       // how far the weapon is lowered at rest (degrees)
  std::string fireName;  // "police_fire_1"
  bool fireLoops;        // the sheriff's fire loops for ever
};

void addArmed(Bake& bake, const ArmedKind& s) {
  auto rig = buildHuman(s.look);
  const SpriteCanvas canvas{s.w, s.h, 0.5, s.anchorY, true, s.scale};
  const Pt target{s.muzzle.x / s.scale, s.muzzle.y / s.scale};
  const Weapon w = s.look.weapon;

  const bool oneHanded = w == Weapon::PISTOL || w == Weapon::REVOLVER;
  // Handguns are held low at rest, so the face stays clear; long guns stay at the ready.
  auto ready = [&](Pose& p, double lift, double extraDrop) {
    if (oneHanded)
      placeHand(p, *rig, "N", {11, 33 + lift}, -35 - extraDrop, true);
    else
      aim(p, *rig, w, {target.x - 3, target.y - 6 + lift}, s.aimAngle - s.idleDrop - extraDrop);
  };
  auto armedIdle = [&](double t) {
    Pose p = idlePose(t, false);
    p.set("brows", 0.8);
    ready(p, -0.6 * std::sin(2 * M_PI * t), 0);
    return p;
  };
  auto armedRun = [&](double t) {
    Pose p;
    runLegs(p, t, 30);
    p.set("torso", -6);
    p.set("brows", 0.8);
    ready(p, p.get("root.y") - 3, 10);
    if (oneHanded) {
      p.set("armFU", -30 * std::sin(2 * M_PI * t));
      p.set("armFL", 40);
    }
    return p;
  };
  auto armedAir = [&](double t) {
    Pose p = flail(t);
    if (oneHanded)
      placeHand(p, *rig, "N", {7, 60}, 70, true);
    else
      aim(p, *rig, w, {target.x - 8, target.y + 2}, s.aimAngle + 20);
    return p;
  };
  auto firePose = [&](double recoil) {
    Pose p{{"torso", -2 - 2 * recoil},
           {"brows", 1},
           {"mouth", w == Weapon::BAZOOKA ? 0.0 : 0.3},
           {"legNU", 14},
           {"legNL", -6},
           {"legFU", -16},
           {"legFL", -2}};
    aim(p, *rig, w, target, s.aimAngle);
    if (recoil > 0) {
      // The kick: muzzle up and back, then back on target.
      Pose kicked = p;
      aim(kicked, *rig, w, {target.x - 3 * recoil, target.y + 1.5 * recoil}, s.aimAngle + 10 * recoil);
      kicked.set("recoil", recoil);
      if (w == Weapon::BAZOOKA) kicked.set("blast", recoil * 0.6);
      return kicked;
    }
    return p;
  };

  bake.addPuppetAnimation(kSheet, kPack, s.name + "_idle", s.name + "_idle", 0.16, rig, sampled(4, armedIdle),
                          canvas);
  bake.addPuppetAnimation(kSheet, kPack, s.name + "_run", s.name + "_run", 0.08, rig, sampled(6, armedRun),
                          canvas);
  if (s.name != "sheriff")
    bake.addPuppetAnimation(kSheet, kPack, s.name + "_air", s.name + "_air", 0.08, rig, sampled(4, armedAir),
                            canvas);
  // The first frame is the aim itself: the game restarts this animation at every shot.
  Motion fire;
  fire.frames = 4;
  fire.loop = false;
  fire.ease = Ease::LINEAR;
  fire.keys = {{0, firePose(0)}, {1, firePose(1)}, {2, firePose(0.45)}, {3, firePose(0)}};
  bake.addPuppetAnimation(kSheet, kPack, s.fireName, s.fireName, s.fireLoops ? 0.1 : 0.06, rig, fire, canvas);

  // The flash spot, for the previews.
  const double fx = -s.muzzle.x, fy = s.muzzle.y;
  for (const std::string& a : {s.name + "_idle", s.name + "_run", s.name + "_air", s.fireName})
    bake.addGuides(a, {{fx - 3, fy - 3, 6, 6, hex(0xff00ff)}});
}

// ---------------------------------------------------------------- the parachute

void drawParachute(cairo_t* cr, int w, int h) {
  // Canopy centred at the top, lines converging on the soldier's raised hands.
  const double cx = w / 2.0, top = 6, bottom = 58;
  const Rgb a = hex(0xf2efe6), b = hex(0x6b7a34);
  auto canopy = [&](cairo_t* k) {
    cairo_move_to(k, cx - 56, bottom);
    cairo_curve_to(k, cx - 58, top + 10, cx - 30, top, cx, top);
    cairo_curve_to(k, cx + 30, top, cx + 58, top + 10, cx + 56, bottom);
    // Scalloped lower edge.
    for (int i = 3; i >= -3; --i) {
      const double x0 = cx + (i + 1) * 16 - 8, x1 = cx + i * 16 - 8;
      cairo_curve_to(k, x0 - 3, bottom - 8, x1 + 3, bottom - 8, std::max(cx - 56, x1), bottom);
    }
    cairo_close_path(k);
  };
  // Lines first, behind the canopy.
  strokeInk(
      cr,
      [&](cairo_t* k) {
        for (int i = -3; i <= 3; ++i) {
          cairo_move_to(k, cx + i * 16 + (i < 0 ? 2 : (i > 0 ? -2 : 0)), bottom - 4);
          cairo_line_to(k, cx + (i < 0 ? -5 : 5), h - 4);
        }
      },
      1.0, hex(0x4a4a44));
  paintShape(cr, canopy, a, weight::small, 0.8);
  withClip(cr, canopy, [&] {
    for (int i = -3; i <= 3; i += 2)
      paintFlat(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, cx + i * 16 - 8, bottom + 4);
            cairo_curve_to(k, cx + i * 12 - 6, top + 20, cx + i * 6 - 3, top, cx + i * 4, top - 4);
            cairo_line_to(k, cx + i * 4 + 8, top - 4);
            cairo_curve_to(k, cx + i * 6 + 6, top, cx + i * 12 + 6, top + 20, cx + i * 16 + 8, bottom + 4);
            cairo_close_path(k);
          },
          b, 0, 0.9);
    paintFlat(
        cr, [&](cairo_t* k) { ellipsePath(k, cx - 22, top + 16, 16, 7); }, ink::white, 0, 0.35);
  });
  strokeInk(cr, canopy, weight::small);
}

}  // namespace

void addPeople(Bake& bake) {
  bake.defineSheet(kSheet, false);
  bake.packUsesSheet(kPack, kSheet);

  // Civilians: 80 × 80, standing on the bottom centre.
  const std::vector<HumanLook> looks = civilianLooks();
  for (size_t i = 0; i < looks.size(); ++i) {
    const std::string k = std::to_string(i + 1);
    auto rig = buildHuman(looks[i]);
    const SpriteCanvas canvas{80, 80, 0.5, 0.0, true, 1.0};
    const double shift = 0.13 * double(i);  // every look breathes at its own moment
    bake.addPuppetAnimation(kSheet, kPack, "human_idle_" + k, "human_idle_" + k, 0.16, rig,
                            sampled(4,
                                    [&](double t) {
                                      Pose p = idlePose(t + shift, true);
                                      if (std::fabs(t - 0.5) < 0.01) p.set("blink", 1);
                                      return p;
                                    }),
                            canvas);
    bake.addPuppetAnimation(kSheet, kPack, "human_run_" + k, "human_run_" + k, 0.07, rig,
                            sampled(6, panicRun), canvas);
    bake.addPuppetAnimation(kSheet, kPack, "human_air_" + k, "human_air_" + k, 0.08, rig, sampled(4, flail),
                            canvas);
  }

  // Police: flash at (w - 10, h - 16) facing right.
  addArmed(bake, {"police", policeLook(), 1.08, 66, 82, 0.0, {23, 66}, 25, 35, "police_fire_1", false});
  // Soldier: flash at (w, h - 45); 90 wide so that the parachute at x = 45 is centred.
  addArmed(bake,
           {"soldier", soldierLook(false), 1.05, 90, 89, 0.0, {45, 44}, 8, 25, "soldier_fire_1", false});
  // Bazooka soldier: flash at (w - 10, h - 35).
  addArmed(bake, {"bazooka", soldierLook(true), 1.05, 84, 85, 0.0, {32, 50}, 8, 12, "bazooka_fire_1", false});
  // Sheriff: anchor (0.5, 0.1), flash at (w - 10, h - 16); taller than everyone else.
  addArmed(bake, {"sheriff", sheriffLook(), 1.3, 80, 120, 0.1, {30, 92}, 40, 45, "sheriff_fire", true});

  // The parachute hangs at (45, 120) of the soldier, centred on that spot.
  bake.addFrame(kSheet, "parachute.png", 124, 150, [](cairo_t* cr) { drawParachute(cr, 124, 150); });
}

}  // namespace artgen
