// The bot's tracing of heavy fire: a projectile's straight path against the dinosaur's body,
// which decides whether the bot steps aside or jumps, and how soon.

#include <gtest/gtest.h>

#include "game/play/harness/BotThreats.h"

namespace {

// A body 200 wide and 220 tall standing on the street at x = 1000.
const engine::Rect kBody(900, 0, 200, 220);
constexpr float kHorizon = 70;
const engine::Vec2 kDownLeft = engine::Vec2(-1, -1).getNormalized();

struct StrikeCase {
  const char* what;
  TracedProjectile projectile;
  bool strikes;
  float frames;   // when it strikes
  float impactX;  // where it enters the body
};

class TraceStrikeTest : public ::testing::TestWithParam<StrikeCase> {};

TEST_P(TraceStrikeTest, FindsWhetherAndWhenTheBodyIsStruck) {
  const StrikeCase& c = GetParam();
  IncomingStrike strike;
  ASSERT_EQ(traceStrike(c.projectile, kBody, kHorizon, strike), c.strikes) << c.what;
  if (!c.strikes) return;
  EXPECT_NEAR(strike.frames, c.frames, 0.01f) << c.what;
  EXPECT_NEAR(strike.impactX, c.impactX, 0.01f) << c.what;
  EXPECT_EQ(strike.rocket, c.projectile.rocket) << c.what;
  EXPECT_EQ(strike.damage, c.projectile.damage) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TraceStrikeTest,
    ::testing::Values(
        // A shell along the street from the left enters at the body's left side: 600 points at 15.
        StrikeCase{"shell along the street", {{300, 100}, {1, 0}, 15, 50, false}, true, 40, 900},
        StrikeCase{"shell flying away", {{300, 100}, {-1, 0}, 15, 50, false}, false, 0, 0},
        StrikeCase{"shell passing over the head", {{300, 300}, {1, 0}, 15, 50, false}, false, 0, 0},
        StrikeCase{"shell beyond the horizon", {{-1000, 100}, {1, 0}, 15, 50, false}, false, 0, 0},
        // A rocket at 45 degrees from the upper right enters the body's top 100 points right
        // of where it started dropping from 320 above it.
        StrikeCase{"rocket onto the head",
                   {{1100, 320}, kDownLeft, 10, 100, true},
                   true,
                   100 * 1.41421356f / 10,
                   1000},
        StrikeCase{"rocket landing behind the back", {{700, 320}, kDownLeft, 10, 100, true}, false, 0, 0},
        StrikeCase{"a projectile waiting on the ground", {{300, 100}, {1, 0}, 0, 50, false}, false, 0, 0},
        StrikeCase{"a shell fired inside the body", {{1000, 100}, {1, 0}, 15, 50, false}, true, 0, 1000}));

}  // namespace
