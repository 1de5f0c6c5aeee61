// The six sidekicks' packs and the Gigantoraptor's egg. Each sidekick has its own sheet and
// pack under dino/; the pictures face right. Timings the game relies on: the
// Velociraptor's bite lands on the second frame of its attack; the Ankylosaurus strikes
// 0.41 s into its attack, so the club comes down on the frame shown from 0.42 s.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "artgen/Bake.h"
#include "artgen/Content.h"
#include "artgen/SidekickRigs.h"

namespace artgen {

namespace {

// Sets one key on each whole frame, so every frame shows exactly the pose that at returns for it.
// For 4 frames the keys lie at 0, 1, 2 and 3. The poses are computed before this returns, so
// callers can pass lambdas that capture their locals by reference.
Motion sampled(int frames, const std::function<Pose(int)>& at) {
  Motion m;
  m.frames = frames;
  m.loop = false;
  m.ease = Ease::LINEAR;
  for (int i = 0; i < frames; ++i) m.keys.push_back({double(i), at(i)});
  return m;
}

// Sine of frame i in a cycle of n frames, with shift counted in whole turns: wave(1, 4) is 1, and
// a negative shift makes a channel lag behind. Frame n would equal frame 0, so n frames join up
// without a repeated pose.
double wave(int i, int n, double shift = 0) { return std::sin(2 * M_PI * (i / double(n) + shift)); }
// The matching cosine, positive while wave is rising; the gaits use it to tell a leg's forward
// swing from its push back.
double wave2(int i, int n, double shift = 0) { return std::cos(2 * M_PI * (i / double(n) + shift)); }

// Two-beat walk of four legs: the near hind and the far fore leg move together.
void quadWalk(Pose& p, int i, int n, double stride, double lift) {
  struct Leg {
    const char* name;
    double shift;
  };
  // A shift of 0.5 puts the second pair half a cycle behind the first.
  for (const Leg& l : {Leg{"hindN", 0}, Leg{"foreF", 0}, Leg{"hindF", 0.5}, Leg{"foreN", 0.5}}) {
    const std::string b = l.name;
    const double s = wave(i, n, l.shift), c = wave2(i, n, l.shift);
    p.set(b + "U", stride * s);
    // The lower leg folds while the leg swings forward.
    const bool fore = b.rfind("fore", 0) == 0;
    // Hind and fore legs fold in opposite directions, and the max keeps the leg straight during
    // the push. At frame 0 with a lift of 40, hindN gets -40, foreF gets 40, and the other two get
    // 0.
    p.set(b + "L", (fore ? 1 : -1) * lift * std::max(0.0, c));
  }
  // The hips are highest, at 0.6, when the legs pass each other, and sink towards -0.6 as they
  // spread. This overwrites root.y, so a caller with its own shift has to add it afterwards.
  p.set("root.y", -1.2 * std::fabs(wave(i, n)) + 0.6);
}

// Bundles what the animations of one sidekick share. It holds the Bake by reference and so must
// not outlive it. The braces that fill it follow the member order.
struct Pack {
  Bake& bake;
  std::string sheet, pack;
  std::shared_ptr<const Puppet> rig;
  SpriteCanvas canvas;

