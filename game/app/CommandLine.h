#pragma once

#include <optional>
#include <string>
#include <vector>

// What the player asked for on the command line. Without options the game starts as it
// always has: its own window size, windowed, saves in the per-user data folder.
struct LaunchOptions {
  // Unset: the game's own choice.
  std::optional<bool> fullscreen;
  // Window size in points; 0 × 0: the game's own size.
  int windowWidth = 0;
  int windowHeight = 0;
  // The save folder; empty: the per-user data folder.
  std::string dataDir;
  // Quit once the main menu has been drawn (a check that an installation starts).
  bool quitAtMenu = false;
  // A file to write every frame's time to, in milliseconds, one a line; empty: none.
  std::string frameLog;
  // A replay to watch instead of playing; empty: none.
  std::string replayFile;
  // With a replay: play it without a window as fast as it can and print how it ended.
  bool headless = false;
};

// The desktop command line: GNU-style long options, each value either the next argument
// or after '=' ("--size 1280x720", "--size=1280x720"). Later options win over earlier
// ones ("--fullscreen --windowed" is windowed).
//
// New options are one row in the table of CommandLine.cpp: the name, the value it takes,
// its line of help and what it sets.
class CommandLine {
 public:
  enum class Action {
    RUN,      // start the game with `options`
    HELP,     // print usage() and exit with status 0
    VERSION,  // print version() and exit with status 0
    ERROR,    // print `error` and usage() on standard error and exit with kUsageError
  };

  // The exit status of a command line that cannot be understood.
  static constexpr int kUsageError = 2;
  // The smallest window the game lays out in.
  static constexpr int kMinimumWidth = 320;
  static constexpr int kMinimumHeight = 180;
  static constexpr int kMaximumSide = 16384;

  // `arguments` without the program's name.
  static CommandLine parse(const std::vector<std::string>& arguments);
  static CommandLine parse(int argc, const char* const* argv);

  // The text of --help.
  static std::string usage();
  // The text of --version.
  static std::string version();

  Action action = Action::RUN;
  LaunchOptions options;
  // Why the command line was refused (Action::ERROR), one line without the program's name.
  std::string error;
};
