/*
 * Checks the command-line parser as a plain step from a list of arguments to a result holding an
 * action, options and an error text; no game is started. One table lists arguments that are
 * accepted, with the values they must leave behind, and another lists arguments that are refused,
 * with a part of the reason. The remaining tests cover the usage and version texts and the form of
 * parse that takes argc and argv.
 */
#include "game/app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;

TEST(CommandLineTest, NoOptionsStartTheGameAsItAlwaysStarts) {
  const CommandLine line = CommandLine::parse({});
  EXPECT_EQ(line.action, Action::RUN);
  // Fullscreen has three states. Unset means that neither option was given and must stay distinct
  // from false, which --windowed sets.
  EXPECT_FALSE(line.options.fullscreen.has_value());
  // Zero can stand for "no size given" because a size below 320x180 is refused, so it cannot come
  // from the player.
  EXPECT_EQ(line.options.windowWidth, 0);
  EXPECT_EQ(line.options.windowHeight, 0);
  EXPECT_TRUE(line.options.dataDir.empty());
  EXPECT_FALSE(line.options.quitAtMenu);
}

TEST(CommandLineTest, OptionsSetWhatTheyName) {
  // A row also states what its option must leave alone: {} is an unset fullscreen, 0 an unset size
  // and "" an unset folder.
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::optional<bool> fullscreen;
    int width, height;
    std::string dataDir;
  };
  // A value may follow as the next argument or after an equals sign, and both forms are covered. A
  // space inside a value is kept, as in "/tmp/my saves", because the arguments arrive already
  // split. The size 320x180 is the smallest one accepted.
  const Case cases[] = {
      {{"--help"}, Action::HELP, {}, 0, 0, ""},
      {{"--version"}, Action::VERSION, {}, 0, 0, ""},
      {{"--fullscreen"}, Action::RUN, true, 0, 0, ""},
      {{"--windowed"}, Action::RUN, false, 0, 0, ""},
      // The later of two contrary options wins.
      {{"--fullscreen", "--windowed"}, Action::RUN, false, 0, 0, ""},
      {{"--windowed", "--fullscreen"}, Action::RUN, true, 0, 0, ""},
      {{"--size", "1280x720"}, Action::RUN, {}, 1280, 720, ""},
      {{"--size=1920x1080"}, Action::RUN, {}, 1920, 1080, ""},
      {{"--size", "320x180"}, Action::RUN, {}, 320, 180, ""},
      {{"--data-dir", "saves"}, Action::RUN, {}, 0, 0, "saves"},
      {{"--data-dir=/tmp/my saves"}, Action::RUN, {}, 0, 0, "/tmp/my saves"},
      {{"--size", "800x600", "--fullscreen", "--data-dir", "d"}, Action::RUN, true, 800, 600, "d"},
  };
  for (const Case& c : cases) {
    const CommandLine line = CommandLine::parse(c.arguments);
    const std::string shown = testing::PrintToString(c.arguments);
    EXPECT_EQ(line.action, c.action) << shown;
    // Compares optionals, so a row with {} fails if parse sets false instead of leaving the option
    // unset.
    EXPECT_EQ(line.options.fullscreen, c.fullscreen) << shown;
    EXPECT_EQ(line.options.windowWidth, c.width) << shown;
    EXPECT_EQ(line.options.windowHeight, c.height) << shown;
    EXPECT_EQ(line.options.dataDir, c.dataDir) << shown;
    EXPECT_TRUE(line.error.empty()) << shown << ": " << line.error;
  }
  // These options have no column in the table and are checked on their own.
  EXPECT_TRUE(CommandLine::parse({"--quit-at-menu"}).options.quitAtMenu);
  EXPECT_EQ(CommandLine::parse({"--frame-log", "frames.txt"}).options.frameLog, "frames.txt");
  EXPECT_EQ(CommandLine::parse({"--frame-log=/tmp/f"}).options.frameLog, "/tmp/f");
}

TEST(CommandLineTest, WhatCannotBeUnderstoodIsRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;  // a part of the error
  };
  // A missing value and an empty one have different reasons: "--data-dir" needs DIR, while
  // "--data-dir=" takes a folder. Sizes fail in two ways as well. 99999 is read as a number and
  // breaks the limit of 16384, whereas 99999999999 is beyond 32 bits, and there the test looks for
  // the quoted text instead of a limit.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"-x"}, "unknown option \"-x\""},
      {{"level1"}, "unexpected argument \"level1\""},
      // A good option before a bad one does not start anything either.
      {{"--fullscreen", "--nope"}, "\"--nope\""},
      {{"--size"}, "--size needs WxH"},
      {{"--data-dir"}, "--data-dir needs DIR"},
      {{"--data-dir="}, "--data-dir takes a folder"},
      {{"--frame-log"}, "--frame-log needs FILE"},
      {{"--frame-log="}, "--frame-log takes a file"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
      {{"--size", "1280"}, "\"1280\""},
      {{"--size", "1280x"}, "\"1280x\""},
      {{"--size", "x720"}, "\"x720\""},
      {{"--size", "1280x720x3"}, "\"1280x720x3\""},
      {{"--size", "-1280x720"}, "\"-1280x720\""},
      {{"--size", "1280 x 720"}, "\"1280 x 720\""},
      {{"--size", "100x100"}, "at least 320x180"},
      {{"--size", "99999x720"}, "at most 16384"},
      {{"--size", "99999999999x720"}, "\"99999999999x720\""},
  };
  for (const Case& c : cases) {
    const CommandLine line = CommandLine::parse(c.arguments);
    const std::string shown = testing::PrintToString(c.arguments);
    EXPECT_EQ(line.action, Action::ERROR) << shown;
    EXPECT_NE(line.error.find(c.reason), std::string::npos) << shown << ": " << line.error;
  }
}

TEST(CommandLineTest, TheUsageListsEveryOptionAndTheVersionNamesTheGame) {
  const std::string usage = CommandLine::usage();
  for (const char* option :
       {"--help", "--version", "--fullscreen", "--windowed", "--size WxH", "--data-dir DIR"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix.
  EXPECT_EQ(CommandLine::version().rfind("stompolis ", 0), 0u);
  EXPECT_EQ(CommandLine::version().back(), '\n');
}

TEST(CommandLineTest, ArgvSkipsTheProgramName) {
  // The count of 3 includes the program's name. If it were not skipped, "stompolis" would be
  // refused as an unexpected argument, as "level1" is above.
  const char* argv[] = {"stompolis", "--size", "640x360"};
  const CommandLine line = CommandLine::parse(3, argv);
  EXPECT_EQ(line.action, Action::RUN);
  EXPECT_EQ(line.options.windowWidth, 640);
  EXPECT_EQ(line.options.windowHeight, 360);
}

}  // namespace
