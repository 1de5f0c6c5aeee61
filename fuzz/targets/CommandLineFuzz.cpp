/*
 * Parses the input as arguments and checks the result: an error needs a printable reason, and a
 * run needs a window size that is unset or within the limits. A failed check traps, which the
 * fuzzer sees as a crash.
 */
#include <string>
#include <vector>

#include "engine/io/PrintableText.h"
#include "fuzz/FuzzTargets.h"
#include "game/app/CommandLine.h"

namespace fuzz {

int commandLine(const std::uint8_t* data, std::size_t size) {
  // The arguments, separated by NUL bytes.
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      // The bytes a, NUL, NUL, b give "a", "" and "b"; an empty input gives one empty argument.
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  const CommandLine line = CommandLine::parse(arguments);
  switch (line.action) {
    case CommandLine::Action::ERROR:
      // The reason is one line of printable text, whatever the arguments held.
      if (line.error.empty() || engine::printableText(line.error) != line.error) __builtin_trap();
      break;
    case CommandLine::Action::RUN: {
      const LaunchOptions& options = line.options;
      const bool ownSize = options.windowWidth == 0 && options.windowHeight == 0;
      const bool fits = options.windowWidth >= CommandLine::kMinimumWidth &&
                        options.windowHeight >= CommandLine::kMinimumHeight &&
                        options.windowWidth <= CommandLine::kMaximumSide &&
                        options.windowHeight <= CommandLine::kMaximumSide;
      // Only 0 by 0 counts as unset, so 0 by 720 has to pass the limits.
      if (!ownSize && !fits) __builtin_trap();
      break;
    }
    default: break;
  }
  return 0;
}

}  // namespace fuzz
