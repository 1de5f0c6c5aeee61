/*
 * Turns a dinosaur's look into a list of named animations, each with a frame count, the seconds
 * per frame and a function that gives the pose for a frame index. Cyclic moves sample a periodic
 * pose function such as runPose; one-off moves ease through key poses with keyed. The helpers with
 * and add derive one pose from another by replacing or offsetting joint values, so frame 0 of a
 * cycle is the usual starting point and a move can end close to where the next begins. The
 * functions can be called after dinoActions has returned, so they capture poses and stance by
 * value.
 */
#include "artgen/DinoActions.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// ---------------------------------------------------------------- pose helpers

double smooth(double t) {
  // Clamped, so input outside the range rests at 0 or 1. The curve is flat at both ends: 0.25
  // gives about 0.16, 0.5 gives 0.5 and 0.75 gives about 0.84.
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Puts a foot (ankle) at an absolute spot; x in front of the feet origin, y above the sole.
void foot(Pose& p, const char* side, double x, double y, double r, const DinoStance& st) {
  const std::string s = side;
  // The pose stores the foot as an offset from its resting place, so the stance is subtracted
  // here. Passing st.nearFootX for the near foot therefore stores 0. Any side other than "N" is
  // measured from the far foot.
  p.set("leg" + s + ".x", x - (s == "N" ? st.nearFootX : st.farFootX));
  p.set("leg" + s + ".y", y);
  p.set("leg" + s + ".r", r);
}

Pose idlePose(double t, const DinoStance& st) {
  // t in [0, 1): one breath.
  const double b = std::sin(2 * M_PI * t);
  // A jaw of 0 is shut and more negative values open it wider. The max lets the jaw open further
  // in the first half of the breath and keeps it at -4 in the second. Each tail joint lags the one
  // before by 0.7 radians, which sends a wave down the tail.
  Pose p{{"hip.y", 1.5 * b},
         {"chest", 1.5 * b},
         {"neck", 2 + 2.5 * b},
         {"head", -1.5 * b},
         {"jaw", -4 - 3 * std::max(0.0, b)},
         {"tail1", -2 * b},
         {"tail2", -3 * std::sin(2 * M_PI * t - 0.7)},
         {"tail3", -4 * std::sin(2 * M_PI * t - 1.4)},
         {"armN", 5 * b},
         {"armF", 4 * b}};
  foot(p, "N", st.nearFootX, 0, 0, st);
  foot(p, "F", st.farFootX, 0, 0, st);
  return p;
}

// The stomping run, t in [0, 1) for two steps.
Pose runPose(double t, const DinoStance& st, double stride = 40) {
  auto footAt = [&](Pose& p, const char* side, double phase) {
    // Wraps the phase into [0, 1), which the far foot needs because it is called with t + 0.5: at
    // t = 0.6 its phase of 1.1 becomes 0.1.
    phase -= std::floor(phase);
    if (phase < 0.5) {
      // The planted half: the foot slides back at constant speed under the body, from +40 at phase
      // 0 through 0 at 0.25 to -40 at 0.5. An uneven speed would look like skidding.
      foot(p, side, stride - 4 * stride * phase, 0, 0, st);
    } else {
      // The swinging half starts at -stride, where the planted half ended, and returns to +stride.
      // Halfway, at phase 0.75, the foot is at x 0, lifted 30 and tilted by -14.
      const double q = (phase - 0.5) / 0.5;
      foot(p, side, -stride + 2 * stride * smooth(q), 30 * std::sin(M_PI * q), -14 * std::sin(M_PI * q), st);
    }
  };
  // Twice the cycle's frequency, because the body bobs once per step. hip.y is lowest, -2.5, at t
  // = 0 and 0.5, just when a foot comes down, and highest, 4.5, between them; the arms swing once
  // per cycle in opposition.
  const double w = 4 * M_PI * t;
  Pose p{{"hip", -3 + 1.5 * std::sin(w)},
         {"hip.y", 1 - 3.5 * std::cos(w)},
         {"chest", -1},
         {"neck", -6 + 2.5 * std::sin(w + 1)},
         {"head", 2 - 2.5 * std::sin(w + 1)},
         {"jaw", -5},
         {"tail1", -2 + 3 * std::sin(w)},
         {"tail2", 4 * std::sin(w - 0.8)},
         {"tail3", 5 * std::sin(w - 1.6)},
         {"armN", 14 * std::sin(2 * M_PI * t)},
         {"armF", -14 * std::sin(2 * M_PI * t)}};
  footAt(p, "N", t);
  footAt(p, "F", t + 0.5);
  return p;
}

Pose airPose(double t, const DinoStance& st) {
  const double b = std::sin(2 * M_PI * t);
  Pose p{{"hip", 4},
         {"neck", 6 + 2 * b},
         {"head", -4},
         {"jaw", -10 - 3 * b},
         {"tail1", -8 + 3 * b},
         {"tail2", -5 + 3 * std::sin(2 * M_PI * t - 0.8)},
         {"tail3", -4 + 4 * std::sin(2 * M_PI * t - 1.6)},
         {"armN", -25 + 6 * b},
         {"armF", -20 + 6 * b},
         {"forearmN", -20},
         {"forearmF", -20}};
  // The feet hang at 34 and 26 above the sole line and drift apart and together by 4 pixels each,
  // so the airborne loop does not look frozen.
  foot(p, "N", 22 + 4 * b, 34, -20, st);
  foot(p, "F", -4 - 4 * b, 26, -25, st);
  return p;
}

// The body clinging to a wall in front of it (the building is ahead, to the right).
Pose wallPose(double t, const DinoStance& st) {
  const double b = std::sin(2 * M_PI * t);
  // The large hip angle rears the body up along the wall, and the lowered hips with both feet
  // placed forward bring the soles onto it. The wall attacks and the climb add their changes to
  // this pose, so edits here move them all.
  Pose p{{"hip", 62},
         {"hip.x", -12},
         {"hip.y", -36 + 1.5 * b},
         {"chest", 4},
         {"neck", -38 + 2 * b},
         {"head", -30 - 2 * b},
         {"jaw", -5 - 3 * std::max(0.0, b)},
         {"tail1", -14 + 3 * b},
         {"tail2", -18 + 4 * std::sin(2 * M_PI * t - 0.8)},
         {"tail3", -20 + 5 * std::sin(2 * M_PI * t - 1.6)},
         {"armN", 60},
         {"forearmN", -40},
         {"armF", 50},
         {"forearmF", -30}};
  foot(p, "N", 22, 10, 75, st);
  foot(p, "F", 20, 42, 70, st);
  return p;
}

// Eases between key poses given at frame numbers; holds the last one.
Pose keyed(const std::vector<std::pair<double, Pose>>& keys, double f) {
  // Needs at least one key, with the numbers in ascending order. A frame before the first key
  // holds that key's pose.
  if (f <= keys.front().first) return keys.front().second;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    if (f <= keys[i + 1].first) {
      // Easing restarts at each key, so the motion settles there. With keys at 0 and 1.4, frame 1
      // is 1 / 1.4 = 0.71 of the way, which smooth turns into about 0.80. The span test keeps a
      // zero-length interval out of the division.
      const double span = keys[i + 1].first - keys[i].first;
      return Pose::blend(keys[i].second, keys[i + 1].second,
                         span <= 0 ? 1 : smooth((f - keys[i].first) / span));
    }
  }
  return keys.back().second;
}

