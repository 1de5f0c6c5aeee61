/*
 * Checks the text form of a replay and the small value types it carries. The file tests start from
 * sampleReplay and write it to text and read it back, or spoil one thing in it and look for the
 * reason given. The one-byte packing of a command and the wording of an outcome are checked apart
 * from any file. The broken texts are made by replacing exact lines of the written sample, so a
 * changed sample value must be changed in those cases too.
 */
#include "game/replay/ReplayFile.h"

#include <gtest/gtest.h>

#include <string>

#include "game/replay/Replay.h"

namespace {

Replay sampleReplay() {
  Replay replay;
  replay.build = replayBuildIdentity();
  ReplaySetup& s = replay.setup;
  // Above 2147483647, so a signed 32-bit reading would not bring it back; the gold below needs
  // more than 32 bits altogether.
  s.seed = 4000000000u;
  s.levelIndex = 7;
  s.endless = true;
  s.endlessCity = 2;
  s.startHp = 340;
  s.mainDino = 3;
  const int upgrades[5] = {1, 2, 3, 4, 5};
  for (int i = 0; i < 5; ++i) s.upgrades[i] = upgrades[i];
  s.sidekick = 5;
  s.gold = 12345678901LL;
  s.diamonds = 42;
  s.viewWidth = 1280;
  s.viewHeight = 548;
  s.recordedAt = 1799000000;
  for (int i = 0; i < 300; ++i) {
    ReplayCommand command;
    // The commands mix long runs, quick alternation and lone frames: 100 frames one way, 100 the
    // other, 100 standing, with a climb on every fiftieth, one jump and a skill on the very last
    // frame.
    command.move = i < 100 ? 1 : i < 200 ? -1 : 0;
    command.climb = i % 50 == 0 ? 1 : 0;
    // A bite tapped every other frame for a while, then every seventh.
    command.bite = i >= 220 && i < 260 ? i % 2 == 0 : i % 7 == 0;
    command.jump = i == 150;
    command.skill = i == 299;
    replay.commands.push_back(command);
  }
  replay.outcome = ReplayOutcome{ReplayOutcome::LOST, 77, 0, 15, 2, 300};
  return replay;
}

TEST(ReplayCommandTest, EveryCommandPacksIntoOneByteAndBack) {
  for (int move = -1; move <= 1; ++move) {
    for (int climb = -1; climb <= 1; ++climb) {
      for (int flags = 0; flags < 8; ++flags) {
        // Three moves, three climbs and eight flag sets make 72 commands. The flags are compared
        // through the byte packed again, not one by one.
        ReplayCommand command{move, climb, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
        const std::optional<ReplayCommand> back = ReplayCommand::unpack(command.pack());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->move, move);
        EXPECT_EQ(back->climb, climb);
        EXPECT_EQ(back->pack(), command.pack());
      }
    }
  }
  // 0x03 sets both lowest bits, 0x0c the two above them and 0x80 the top bit; pack makes none of
  // these, so unpack must return nothing rather than a made-up command.
  for (std::uint8_t bad : {std::uint8_t{0x03}, std::uint8_t{0x0c}, std::uint8_t{0x80}}) {
    EXPECT_FALSE(ReplayCommand::unpack(bad)) << int(bad);
  }
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
  const Replay replay = sampleReplay();
  const replayfile::ReadResult read = replayfile::read(replayfile::write(replay));
  ASSERT_TRUE(read.ok) << read.error;
  const Replay& back = read.replay;
  EXPECT_EQ(back.build, replay.build);
  EXPECT_EQ(back.setup.seed, replay.setup.seed);
  EXPECT_EQ(back.setup.levelIndex, 7);
  EXPECT_TRUE(back.setup.endless);
  EXPECT_EQ(back.setup.endlessCity, 2);
  EXPECT_EQ(back.setup.startHp, 340);
  EXPECT_EQ(back.setup.mainDino, 3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(back.setup.upgrades[i], i + 1);
  EXPECT_EQ(back.setup.sidekick, 5);
  EXPECT_EQ(back.setup.gold, 12345678901LL);
  EXPECT_EQ(back.setup.diamonds, 42);
  EXPECT_EQ(back.setup.viewHeight, 548);
  EXPECT_EQ(back.setup.recordedAt, 1799000000);
  EXPECT_EQ(back.commands, replay.commands);
  ASSERT_TRUE(back.outcome);
  EXPECT_EQ(*back.outcome, *replay.outcome);
}

TEST(ReplayFileTest, FramesTakingTurnsAreWrittenAsOneRun) {
  // From frame 220 to 259 every frame differs from the one before, so runs of equal commands alone
  // would shrink nothing there; the slash joins two commands that alternate.
  const std::string text = replayfile::write(sampleReplay());
  EXPECT_NE(text.find("/"), std::string::npos) << text;
}

TEST(ReplayFileTest, AMinuteOfHeldKeysTakesLittleRoom) {
  Replay replay = sampleReplay();
  replay.commands.clear();
  // A busy minute: the walking direction changes every half second, a bite every 10 frames.
  for (int i = 0; i < 3600; ++i) {
    ReplayCommand command;
    // i / 30 changes every 30 frames and the remainder runs 0, 1, 2, so the move goes -1, 0, 1 and
    // round again.
    command.move = (i / 30) % 3 - 1;
    command.bite = i % 10 == 0;
    replay.commands.push_back(command);
  }
  // Each ten frames are one with a bite and nine without, so 3600 frames make 720 runs. 8192 bytes
  // leave about 11 for each run, the header included, which a text listing every frame by itself
  // would hardly meet.
  EXPECT_LT(replayfile::write(replay).size(), 8u * 1024);
}

TEST(ReplayFileTest, BrokenFilesAreRefusedWithTheReason) {
  const std::string good = replayfile::write(sampleReplay());
  // Works on a copy and changes only the first match. A pattern that is missing fails the check,
  // and replace then throws for a position past the end, so the patterns must follow what write
  // puts out.
  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    std::string reason;
  };
  // After the first two, each text is the good one with a single change, so the refusal can be
  // laid to that change. The command cases put one extra token before the first run and leave the
  // rest as written.
  const Case cases[] = {
      {"", "empty"},
      {"hello\n", "not a replay"},
      {replaced("stompolis-replay 1", "stompolis-replay 9"), "format 9"},
      {replaced("dinosaur 3", "dinosaur 6"), "dinosaur"},
      {replaced("sidekick 5", "sidekick -2"), "sidekick"},
      {replaced("level 7", "level seven"), "level"},
      {replaced("money 12345678901 42", "money -1 42"), "money"},
      {replaced("frames 300", "frames 301"), "frames of commands"},
      {replaced("frames 300", "frames 99999999999"), "frames"},
      {replaced("\nc ", "\nc zz "), "zz"},
      {replaced("\nc ", "\nc 03x5 "), "holds no command"},
      {replaced("\nc ", "\nc 04/zzx3 "), "04/zzx3"},
      {replaced("\nc ", "\nc 04/14 "), "04/14"},
      {replaced("\nc ", "\nc 04/83x2 "), "holds no command"},
      {replaced("\nc ", "\nc 00x216000 "), "more than"},
      {replaced("end lost", "end maybe"), "maybe"},
      {replaced("view 1280 548", "view 0 548"), "view"},
      {replaced("seed ", "weather sunny\nseed "), "unknown line"},
  };
  for (const Case& c : cases) {
    const replayfile::ReadResult read = replayfile::read(c.text);
    EXPECT_FALSE(read.ok) << c.reason;
    // The reason need only appear somewhere in the message, so the wording around it is free to
    // change.
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << "wanted \"" << c.reason << "\", got: " << read.error;
  }
}

TEST(ReplayFileTest, AReplayOfAnotherBuildSaysWhichItNeeds) {
  Replay replay = sampleReplay();
  std::string why;
  EXPECT_TRUE(replayfile::isPlayableHere(replay, why));
  // The same replay was playable a moment ago, so the build alone decides the refusal. The message
  // must name both the build needed and the one running.
  replay.build = "0.0/sim0/desktop";
  EXPECT_FALSE(replayfile::isPlayableHere(replay, why));
  EXPECT_NE(why.find("needs stompolis 0.0/sim0/desktop"), std::string::npos) << why;
  EXPECT_NE(why.find(replayBuildIdentity()), std::string::npos) << why;
}

TEST(ReplayOutcomeTest, DifferencesNameEachFieldThatChanged) {
  const ReplayOutcome expected{ReplayOutcome::WON, 100, 50, 10, 1, 600};
  ReplayOutcome got = expected;
  // No difference gives an empty string, which is what the playback tests compare with.
  EXPECT_EQ(got.differencesFrom(expected), "");
  got.result = ReplayOutcome::LOST;
  got.hp = 0;
  // Only the changed fields are named, result before hp, each with the value got and the one
  // expected.
  EXPECT_EQ(got.differencesFrom(expected), "result lost (expected won), hp 0 (expected 50)");
  EXPECT_EQ(expected.describe(), "result=won score=100 hp=50 gold=10 diamonds=1 frames=600");
}

}  // namespace
