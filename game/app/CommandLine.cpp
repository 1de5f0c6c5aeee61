/*
 * Turns the program's arguments into a CommandLine: an action, the launch options and, when
 * refused, an error text. One table of options drives both the parsing and the help text, so an
 * entry added there is accepted and listed without further changes. Arguments are handled from
 * left to right and the first bad one ends the parse; rules that span several options are checked
 * after the last.
 */
#include "game/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "engine/io/PrintableText.h"

#ifndef STOMPOLIS_VERSION
#define STOMPOLIS_VERSION "unknown"
#endif

namespace {

// Reads the value of an option into the command line; false with `error` set when the
// value is not one the option takes.
using ValueReader = std::function<bool(const std::string& value, CommandLine& line)>;

// Exactly one of the two functions is filled in, matching valueName: parse calls apply when
// valueName is null and read otherwise, and calling an empty std::function throws.
struct Option {
  const char* name;       // with its leading "--"
  const char* valueName;  // nullptr: the option takes no value
  const char* help;
  // For options without a value: what they do.
  std::function<void(CommandLine& line)> apply;
  // For options with a value.
  ValueReader read;
};

// A whole decimal number within [low, high], nothing else.
[[nodiscard]] bool readSide(const std::string& text, int low, int high, int& side) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and stops at the first character that does not fit, so "12a" leaves
  // stop short of end. A number too large for int comes back as an error.
  auto [stop, problem] = std::from_chars(text.data(), end, side);
  return problem == std::errc() && stop == end && side >= low && side <= high;
}

[[nodiscard]] bool readSize(const std::string& value, CommandLine& line) {
  // Splits at the first x: "1280x720" gives "1280" and "720", while "1x2x3" leaves "2x3" as the
  // height, which readSide refuses.
  const std::size_t cross = value.find('x');
  int width = 0;
  int height = 0;
  if (cross == std::string::npos ||
      !readSide(value.substr(0, cross), CommandLine::kMinimumWidth, CommandLine::kMaximumSide, width) ||
      !readSide(value.substr(cross + 1), CommandLine::kMinimumHeight, CommandLine::kMaximumSide, height)) {
    line.error = "--size takes WIDTHxHEIGHT, at least " + std::to_string(CommandLine::kMinimumWidth) + "x" +
                 std::to_string(CommandLine::kMinimumHeight) + " and at most " +
                 std::to_string(CommandLine::kMaximumSide) + " each way, not \"" + engine::printableText(value) +
                 "\"";
    return false;
  }
  // Stored only once both sides have passed, so a bad height never leaves a new width behind.
  line.options.windowWidth = width;
  line.options.windowHeight = height;
  return true;
}

// An option naming a file or folder, kept in `field`; an empty value is refused with `missing`.
ValueReader readPath(std::string LaunchOptions::*field, const char* missing) {
  // Only the pointer to the message is captured, so it must outlive the reader; the table passes
  // string literals.
  return [field, missing](const std::string& value, CommandLine& line) {
    if (value.empty()) {
      line.error = missing;
      return false;
    }
    line.options.*field = value;
    return true;
  };
}

const std::vector<Option>& optionTable() {
  // Built on the first call and never changed afterwards, which keeps the pointers handed out by
  // findOption valid.
  static const std::vector<Option> table = {
      {"--help",
       nullptr,
       "show this help and quit",
       [](CommandLine& line) { line.action = CommandLine::Action::HELP; },
       {}},
      {"--version",
       nullptr,
       "show the version and quit",
       [](CommandLine& line) { line.action = CommandLine::Action::VERSION; },
       {}},
      {"--fullscreen",
       nullptr,
       "start in fullscreen",
       [](CommandLine& line) { line.options.fullscreen = true; },
       {}},
      {"--windowed",
       nullptr,
       "start in a window",
       [](CommandLine& line) { line.options.fullscreen = false; },
       {}},
      {"--size", "WxH", "the window's size in points, e.g. 1280x720", {}, readSize},
      {"--data-dir",
       "DIR",
       "keep the profile and the saves in DIR",
       {},
       readPath(&LaunchOptions::dataDir, "--data-dir takes a folder")},
      {"--frame-log",
       "FILE",
       "write every frame's time in milliseconds to FILE, one a line",
       {},
       readPath(&LaunchOptions::frameLog, "--frame-log takes a file")},
      {"--replay",
       "FILE",
       "watch the replay FILE (a level played before) instead of playing",
       {},
       readPath(&LaunchOptions::replayFile, "--replay takes a replay file")},
      {"--headless",
       nullptr,
       "with --replay: play it without a window, as fast as it goes, and print how it ended",
       [](CommandLine& line) { line.options.headless = true; },
       {}},
      {"--quit-at-menu",
       nullptr,
       "quit once the main menu is shown (checks that the game starts)",
       [](CommandLine& line) { line.options.quitAtMenu = true; },
       {}},
  };
  return table;
}

const Option* findOption(const std::string& name) {
  for (const Option& option : optionTable()) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// Starts from a fresh CommandLine, so options read before the bad argument are not passed on.
CommandLine refused(std::string why) {
  CommandLine line;
  line.action = CommandLine::Action::ERROR;
  line.error = std::move(why);
  return line;
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const std::size_t equals = argument.find('=');
    // Without an equals sign, find gives npos and substr returns the whole argument.
    const std::string name = argument.substr(0, equals);
    const Option* option = argument.rfind("--", 0) == 0 ? findOption(name) : nullptr;
    if (!option) {
      // The argument is echoed back, so whatever bytes it holds must print harmlessly.
      return refused(argument.rfind("-", 0) == 0 ? "unknown option \"" + engine::printableText(name) + "\""
                                                 : "unexpected argument \"" + engine::printableText(argument) + "\"");
    }
    if (!option->valueName) {
      if (equals != std::string::npos) return refused(name + " takes no value");
      option->apply(line);
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      // Only the first equals sign separates, so "--data-dir=a=b" keeps "a=b" as its folder.
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken as the value whatever it looks like, even when it starts with
      // dashes, and the loop then skips it.
      value = arguments[++i];
    } else {
      return refused(name + " needs " + option->valueName);
    }
    if (!option->read(value, line)) return refused(line.error);
  }
  // Checked after the loop so that --headless and --replay may come in either order; a request for
  // help or the version is not held to it.
  if (line.action == CommandLine::Action::RUN && line.options.headless && line.options.replayFile.empty()) {
    return refused("--headless plays a replay: it needs --replay FILE");
  }
  return line;
}

CommandLine CommandLine::parse(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  // Starts at 1 because argv[0] is by convention the program's name.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return parse(arguments);
}

std::string CommandLine::usage() {
  std::string text = "Usage: stompolis [OPTION]...\nA giant dinosaur wrecks a city.\n\n";
  for (const Option& option : optionTable()) {
    std::string left = std::string("  ") + option.name;
    if (option.valueName) left += std::string(" ") + option.valueName;
    // Pads the left column to 22 characters, or to two spaces past a longer entry: "  --size WxH"
    // has 12 characters and gets 10 spaces.
    left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
    text += left + option.help + "\n";
  }
  text += "\nWithout --data-dir the saves are in $XDG_DATA_HOME/Stompolis/ (~/.local/share/Stompolis/).\n";
  return text;
}

std::string CommandLine::version() { return std::string("stompolis ") + STOMPOLIS_VERSION + "\n"; }
