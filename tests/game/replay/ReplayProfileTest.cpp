/*
 * Applies a setup to a profile and its catalogue, captures a fresh setup from them and compares
 * the two, so a field lost in either direction shows up. It needs no level to run, only the
 * session's data.
 */
#include "game/replay/ReplayProfile.h"

#include <gtest/gtest.h>

#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "support/EngineFixture.h"
#include "support/LayerSessions.h"

namespace {

class ReplayProfileTest : public EngineFixture {
 protected:
  DataSession session;
};

TEST_F(ReplayProfileTest, ASetupCapturedFromOneProfileMakesAnotherTheSame) {
  PlayerInfo* player = session.profile.get();
  GameData* catalogue = session.catalogue.get();
  ReplaySetup setup;
  setup.levelIndex = 4;
  setup.endless = true;
  setup.endlessCity = 3;
  setup.mainDino = MAIN_SPINO;
  // Five different levels, so two upgrades swapped on the way would be noticed.
  const int upgrades[5] = {5, 4, 3, 2, 1};
  for (int i = 0; i < 5; ++i) setup.upgrades[i] = upgrades[i];
  setup.sidekick = SIDEKICK_PTERANODON;
  setup.gold = 900;
  setup.diamonds = 7;
  replayprofile::apply(setup, *player, *catalogue);

  ReplaySetup captured;
  replayprofile::capture(*player, *catalogue, captured);
  EXPECT_EQ(captured.levelIndex, 4);
  EXPECT_TRUE(captured.endless);
  EXPECT_EQ(captured.endlessCity, 3);
  EXPECT_EQ(captured.mainDino, MAIN_SPINO);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(captured.upgrades[i], upgrades[i]) << i;
  EXPECT_EQ(captured.sidekick, SIDEKICK_PTERANODON);
  EXPECT_EQ(captured.gold, 900);
  EXPECT_EQ(captured.diamonds, 7);
  // Asked of the profile itself: the dinosaur's number could come back right while the name that
  // goes with it was left behind.
  EXPECT_EQ(player->getMainDinoName(), "spino");
}

}  // namespace
