/*
 * Saves made-up replays through saveKept and keepRecent, then judges the archive by the paths it
 * returns and by what list shows. Recent replays are pruned to the newest kRecentKept, while kept
 * ones stay outside that limit. Each test has a temporary folder of its own, so counts start from
 * nothing.
 */
#include "game/replay/ReplayArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/io/FileUtils.h"
#include "game/replay/ReplayFile.h"
#include "support/EngineFixture.h"
#include "support/TemporaryFolder.h"

namespace {

class ReplayArchiveTest : public EngineFixture {
 protected:
  Replay replayAt(std::int64_t seconds, int score = 0) {
    Replay replay;
    replay.build = replayBuildIdentity();
    replay.setup.recordedAt = seconds;
    replay.setup.levelIndex = 2;
    replay.commands.resize(10);
    // The outcome's last number is its frame count, 10, to agree with the ten commands.
    replay.outcome = ReplayOutcome{ReplayOutcome::WON, score, 1, 0, 0, 10};
    return replay;
  }
  TemporaryFolder folder{"stompolis-replays"};
};

TEST_F(ReplayArchiveTest, KeepsTheNewestRecentOnesAndEveryKeptOne) {
  ReplayArchive archive(folder.path() + "replays");
  // Older than every recent replay below, so it would be the first to go if kept ones were pruned
  // too.
  const std::string kept = archive.saveKept(replayAt(1000, 120));
  ASSERT_FALSE(kept.empty());
  // 1000 seconds after the epoch is 00:16:40 UTC, hence 0016; levelIndex 2 counts from zero, hence
  // city 3.
  EXPECT_EQ(std::filesystem::path(kept).filename().string(), "1970-01-01_0016_city-3_score-120.replay");
  std::set<std::string> newest;
  const int played = ReplayArchive::kRecentKept + 5;
  for (int i = 0; i < played; ++i) {
    const std::string path = archive.keepRecent(replayAt(2000 + i));
    ASSERT_FALSE(path.empty());
    // The times rise with i, so the first five saved are the oldest and must be gone; index 5 is
    // the first to stay.
    if (i >= played - ReplayArchive::kRecentKept) newest.insert(path);
  }
  std::set<std::string> recent;
  int keptFound = 0;
  for (const ReplayArchive::Entry& entry : archive.list()) {
    if (entry.recent) {
      recent.insert(entry.path);
    } else {
      ++keptFound;
      EXPECT_EQ(entry.path, kept);
    }
  }
  EXPECT_EQ(recent, newest);
  EXPECT_EQ(keptFound, 1);
  // What is kept reads back as a replay.
  EXPECT_TRUE(replayfile::load(kept).ok);
}

TEST_F(ReplayArchiveTest, TwoReplaysOfOneMomentGetNamesOfTheirOwn) {
  ReplayArchive archive(folder.path() + "replays");
  const std::string first = archive.saveKept(replayAt(5000, 3));
  const std::string second = archive.saveKept(replayAt(5000, 3));
  const std::string recentFirst = archive.keepRecent(replayAt(5000));
  const std::string recentSecond = archive.keepRecent(replayAt(5000));
  EXPECT_NE(first, second);
  EXPECT_NE(recentFirst, recentSecond);
  // All four files stand side by side: neither a shared moment nor an equal score lets one
  // overwrite another.
  EXPECT_EQ(archive.list().size(), 4u);
}

TEST_F(ReplayArchiveTest, AFolderThatCannotBeMadeSavesNothing) {
  // A file stands where the folder should be.
  ASSERT_TRUE(director->getFileUtils()->writeStringToFile("x", folder.path() + "blocked"));
  ReplayArchive archive(folder.path() + "blocked");
  EXPECT_EQ(archive.keepRecent(replayAt(1)), "");
  EXPECT_EQ(archive.saveKept(replayAt(1)), "");
  EXPECT_TRUE(archive.list().empty());
}

}  // namespace
