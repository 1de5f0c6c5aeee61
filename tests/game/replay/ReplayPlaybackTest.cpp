// A level played by the bot is recorded, then played back twice from its replay in fresh
// games: once drawing every frame at exactly 1/60 s, once through the real-time loop with
// uneven gaps between frames and only one frame in seven drawn. The world's fingerprint is
// compared every simulated second, and the ends must agree with the recording's.
#include <gtest/gtest.h>

#include "ReplayRuns.h"

namespace {

TEST(ReplayPlaybackTest, AReplayPlaysTheSameWorldAtAnyDrawingRate) {
  struct Case {
    const char* name;
    MainDinoType main;
    DinoType sidekick;
    int level;
    int pauseAfter;  // frames of play before the player pauses for a moment; 0: never
  };
  const Case cases[] = {{"the first city with a Triceratops", MAIN_TREX, SIDEKICK_TRICERATOPS, 0, 0},
                        {"the second city, a giganoto alone, paused once", MAIN_GIGANOTO, SIDEKICK_NONE, 1, 600}};
  const int noUpgrades[5] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlayedLevel recorded = recordWithTheBot(c.main, noUpgrades, c.sidekick, c.level, c.pauseAfter);
    ASSERT_TRUE(recorded.ended);
    ASSERT_GT(recorded.hashes.size(), 10u) << "the level lasted some seconds";

    const PlayedLevel steady = playBack(recorded.replay, Pace::EVERY_FRAME_DRAWN);
    const PlayedLevel uneven = playBack(recorded.replay, Pace::UNEVEN_ONE_IN_SEVEN_DRAWN);
    EXPECT_EQ(firstDifference(recorded, steady), -1) << "the first second the playback went its own way";
    EXPECT_EQ(firstDifference(steady, uneven), -1) << "the first second the uneven playback went its own way";
    EXPECT_EQ(steady.outcome.differencesFrom(recorded.outcome), "");
    EXPECT_EQ(uneven.outcome.differencesFrom(recorded.outcome), "");
  }
}

}  // namespace
