// The regression replays under tests/replays: levels the bot played, each kept with the end
// it came to. Played headless, every one must come to that end again; a change of the end
// is a change of the game's behaviour, wanted or not, and the test says what differs.
//
// When a gameplay change is meant, they are recorded again (see tests/replays/README.md):
//   cmake --build --preset test --target rerecord_replays
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ReplayRuns.h"
#include "game/replay/ReplayFile.h"

namespace {

struct RegressionCase {
  const char* file;  // under tests/replays, without the extension
  MainDinoType main;
  int upgrades[5];
  DinoType sidekick;
  int level;  // catalogue index
};

// Different cities (every objective), every dinosaur but one, sidekicks; the tenth city
// without upgrades is beyond the bot (a loss); the gigantoraptor's run spends its skill
// most.
const RegressionCase kCases[] = {
    {"city01-building-trex", MAIN_TREX, {0, 0, 0, 0, 0}, SIDEKICK_NONE, 0},
    {"city02-hunting-giganoto-triceratops", MAIN_GIGANOTO, {1, 1, 0, 0, 0}, SIDEKICK_TRICERATOPS, 1},
    {"city04-waves-spino-pteranodon", MAIN_SPINO, {2, 2, 1, 1, 1}, SIDEKICK_PTERANODON, 3},
    {"city06-hunting-gigantoraptor-skill", MAIN_GIGANTORAPTOR, {2, 2, 2, 2, 5}, SIDEKICK_STEGOSAURUS, 5},
    {"city10-waves-acrocantho-unupgraded", MAIN_ACROCANTHO, {0, 0, 0, 0, 0}, SIDEKICK_NONE, 9},
    {"city13-waves-yutyrannus-velociraptor", MAIN_YUTYRANNUS, {3, 3, 2, 2, 2}, SIDEKICK_VELOCIRAPTOR, 12},
};

std::string pathOf(const RegressionCase& c) {
  return std::string(STOMPOLIS_REGRESSION_REPLAYS) + "/" + c.file + replayfile::kExtension;
}

TEST(RegressionReplaysTest, EveryReplayComesToItsRecordedEnd) {
  if (std::getenv("STOMPOLIS_RECORD_REPLAYS")) GTEST_SKIP() << "recording them instead";
  for (const RegressionCase& c : kCases) {
    SCOPED_TRACE(c.file);
    const replayfile::ReadResult read = replayfile::load(pathOf(c));
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_TRUE(read.replay.outcome) << "a regression replay keeps its end";
    std::string why;
    ASSERT_TRUE(replayfile::isPlayableHere(read.replay, why)) << why << " — record them again";
    const PlayedLevel played = playBack(read.replay, Pace::NOTHING_DRAWN);
    EXPECT_EQ(played.outcome.differencesFrom(*read.replay.outcome), "")
        << c.file << " ended " << played.outcome.describe() << " instead of " << read.replay.outcome->describe();
  }
}

// Run by the rerecord_replays target only: the bot plays every case again and its replay
// replaces the file.
TEST(RegressionReplaysTest, RecordThemAgain) {
  if (!std::getenv("STOMPOLIS_RECORD_REPLAYS")) GTEST_SKIP() << "only when recording them";
  for (const RegressionCase& c : kCases) {
    SCOPED_TRACE(c.file);
    const PlayedLevel recorded = recordWithTheBot(c.main, c.upgrades, c.sidekick, c.level);
    ASSERT_TRUE(recorded.ended);
    ASSERT_TRUE(replayfile::save(recorded.replay, pathOf(c)));
    std::printf("%s %s\n", c.file, recorded.outcome.describe().c_str());
  }
}

}  // namespace