  // Uses one name for both the animation and its frames, and returns strings that can be handed to
  // addAnimation to show the same frames again.
  std::vector<std::string> add(const std::string& name, double delay, const Motion& m) {
    return bake.addPuppetAnimation(sheet, pack, name, name, delay, rig, m, canvas);
  }
};

void addVelociraptor(Bake& bake) {
  bake.defineSheet("dino/velociraptor", true);
  Pack p{bake,
         "dino/velociraptor",
         "dino/velociraptor.xml",
         buildSidekick(Sidekick::VELOCIRAPTOR),
         {200, 125, 0.55, 0.15, false, 1.25}};
  // One stride in six frames, with the legs half a cycle apart. At i = 1 the sine is 0.87 and the
  // cosine 0.5, so the thighs stand at 33 and -33, the near shin folds to -43 and the far one
  // stays at -12. The body is highest, at 1.5, when the thighs pass each other. Each tail bone
  // lags 0.15 of a turn behind the one before, which sends a wave down the tail.
  auto run = [](int i) {
    const double s = wave(i, 6), c = wave2(i, 6);
    return Pose{{"hindNU", 38 * s},
                {"hindFU", -38 * s},
                {"hindNL", -(12 + 62 * std::max(0.0, c))},
                {"hindFL", -(12 + 62 * std::max(0.0, -c))},
                {"root.y", 2.5 * (1 - std::fabs(s)) - 1},
                {"body", -2 * c},
                {"neck", -4 - 3 * c},
                {"head", 2},
                {"tail1", 4 * s},
                {"tail2", 5 * wave(i, 6, -0.15)},
                {"tail3", 6 * wave(i, 6, -0.3)},
                {"armN", 20},
                {"armF", 24},
                {"jaw", -12}};
  };
  const std::vector<std::string> runFrames = p.add("velociraptor_run", 0.06, sampled(6, run));
  // The bite: jaws wide on the first frame, shut on the second (the hit), then a toss.
  const Pose base = run(0);
  // The pose is taken by value, so base stays intact. A listed channel is replaced, not added to:
  // neck 12 means 12, whatever base had.
  auto with = [](Pose pose, std::initializer_list<std::pair<const std::string, double>> v) {
    for (const auto& [k, x] : v) pose.set(k, x);
    return pose;
  };
  // At 0.08 s a frame the hit shows from 0.08 s. The body draws back to -3 and then lunges to 6,
  // and the legs keep the base pose throughout, as no case touches them.
  p.add("velociraptor_attack", 0.08, sampled(4, [&](int i) {
          switch (i) {
            case 0:
              return with(base, {{"neck", 12}, {"head", 12}, {"jaw", -40}, {"body", 4}, {"root.x", -3}});
            case 1:
              return with(base, {{"neck", -26},
                                 {"head", -12},
                                 {"jaw", 0},
                                 {"body", -10},
                                 {"root.x", 6},
                                 {"armN", 60},
                                 {"armF", 60}});
            case 2:
              return with(base, {{"neck", -14}, {"head", 14}, {"jaw", -6}, {"body", -4}, {"root.x", 3}});
            default: return with(base, {{"neck", 0}, {"head", 4}, {"jaw", -10}});
          }
        }));
  // The legs crouch, stretch, tuck and then half unfold. Only the first pose sets root.y; the
  // other three stay at the 1.5 inherited from base.
  p.add("velociraptor_jump", 0.08, sampled(4, [&](int i) {
          switch (i) {
            case 0:
              return with(base, {{"root.y", -7},
                                 {"hindNU", 30},
                                 {"hindNL", -80},
                                 {"hindFU", 20},
                                 {"hindFL", -70},
                                 {"body", 6}});
            case 1:
              return with(base, {{"hindNU", -30},
                                 {"hindNL", -10},
                                 {"hindFU", -40},
                                 {"hindFL", -6},
                                 {"body", -12},
                                 {"neck", -10}});
            case 2:
              return with(base, {{"hindNU", 40},
                                 {"hindNL", -90},
                                 {"hindFU", 30},
                                 {"hindFL", -80},
                                 {"body", -4},
                                 {"tail1", 10}});
            default:
              return with(base, {{"hindNU", 20},
                                 {"hindNL", -50},
                                 {"hindFU", 10},
                                 {"hindFL", -40},
                                 {"tail1", 6},
                                 {"jaw", -20}});
          }
        }));
  // The leg channels are set again because base has the near leg folded in mid-stride. The sine
  // over four frames is 0, 1, 0, -1, so root.y moves between -0.4 and -1.6. The eye closes for a
  // single frame.
  const std::vector<std::string> idle = p.add("velociraptor_idle", 0.18, sampled(4, [&](int i) {
                                                Pose pose = with(base, {{"hindNU", 8},
                                                                        {"hindNL", -16},
                                                                        {"hindFU", -6},
                                                                        {"hindFL", -14},
                                                                        {"root.y", -1 + 0.6 * wave(i, 4)},
                                                                        {"neck", 4 + 3 * wave(i, 4)},
                                                                        {"tail1", 3 * wave(i, 4, -0.2)},
                                                                        {"jaw", -4}});
                                                if (i == 2) pose.set("blink", 1);
                                                return pose;
                                              }));
  // Every sidekick starts from these two before its own animations replace them.
  bake.addAnimation("dino/velociraptor.xml", "baby_dino_idle", 0.18, idle);
  // Lists the running frames under a second name without drawing them again. The delay repeats the
  // 0.06 given above and should change along with it.
  bake.addAnimation("dino/velociraptor.xml", "baby_dino_run", 0.06, runFrames);
}

void addTriceratops(Bake& bake) {
  bake.defineSheet("dino/triceratops", true);
  Pack p{bake,
         "dino/triceratops",
         "dino/triceratops.xml",
         buildSidekick(Sidekick::TRICERATOPS),
         {230, 140, 0.5, 0.2, false, 1.0}};
  // The neck runs on a cycle of 4 inside the 8-frame walk, so it nods twice per stride, once for
  // each pair of legs.
  p.add("triceratops_walk", 0.1, sampled(8, [](int i) {
          Pose pose{{"neck", 2 * wave(i, 4)}, {"tail1", 4 * wave(i, 8)}, {"tail2", 4 * wave(i, 8, -0.2)}};
          quadWalk(pose, i, 8, 22, 40);
          return pose;
        }));
  p.add("triceratops_run", 0.06, sampled(6, [](int i) {
          // Head down, horns forward, galloping.
          Pose pose{{"neck", -18},
                    {"head", -6},
                    {"body", -3 + 2 * wave(i, 6)},
                    {"tail1", -8 + 6 * wave(i, 6)},
                    {"tail2", 6 * wave(i, 6, -0.2)}};
          quadWalk(pose, i, 6, 34, 60);
          // Has to follow quadWalk, which sets root.y outright. The sum is 0.6 + 0.8 times the
          // size of the sine, so in the gallop the body rises as the legs spread instead of
          // sinking.
          pose.set("root.y", pose.get("root.y") + 2 * std::fabs(wave(i, 6)));
          return pose;
        }));
  // The head turns against the neck, so at the peak, 3 on the neck and -2 on the head leave a tilt
  // of just 1.
  p.add("triceratops_idle", 0.2, sampled(4, [](int i) {
          Pose pose{{"neck", 3 * wave(i, 4)},
                    {"head", -2 * wave(i, 4)},
                    {"root.y", -0.6 + 0.6 * wave(i, 4)},
                    {"tail1", 3 * wave(i, 4, -0.2)}};
          if (i == 3) pose.set("blink", 1);
          return pose;
        }));
}

void addAnkylosaurus(Bake& bake) {
  bake.defineSheet("dino/ankylosaurus", true);
  Pack p{bake,
         "dino/ankylosaurus",
         "dino/ankylosaurus.xml",
         buildSidekick(Sidekick::ANKYLOSAURUS),
         {270, 160, 0.6, 0.25, false, 1.0}};
  p.add("ankylosaurus_walk", 0.11, sampled(8, [](int i) {
          Pose pose{
              {"tail1", 5 * wave(i, 8)}, {"tail2", 6 * wave(i, 8, -0.2)}, {"tail3", 6 * wave(i, 8, -0.35)}};
          quadWalk(pose, i, 8, 18, 34);
          return pose;
        }));
  // The club swings up and over and comes down behind on the seventh frame (0.42 s).
  const std::vector<double> tail1 = {0, -14, -26, -32, -20, 4, 14, 8};
  // Both tables need one entry per frame of the attack below, as the frame number indexes them
  // directly.
  const std::vector<double> tail2 = {0, -12, -22, -28, -10, 10, 16, 6};
  // Frame 6 appears after 6 × 0.07 = 0.42 s, so changing the delay or the order of frames moves
  // the hit. It is also the frame where tail2 peaks at 16, with tail3 following at 0.8 of that,
  // 12.8. The body braces on frames 5 and 6, and the jolt back to -4 belongs to the hit alone.
  p.add("ankylosaurus_attack", 0.07, sampled(8, [&](int i) {
          Pose pose{{"tail1", tail1[size_t(i)]},         {"tail2", tail2[size_t(i)]},
                    {"tail3", tail2[size_t(i)] * 0.8},   {"body", i >= 5 && i <= 6 ? 3 : -2},
                    {"neck", i >= 5 && i <= 6 ? -8 : 2}, {"root.x", i == 6 ? -4 : 0}};
          if (i == 6) pose.set("blink", 1);
          return pose;
        }));
  p.add("ankylosaurus_idle", 0.2, sampled(4, [](int i) {
          Pose pose{{"neck", 2 * wave(i, 4)},
                    {"root.y", -0.5 + 0.5 * wave(i, 4)},
                    {"tail1", 4 * wave(i, 4)},
                    {"tail2", 4 * wave(i, 4, -0.2)}};
          if (i == 1) pose.set("blink", 1);
          return pose;
        }));
}

void addStegosaurus(Bake& bake) {
  bake.defineSheet("dino/stegosaurus", true);
  Pack p{bake,
         "dino/stegosaurus",
         "dino/stegosaurus.xml",
         buildSidekick(Sidekick::STEGOSAURUS),
         {230, 150, 0.5, 0.2, false, 1.0}};
  p.add("stegosaurus_walk", 0.1, sampled(8, [](int i) {
          Pose pose{{"neck", 2 * wave(i, 4)}, {"tail1", 4 * wave(i, 8)}, {"tail2", 5 * wave(i, 8, -0.2)}};
          quadWalk(pose, i, 8, 20, 36);
          return pose;
        }));
  // Four quarter turns, 0.001, 0.251, 0.501 and 0.751, make one turn in 0.16 s; the next step
  // would repeat the first pose. The small offset keeps roll above zero on the first frame too.
  p.add("stegosaurus_spin", 0.04, sampled(4, [](int i) {
          return Pose{{"roll", 0.001 + i / 4.0}, {"root.y", -6 + (i % 2) * 1.5}};
        }));
  p.add("stegosaurus_idle", 0.2, sampled(4, [](int i) {
          Pose pose{
              {"neck", 3 * wave(i, 4)}, {"root.y", -0.5 + 0.5 * wave(i, 4)}, {"tail1", 4 * wave(i, 4, -0.2)}};
          if (i == 2) pose.set("blink", 1);
          return pose;
        }));
}

// One wing beat in n frames, so callers pass their frame count as n to close the loop. The far
// wing swings 0.9 as far and sits 8 lower in angle. At the amplitude of 78 used here the two upper
// wing angles would match only at a sine of 8 / 7.8, which is out of reach, so the near wing never
// has quite the same angle as the far one.
Pose flap(int i, int n, double amplitude) {
  const double s = wave(i, n), c = wave2(i, n);
  // The hand folds on the way up and opens on the way down.
  return Pose{{"wingNU", -amplitude * s},
              {"wingFU", -amplitude * s * 0.9 - 8},
              {"wingNL", 18 * c * (s > 0 ? -1 : 1)},
              {"wingFL", 18 * c * (s > 0 ? -1 : 1)},
              {"root.y", -4 * s},
              {"neck", 3 * c},
              {"legN", 6 * c},
              {"legF", 6 * c}};
}

void addPteranodon(Bake& bake) {
  bake.defineSheet("dino/pteranodon", true);
  Pack p{bake,
         "dino/pteranodon",
         "dino/pteranodon.xml",
         buildSidekick(Sidekick::PTERANODON),
         {240, 230, 0.5, 0.5, false, 1.0}};
  p.add("pteranodon_fly", 0.08, sampled(6, [](int i) { return flap(i, 6, 78); }));
  // A held dive with small changes: the near wing goes through -14, -11 and -8, and the far one
  // stays 6 behind. The jaw opens to -10 on the middle frame only, which is also the one raised by
  // 1.
  p.add("pteranodon_attack", 0.06, sampled(3, [](int i) {
          // Wings swept back, beak first.
          return Pose{{"wingNU", -14 + 3.0 * i},
                      {"wingFU", -20 + 3.0 * i},
                      {"wingNL", 8},
                      {"wingFL", 8},
                      {"neck", -12},
                      {"head", -4},
                      {"legN", 40},
                      {"legF", 40},
                      {"jaw", i == 1 ? -10 : -2},
                      {"root.y", double(i % 2)}};
        }));
}

void addDimorphodon(Bake& bake) {
  bake.defineSheet("dino/dimorphodon", true);
  // Anchored near the feet (0.5, 0.1): the box it carries hangs from there.
  Pack p{bake,
         "dino/dimorphodon",
         "dino/dimorphodon.xml",
         buildSidekick(Sidekick::DIMORPHODON),
         {170, 200, 0.5, 0.1, false, 1.0}};
  p.add("dimorphodon", 0.07, sampled(6, [](int i) {
          // Takes the wing beat from flap and overrides what the load calls for. The beat's own
          // shift is kept, so root.y moves about 3.5 to either side of 64.
          Pose pose = flap(i, 6, 78);
          // High enough that the box hanging from its feet does not hide it.
          pose.set("root.y", 64 + pose.get("root.y"));
          // Replaces the swing that flap gives the legs with fixed angles, so the feet do not kick
          // while something hangs from them.
          pose.set("legN", 14);
          pose.set("legF", 22);
          return pose;
        }));
}

void addEgg(Bake& bake) {
  std::vector<std::string> frames;
  // Two rocking cycles of four frames, named from _0001 to _0008: the first with the crack at 0.6,
  // the second with it at full length.
  for (int f = 0; f < 8; ++f) {
    char name[64];
    std::snprintf(name, sizeof name, "gigantoraptor_egg_%04d.png", f + 1);
    frames.push_back(name);
    // The sine gives 0, 1, 0, -1, and the last of these is halved, so the tilt goes 0, 0.14, 0,
    // -0.07 radians: a strong rock one way and a weaker one back.
    const double tilt = 0.14 * std::sin(f * M_PI / 2) * (f % 4 == 3 ? 0.5 : 1.0), crack = f >= 4 ? 1.0 : 0.6;
    // The picture size is given here and again to drawEgg, and the two must match. The anchor of
    // 0.3 from the bottom is the same point as the shell's base at 0.7 from the top, so the egg
    // rocks about its anchor. The lambda copies tilt and crack, as both end with this pass of the
    // loop.
    bake.addFrame("dino/gigantoraptor", name, 80, 130, 0.5, 0.3,
                  [tilt, crack](cairo_t* cr) { drawEgg(cr, 80, 130, tilt, crack); });
  }
  bake.addAnimation("dino/dino_gigantoraptor.xml", "gigantoraptor_egg", 0.1, frames);
}

}  // namespace

// Each function builds its own rig or pictures and shares nothing with the others but bake, so a
// sidekick can be added or changed on its own.
void addSidekicks(Bake& bake) {
  addVelociraptor(bake);
  addTriceratops(bake);
  addPteranodon(bake);
  addAnkylosaurus(bake);
  addDimorphodon(bake);
  addStegosaurus(bake);
  addEgg(bake);
}

}  // namespace artgen
