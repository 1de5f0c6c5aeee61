/*
 * Checks computeLevelReward() against a table of level outcomes, comparing the reward, the three
 * subtotals and the total.
 */
#include "game/play/LevelReward.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelRewardTest, PeopleVehiclesBuildingsAndTheLevelsOwnReward) {
  struct Case {
    const char* what;
    LevelOutcome outcome;
    int reward;
    int total;
  };
  // The last three numbers of an outcome are people, vehicles and buildings, paid 2, 5 and 7 each.
  // The first case gives 500 + 20 + 10 + 7 = 537, the fourth 600 + 8 + 15 + 14 = 637.
  const Case cases[] = {
      {"a won level pays its reward", {END_WIN, false, 0, 500, 10, 2, 1}, 500, 537},
      {"a lost level pays only what was destroyed", {END_LOSE, false, 0, 500, 10, 2, 1}, 0, 37},
      {"the catalogue's reward is not paid in the endless game", {END_LOSE, true, 0, 500, 1, 1, 1}, 0, 14},
      {"300 for each cleared city", {END_LOSE, true, 2, 0, 4, 3, 2}, 600, 637},
      {"nothing destroyed, nothing won", {END_LOSE, false, 0, 500, 0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    const LevelReward reward = computeLevelReward(c.outcome);
    EXPECT_EQ(reward.reward, c.reward) << c.what;
    EXPECT_EQ(reward.total(), c.total) << c.what;
    EXPECT_EQ(reward.humanTotal(), 2 * c.outcome.humans) << c.what;
    EXPECT_EQ(reward.vehicleTotal(), 5 * c.outcome.vehicles) << c.what;
    EXPECT_EQ(reward.buildingTotal(), 7 * c.outcome.buildings) << c.what;
  }
}

}  // namespace