Pose with(Pose base, std::initializer_list<std::pair<const std::string, double>> changes) {
  // Replaces the named joints and leaves the others as they were. base is a copy, so a shared pose
  // such as idle0 is not altered.
  for (const auto& [k, v] : changes) base.set(k, v);
  return base;
}

Pose add(Pose base, std::initializer_list<std::pair<const std::string, double>> changes) {
  // Offsets the current values instead of replacing them. On a pose far from neutral, such as
  // wall0, this keeps its posture: a jaw of -5 with -22 added becomes -27.
  for (const auto& [k, v] : changes) base.set(k, base.get(k) + v);
  return base;
}

}  // namespace

std::vector<DinoAction> dinoActions(const DinoLook& look) {
  const DinoStance st = stanceOf(look);
  // Frame 0 of the cycles, used as common start and end poses for the one-off moves.
  const Pose idle0 = idlePose(0, st);
  const Pose run0 = runPose(0, st);
  const Pose air0 = airPose(0, st);
  const Pose wall0 = wallPose(0, st);
  const DinoKind kind = look.kind;
  std::vector<DinoAction> a;

  a.push_back({"idle",
               8,
               0.12,
               [st](int i) {
                 // Dividing by the frame count makes the last sample 7/8 and not 1, so the loop
                 // returns to frame 0 without showing the same pose twice.
                 Pose p = idlePose(i / 8.0, st);
                 if (i == 5) p.set("blink", 1);
                 return p;
               },
               {},
               ""});
  a.push_back({"air", 4, 0.1, [st](int i) { return airPose(i / 4.0, st); }, {}, ""});
  a.push_back({"walk",
               4,
               0.07,
               [idle0, run0, st](int i) {
                 // Counts from 1/4 to 1, so the first frame has already left the idle pose and the
                 // last one equals the start of the run.
                 const double q = (i + 1) / 4.0;
                 Pose p = Pose::blend(idle0, run0, smooth(q));
                 // A plain blend would drag the near foot along the ground, so it gets its own arc
                 // of up to 26 pixels. The 40 is runPose's default stride: at q = 1 the foot lands
                 // where run0 has it, and the two numbers must change together.
                 foot(p, "N", st.nearFootX + (40 - st.nearFootX) * smooth(q), 26 * std::sin(M_PI * q),
                      -12 * std::sin(M_PI * q), st);
                 return p;
               },
               {},
               ""});
  a.push_back({"run", 8, 0.07, [st](int i) { return runPose(i / 8.0, st); }, {}, ""});
  a.push_back(
      {"jump",
       6,
       0.06,
       [idle0, air0](int i) {
         Pose crouch = with(idle0, {{"hip.y", -18}, {"hip", -6}, {"neck", -6}, {"tail1", -8}, {"jaw", -6}});
         Pose push = with(
             idle0, {{"hip.y", 6}, {"hip", 6}, {"neck", 8}, {"tail1", -10}, {"tail2", -6}, {"jaw", -12}});
         // Set directly and not through foot, so these are offsets from the stance: both feet
         // trail behind as the body pushes off.
         push.set("legN.x", -14);
         push.set("legF.x", -10);
         // The push falls between frames: frame 1 is about 80% into it, frame 2 is about a third
         // of the way on to the air pose, and frames 3 to 5 hold the pose that the air loop starts
         // with.
         return keyed({{0, crouch}, {1.4, push}, {3, air0}, {5, air0}}, i);
       },
       {},
       ""});
  a.push_back({"land",
               4,
               0.07,
               [idle0](int i) {
                 Pose squash = with(idle0, {{"hip.y", -22},
                                            {"hip", -5},
                                            {"neck", -12},
                                            {"head", 4},
                                            {"tail1", 8},
                                            {"tail2", 6},
                                            {"jaw", -14}});
                 // Frame 1 rises a little from the squash, frame 2 falls midway to idle and frame
                 // 3 is exactly idle0.
                 return keyed({{0, squash}, {1, with(squash, {{"hip.y", -14}})}, {3, idle0}}, i);
               },
               {},
               ""});
  a.push_back(
      {"die",
       10,
       0.09,
       [idle0, st](int i) {
         // The poses form a chain, each built on the one before, so a value lasts until it is
         // replaced. The roar set here is still on in stagger and goes off in buckle.
         Pose hit = with(idle0, {{"hip", 6},
                                 {"hip.x", -6},
                                 {"neck", 18},
                                 {"head", 16},
                                 {"jaw", -32},
                                 {"roar", 1},
                                 {"tail1", -6}});
         Pose stagger =
             with(hit, {{"hip", -6}, {"hip.x", -14}, {"hip.y", -12}, {"neck", 4}, {"head", 4}, {"jaw", -18}});
         Pose buckle = with(stagger, {{"hip", -8},
                                      {"hip.y", -34},
                                      {"neck", -16},
                                      {"head", -4},
                                      {"tail1", 6},
                                      {"tail2", 6},
                                      {"jaw", -10},
                                      {"roar", 0}});
         Pose down = with(buckle, {{"hip", -4},
                                   {"hip.y", -50},
                                   {"neck", -32},
                                   {"head", 8},
                                   {"tail1", 10},
                                   {"tail2", 8},
                                   {"tail3", 6},
                                   {"jaw", -8},
                                   {"armN", 40},
                                   {"armF", 40}});
         Pose rest = with(down, {{"hip.y", -53}, {"neck", -36}, {"head", 12}, {"jaw", -6}});
         // The tail curls up as it falls, so the longest tails stay inside the picture.
         for (Pose* p : {&down, &rest}) {
           // rest was copied from down before this loop, so each pose is shifted once and both end
           // at tail2 -2 and tail3 -8. Making the copy after the shift would bend rest's tail
           // twice.
           p->set("tail2", p->get("tail2") - 10);
           p->set("tail3", p->get("tail3") - 14);
         }
         for (Pose* p : {&buckle, &down, &rest}) {
           // The same wide footing in all three poses keeps the feet still while the hips sink
           // from -34 to -53.
           foot(*p, "N", 36, 0, 0, st);
           foot(*p, "F", -30, 0, -8, st);
         }
         Pose out = keyed({{0, hit}, {2, stagger}, {4, buckle}, {6, down}, {9, rest}}, i);
         // Set after the easing, because a value placed in the key poses would fade in over frame
         // 5. This way it switches on at once in frame 6 and stays.
         if (i >= 6) out.set("dead", 1);
         return out;
       },
       {},
       ""});
  // The catching bite: jaws snap shut in the second frame (0.05 s, just after the catch at
  // 0.041 s), then the head tosses the victim up.
  const Pose lunge =
      with(idle0, {{"hip", -10}, {"hip.x", 8}, {"chest", -4}, {"neck", -40}, {"head", -4}, {"jaw", -34}});
  const Pose lookUp =
      with(idle0, {{"hip", 4}, {"neck", 28}, {"head", 34}, {"jaw", -36}, {"roar", 1}, {"tail1", 6}});
  a.push_back({"pre_eat",
               4,
               0.05,
               [lunge, lookUp](int i) {
                 // Every frame of this move is a key, so keyed does no blending and the jaw goes
                 // from -34 to 0 between two frames. The last frame is lookUp itself, which eat
                 // continues from.
                 const Pose snap = with(lunge, {{"jaw", 0}, {"neck", -42}});
                 const Pose toss = with(lookUp, {{"jaw", -8}, {"neck", 18}, {"head", 20}});
                 return keyed({{0, lunge}, {1, snap}, {2, toss}, {3, lookUp}}, i);
               },
               {},
               ""});
  a.push_back({"eat",
               8,
               0.075,
               [lookUp](int i) {
                 // Both sines are 0 at i = 0, so the first frame matches the end of pre_eat. The
                 // different rates keep head and jaw from shaking in step through frame 5; then
                 // the jaw shuts and the head starts to come down towards post_eat's chew.
                 if (i <= 5)
                   return add(lookUp, {{"head", 2.0 * std::sin(i * 1.3)}, {"jaw", -2.0 * std::sin(i * 0.9)}});
                 if (i == 6) return with(lookUp, {{"jaw", 0}, {"head", 22}, {"neck", 22}, {"roar", 0}});
                 return with(lookUp, {{"jaw", -3}, {"head", 8}, {"neck", 14}, {"roar", 0}});
               },
               {},
               ""});
  a.push_back({"post_eat",
               4,
               0.07,
               [idle0, lookUp](int i) {
                 const Pose chew = with(lookUp, {{"jaw", -8}, {"head", 6}, {"neck", 8}, {"roar", 0}});
                 const Pose gulp = with(idle0, {{"jaw", 0}, {"neck", 6}, {"head", -4}, {"blink", 1}});
                 // The gulp shuts the jaw with a blink, frame 2 lies midway and frame 3 is idle0,
                 // so the idle loop can follow without a jump.
                 return keyed({{0, chew}, {1, gulp}, {3, idle0}}, i);
               },
               {},
               ""});
  // Ground bites close in frame 3 (0.10–0.15 s): the hit comes at 0.123 s.
  const Pose rear =
      with(idle0, {{"hip", 3}, {"hip.x", -6}, {"neck", 16}, {"head", 10}, {"jaw", -22}, {"tail1", -6}});
  const Pose strike = with(idle0, {{"hip", -12},
                                   {"hip.x", 12},
                                   {"hip.y", -4},
                                   {"chest", -6},
                                   {"neck", -42},
                                   {"head", -2},
                                   {"jaw", -36},
                                   {"tail1", -8},
                                   {"tail2", -6}});
  a.push_back({"attack1",
               5,
               0.05,
               [rear, strike, idle0](int i) {
                 // Key numbers equal frame numbers, so each pose appears as written and the shut
                 // jaw falls on index 2. The last frame is a blend that still carries some of the
                 // strike's open jaw, which is why the jaw is set to idle's -4 by hand.
                 return keyed({{0, rear},
                               {1, strike},
                               {2, with(strike, {{"jaw", 0}})},
                               {3, with(strike, {{"jaw", 0}, {"neck", -38}, {"head", 4}})},
                               {4, Pose::blend(strike, idle0, 0.6).set("jaw", -4)}},
                              i);
               },
               {},
               ""});
  a.push_back({"attack2",
               6,
               0.05,
               [idle0, strike](int i) {
                 const Pose high = with(idle0, {{"hip", 6},
                                                {"hip.y", -6},
                                                {"neck", 26},
                                                {"head", 16},
                                                {"jaw", -30},
                                                {"tail1", -12},
                                                {"tail2", -8},
                                                {"roar", 1}});
                 const Pose slam = with(strike, {{"neck", -48}, {"hip", -14}, {"jaw", -40}, {"hip.y", -10}});
                 const Pose chomp = with(slam, {{"jaw", 0}});
                 // The jaw shuts on index 2 as in attack1. The head then swings from 9 to -7 with
                 // the jaw still shut, as if tearing, and the last frame is 60% of the way back to
                 // idle.
                 return keyed({{0, high},
                               {1, slam},
                               {2, chomp},
                               {3, with(chomp, {{"head", 9}, {"neck", -44}})},
                               {4, with(chomp, {{"head", -7}, {"neck", -46}})},
                               {5, Pose::blend(chomp, idle0, 0.6)}},
                              i);
               },
               {},
               ""});
  a.push_back(
      {"air_attack",
       5,
       0.05,
       [air0](int i) {
         const Pose back = with(air0, {{"neck", 4}, {"head", 24}, {"jaw", -14}});
         const Pose up = with(air0, {{"hip", 10}, {"neck", 22}, {"head", 26}, {"jaw", -38}, {"roar", 1}});
         // Jaw and roar are cleared together when the bite shuts. Ending on air0 lets the air loop
         // take over from its own first frame.
         return keyed({{0, back},
                       {1, up},
                       {2, with(up, {{"jaw", 0}, {"roar", 0}})},
                       {3, with(up, {{"jaw", 0}, {"roar", 0}, {"head", 20}})},
                       {4, air0}},
                      i);
       },
       {},
       ""});
  a.push_back({"wall_idle",
               6,
               0.12,
               [st](int i) {
                 // Samples the cycle in sixths, with the blink limited to one 0.12 second frame.
                 Pose p = wallPose(i / 6.0, st);
                 if (i == 4) p.set("blink", 1);
                 return p;
               },
               {},
               ""});
  a.push_back({"wall_attack1",
               5,
               0.05,
               [wall0](int i) {
                 const Pose back = add(wall0, {{"neck", 12}, {"head", 14}, {"jaw", -22}});
                 const Pose hit = add(wall0, {{"neck", -10}, {"head", -6}, {"jaw", -34}, {"hip.x", 8}});
                 // The shut jaw uses with because 0 is an absolute value; add would have to cancel
                 // the jaw of hit, which is -5 - 34 = -39. The head's later 4 is an offset, so it
                 // goes through add.
                 return keyed({{0, back},
                               {1, hit},
                               {2, with(hit, {{"jaw", 0}})},
                               {3, add(with(hit, {{"jaw", 0}}), {{"head", 4}})},
                               {4, wall0}},
                              i);
               },
               {},
               ""});
  // The heavy wall bite closes in frame 4 (0.15–0.20 s) around its hit at 0.164 s.
  a.push_back(
      {"wall_attack2",
       6,
       0.05,
       [wall0](int i) {
         const Pose wind = add(wall0, {{"neck", 18}, {"head", 18}, {"jaw", -30}, {"hip.x", -6}, {"roar", 1}});
         const Pose hit = add(wall0, {{"neck", -14}, {"head", -10}, {"jaw", -40}, {"hip.x", 10}});
         const Pose bite = with(hit, {{"jaw", 0}, {"roar", 0}});
         // The wind-up lasts two frames, the jaw opening from -35 to -41. The hips then move from
         // -18 to -2, a 16 pixel lunge at the wall, before the bite shuts on index 3.
         return keyed({{0, wind},
                       {1, add(wind, {{"neck", 4}, {"jaw", -6}})},
                       {2, hit},
                       {3, bite},
                       {4, add(bite, {{"head", 8}})},
                       {5, wall0}},
                      i);
       },
       {},
       ""});
  a.push_back({"climb_up",
               6,
               0.06,
               [wall0, st](int i) {
                 const double t = i / 6.0;
                 Pose p = add(wall0, {{"hip.y", 2 * std::sin(4 * M_PI * t)},
                                      {"tail1", 5 * std::sin(2 * M_PI * t)},
                                      {"tail2", 6 * std::sin(2 * M_PI * t - 1)}});
                 auto limb = [&](const char* side, double phase, double baseY) {
                   // The gripping foot stays at x 28 and slides down 44 pixels as the body climbs:
                   // the near foot, with baseY 18, goes from 40 to -4. In the other half it pulls
                   // back from the wall to x 12 and eases up to 40 again.
                   phase -= std::floor(phase);
                   if (phase < 0.5)
                     foot(p, side, 28, baseY + 22 - 88 * phase, 75, st);
                   else {
                     const double q = (phase - 0.5) / 0.5;
                     foot(p, side, 28 - 16 * std::sin(M_PI * q), baseY - 22 + 44 * smooth(q), 60, st);
                   }
                 };
                 limb("N", t, 18);
                 // Half a cycle behind the near foot, so one foot grips while the other reaches.
                 // Its base is 22 higher, the far foot running between 62 and 18.
                 limb("F", t + 0.5, 40);
                 // The centres 60 and 50 repeat the arm angles of wallPose, so the arms swing
                 // around the clinging pose; change them together. The added half turn makes the
                 // arms alternate.
                 p.set("armN", 60 + 25 * std::sin(2 * M_PI * t + M_PI));
                 p.set("armF", 50 + 25 * std::sin(2 * M_PI * t));
                 return p;
               },
               {},
               ""});
  // Climbing down plays the climbing frames backwards.
  a.push_back({"climb_down", 6, 0.06, nullptr, {5, 4, 3, 2, 1, 0}, "climb_up"});

  // Each case adds an action under the same name, "skill", with its own frame count and timing. A
  // kind with no case here gets every other action but no skill.
  switch (kind) {
    case DinoKind::TREX:
      // The charge: running flat out, jaws snapping.
      a.push_back({"skill",
                   6,
                   0.05,
                   [st](int i) {
                     // A longer stride than the normal run, 48 against 40. The fixed hip, neck and
                     // head values replace the run's bobbing, while the legs, arms and tail tip
                     // keep running.
                     Pose p = runPose(i / 6.0, st, 48);
                     p.set("hip", -10);
                     p.set("neck", -30);
                     p.set("head", 8);
                     // The cosine peaks twice per cycle, at frames 0 and 3 where a foot comes
                     // down: the jaw is at -34 there and at -17 in the other four frames.
                     p.set("jaw", -34 * std::fabs(std::cos(M_PI * i / 3.0)));
                     p.set("roar", 1);
                     p.set("tail1", -10);
                     return p;
                   },
                   {},
                   ""});
      break;
    case DinoKind::SPINO:
      a.push_back({"skill",
                   4,
                   0.06,
                   [idle0](int i) {
                     // Even and odd frames alternate: the jaw between -32 and -35, the fire
                     // between 0.75 and 1, and the hips by 2 pixels. The frame count must stay
                     // even for the flicker to carry on across the loop.
                     Pose p = with(idle0, {{"hip", -4},
                                           {"neck", -10},
                                           {"head", -14},
                                           {"jaw", -32 - 3 * (i % 2)},
                                           {"roar", 1},
                                           {"fire", 0.75 + 0.25 * (i % 2)},
                                           {"tail1", -6}});
                     p.set("hip.x", 2.0 * (i % 2));
                     return p;
                   },
                   {},
                   ""});
      break;
    case DinoKind::GIGANOTO:
    case DinoKind::YUTYRANNUS: {
      const bool ice = kind == DinoKind::YUTYRANNUS;
      a.push_back(
          {"skill",
           8,
           0.08,
           [idle0, ice](int i) {
             const Pose crouch = with(idle0, {{"hip.y", -10}, {"hip", -6}, {"neck", -10}, {"jaw", -8}});
             Pose roar = with(idle0, {{"hip", 10},
                                      {"neck", 34},
                                      {"head", 26},
                                      {"jaw", -42},
                                      {"roar", 1},
                                      {"tail1", 6},
                                      {"armN", -50},
                                      {"armF", -40}});
             // Set before the keys are built, so the frost eases in and out together with the
             // roar.
             if (ice) roar.set("frost", 1);
             Pose out = keyed({{0, crouch}, {2, roar}, {6, add(roar, {{"head", -4}})}, {7.5, idle0}}, i);
             // The shake is added after the easing, to the frames at full roar, alternating -2 on
             // even frames and 2 on odd ones.
             if (i >= 2 && i <= 6) out.set("head", out.get("head") + ((i % 2) ? 2 : -2));
             return out;
           },
           {},
           ""});
      break;
    }
    case DinoKind::ACROCANTHO:
      a.push_back(
          {"skill",
           8,
           0.06,
           [idle0](int i) {
             const Pose inhale = with(idle0, {{"neck", 12}, {"head", 12}, {"jaw", -10}, {"hip.x", -4}});
             const Pose roar = with(idle0, {{"hip", -4},
                                            {"hip.x", 8},
                                            {"chest", -3},
                                            {"neck", -12},
                                            {"head", 2},
                                            {"jaw", -44},
                                            {"roar", 1},
                                            {"tail1", -6}});
             // The last key lies past the final frame: frame 7 is 1 / 1.5 of the way from 6 to
             // 7.5, eased to about 74%, so the move ends just short of idle. Frames 2 to 6 hold
             // one pose and differ by the head shake alone.
             Pose out = keyed({{0, inhale}, {1.5, roar}, {6, roar}, {7.5, idle0}}, i);
             if (i >= 2 && i <= 6) out.set("head", out.get("head") + ((i % 2) ? 2.5 : -2.5));
             return out;
           },
           {},
           ""});
      break;
    case DinoKind::GIGANTORAPTOR:
      a.push_back(
          {"skill",
           6,
           0.08,
           [idle0, st](int i) {
             Pose squat = with(idle0, {{"hip.y", -26},
                                       {"hip", 12},
                                       {"neck", -6},
                                       {"head", 0},
                                       {"tail1", -16},
                                       {"tail2", -8},
                                       {"armN", -60},
                                       {"armF", -50},
                                       {"jaw", -18},
                                       {"roar", 1}});
             // Plants the feet apart, 22 in front and 18 behind the feet origin, in place of the
             // narrower or wider stance idle0 takes from the look.
             foot(squat, "N", 22, 0, 0, st);
             foot(squat, "F", -18, 0, 0, st);
             // The move opens in the full squat with no lead-in and sinks 2 more pixels by frame
             // 3. Frame 4 lies midway and frame 5 is idle0.
             return keyed({{0, squat}, {3, add(squat, {{"hip.y", -2}, {"armN", 10}})}, {5, idle0}}, i);
           },
           {},
           ""});
      break;
  }
  return a;
}

// The boxes the game tests against the dinosaur (sprite space, unmirrored picture facing
// left): hurt boxes in red, attack boxes in orange, the pickup box in green.

}  // namespace artgen
