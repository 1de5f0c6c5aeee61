// The desktop entry point: the command line, then the game.
#include <cstdio>

#include "game/app/CommandLine.h"
#include "game/app/DesktopGame.h"
#include "game/app/ReplayPlayer.h"

int main(int argc, char** argv) {
  const CommandLine line = CommandLine::parse(argc, argv);
  switch (line.action) {
    // Help and version text go to stdout with exit code 0, while a bad command line goes to stderr
    // with its own code, so a script can tell them apart. Only RUN leaves the switch.
    case CommandLine::Action::HELP: std::fputs(CommandLine::usage().c_str(), stdout); return 0;
    case CommandLine::Action::VERSION: std::fputs(CommandLine::version().c_str(), stdout); return 0;
    case CommandLine::Action::ERROR:
      std::fprintf(stderr, "stompolis: %s\n\n%s", line.error.c_str(), CommandLine::usage().c_str());
      return CommandLine::kUsageError;
    case CommandLine::Action::RUN: break;
  }
  // Whichever runner is chosen, its result becomes the exit code of the process.
  if (line.options.headless) return replayplayer::runHeadless(line.options);
  return runDesktopGame(line.options);
}
