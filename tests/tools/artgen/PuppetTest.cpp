#include "artgen/Puppet.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kDeg = M_PI / 180;

TEST(PuppetTest, TheLimbSolverPutsTheLimbEndOnAReachableTarget) {
  struct Case {
    double tx, ty, bend;
  };
  const double l1 = 12, l2 = 10;
  for (const Case& c : {Case{5, -18, 1}, Case{5, -18, -1}, Case{-12, 4, 1}, Case{0, 3, -1}, Case{15, 9, 1}}) {
    const artgen::LimbAngles a = artgen::solveLimb(0, 0, c.tx, c.ty, l1, l2, c.bend);
    const double kx = std::cos(a.upper * kDeg) * l1, ky = std::sin(a.upper * kDeg) * l1;
    const double ex = kx + std::cos(a.lower * kDeg) * l2, ey = ky + std::sin(a.lower * kDeg) * l2;
    EXPECT_NEAR(ex, c.tx, 1e-6) << c.tx << "," << c.ty;
    EXPECT_NEAR(ey, c.ty, 1e-6) << c.tx << "," << c.ty;
    // The bend sign puts the knee on its side of the root-to-target line.
    const double side = c.tx * ky - c.ty * kx;
    EXPECT_GT(side * c.bend, 0) << c.tx << "," << c.ty;
  }
}

TEST(PuppetTest, ATargetOutOfReachIsApproachedInAStraightLine) {
  const artgen::LimbAngles a = artgen::solveLimb(0, 0, 100, 0, 12, 10, 1);
  EXPECT_NEAR(a.upper, 0, 0.5);
  EXPECT_NEAR(a.lower, 0, 0.5);
}

TEST(PuppetTest, BonesCarryTheirChildrenAndPoseChannelsAddToTheRestPose) {
  artgen::Puppet p;
  p.addBone("hip", "", 10, 20, 0);
  p.addBone("leg", "hip", 0, 0, -90);
  p.addBone("foot", "leg", 30, 0, 0);
  const auto rest = p.locate({}, "foot", 0, 0);
  EXPECT_NEAR(rest.x, 10, 1e-9);
  EXPECT_NEAR(rest.y, -10, 1e-9);
  // Turning the hip by 90 degrees swings the leg forward; shifting it moves everything.
  const auto posed = p.locate({{"hip", 90}, {"hip.x", 5}}, "foot", 0, 0);
  EXPECT_NEAR(posed.x, 45, 1e-9);
  EXPECT_NEAR(posed.y, 20, 1e-9);
}

TEST(PuppetTest, AMotionEasesBetweenKeysAndLoopsBackToTheFirst) {
  artgen::Motion m;
  m.frames = 4;
  m.loop = true;
  m.ease = artgen::Ease::LINEAR;
  m.keys = {{0, {{"a", 0}}}, {2, {{"a", 10}}}};
  EXPECT_DOUBLE_EQ(m.sample(1).get("a"), 5);
  EXPECT_DOUBLE_EQ(m.sample(2).get("a"), 10);
  // From the last key back to the first over the rest of the loop.
  EXPECT_DOUBLE_EQ(m.sample(3).get("a"), 5);
  m.loop = false;
  EXPECT_DOUBLE_EQ(m.sample(3).get("a"), 10);
  // Channels a pose does not name are 0.
  EXPECT_DOUBLE_EQ(m.sample(1).get("b"), 0);
}

}  // namespace
