/*
 * Turns a replay into readable text and back, and moves that text to and from disk. Writing packs
 * each frame's command into a byte, joins equal neighbours into runs and prints the runs as short
 * tokens between the setup lines and the optional outcome. Reading checks the first line, then
 * handles each further line by its key until one fails, and finally compares the declared frame
 * count with the commands unpacked. The first error found is the one reported. Whether the build
 * matches is a separate question, so a replay from another build can still be read.
 */
#include "game/replay/ReplayFile.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"

namespace replayfile {

namespace {

constexpr const char* kMagic = "stompolis-replay";
// Runs of commands per line, so the file stays readable and diffs stay small.
constexpr int kRunsPerLine = 16;

// A packed command and the number of consecutive frames, at least 1, that gave it.
struct Run {
  std::uint8_t command;
  int count;
};

// Neighbouring runs always differ in their command, since equal ones are merged: the bytes 02 02
// 42 become {02, 2} and {42, 1}. No commands give no runs.
std::vector<Run> runsOf(const std::vector<ReplayCommand>& commands) {
  std::vector<Run> runs;
  for (const ReplayCommand& command : commands) {
    const std::uint8_t packed = command.pack();
    if (!runs.empty() && runs.back().command == packed) {
      ++runs.back().count;
    } else {
      runs.push_back({packed, 1});
    }
  }
  return runs;
}

// Always two lower-case digits, the only form parseHex accepts; the third char holds the
// terminator.
std::string hex(std::uint8_t command) {
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02x", command);
  return digits;
}

// The runs as the file writes them: "HH" one frame, "HHxN" N equal frames, and "HH/GGxN"
// two single frames taking turns N times (a key tapped every other frame).
std::vector<std::string> tokensOf(const std::vector<Run>& runs) {
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < runs.size();) {
    std::size_t pairs = 0;
    // Counts how often the two single-frame runs at i repeat back to back; the bound is tested
    // first so that both runs of the next pair exist. For 02 42 02 42 02 it stops at 2 pairs,
    // giving "02/42x2" and then "02".
    while (i + 2 * pairs + 1 < runs.size() && runs[i + 2 * pairs].count == 1 && runs[i + 2 * pairs + 1].count == 1 &&
           runs[i + 2 * pairs].command == runs[i].command && runs[i + 2 * pairs + 1].command == runs[i + 1].command) {
      ++pairs;
    }
    // One pair alone is no shorter as a pair token. Only its first run is then written, so an
    // alternation starting at the second is still found: 00 02 42 02 42 gives "00", then
    // "02/42x2".
    if (pairs >= 2) {
      tokens.push_back(hex(runs[i].command) + "/" + hex(runs[i + 1].command) + "x" + std::to_string(pairs));
      i += 2 * pairs;
    } else {
      tokens.push_back(runs[i].count == 1 ? hex(runs[i].command)
                                          : hex(runs[i].command) + "x" + std::to_string(runs[i].count));
      ++i;
    }
  }
  return tokens;
}

// A whole decimal number within [low, high].
bool parseNumber(const std::string& token, std::int64_t low, std::int64_t high, std::int64_t& value) {
  if (token.empty() || token.size() > 20) return false;
  // strtoll reports overflow only through errno and does not clear it on success, so an old value
  // has to be reset first. The test of `end` refuses trailing characters such as "12a", and
  // `value` is left alone on failure.
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(token.c_str(), &end, 10);
  if (errno != 0 || !end || *end != '\0' || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

// Parses the fields of single lines for read(). It holds a reference to the result, so the result
// must outlive it. Each parser returns false after noting the reason through fail(), which keeps
// the first reason and returns false itself, so it can end a return statement or an `||` chain.
class Reader {
 public:
  explicit Reader(ReadResult& result) : result(result) {}

  bool fail(const std::string& why) {
    if (result.error.empty()) result.error = why;
    return false;
  }

  // The line's fields after its key as numbers in range, into `out`.
  bool numbers(const std::vector<std::string>& fields, std::size_t count, std::int64_t low, std::int64_t high,
               std::int64_t* out) {
    // `fields` still includes the key, hence the one extra, and `out` must have room for `count`
    // values. Values before a bad one have already been stored when this fails.
    if (fields.size() != count + 1) return fail("line \"" + fields[0] + "\" needs " + std::to_string(count) + " values");
    for (std::size_t i = 0; i < count; ++i) {
      if (!parseNumber(fields[i + 1], low, high, out[i])) {
        return fail("line \"" + fields[0] + "\": " + fields[i + 1] + " is not a number from " + std::to_string(low) +
                    " to " + std::to_string(high));
      }
    }
    return true;
  }

  // The target changes only on success. The limits must fit an int, or the cast would alter the
  // value.
  bool one(const std::vector<std::string>& fields, std::int64_t low, std::int64_t high, int& target) {
    std::int64_t value = 0;
    if (!numbers(fields, 1, low, high, &value)) return false;
    target = static_cast<int>(value);
    return true;
  }

  bool runs(const std::vector<std::string>& fields) {
    for (std::size_t i = 1; i < fields.size(); ++i) {
      const std::string& token = fields[i];
      // HH, HHxN, HH/GGxN
      const bool pair = token.size() >= 5 && token[2] == '/';
      const std::size_t digitsEnd = pair ? 5 : 2;
      std::int64_t first = 0;
      std::int64_t second = 0;
      std::int64_t count = 1;
      // The length test comes first so that the substrings and token[digitsEnd] exist. A plain
      // "02" keeps count 1, while a pair must carry its "xN". For "02/42x3" digitsEnd is 5, the
      // 'x' stands there and count becomes 3.
      const bool shaped =
          token.size() >= digitsEnd && parseHex(token.substr(0, 2), first) &&
          (!pair || parseHex(token.substr(3, 2), second)) &&
          (token.size() == digitsEnd ? !pair
                                     : token[digitsEnd] == 'x' && parseNumber(token.substr(digitsEnd + 1), 1, kMaxFrames, count));
      if (!shaped) return fail("command run \"" + token + "\" is not HH, HHxN or HH/HHxN");
      // For a token without a pair `second` is still 0, which unpacks to an idle command that goes
      // unused.
      const std::optional<ReplayCommand> a = ReplayCommand::unpack(static_cast<std::uint8_t>(first));
      const std::optional<ReplayCommand> b = ReplayCommand::unpack(static_cast<std::uint8_t>(second));
      if (!a || (pair && !b)) return fail("command run \"" + token + "\" holds no command");
      const std::int64_t frames = pair ? 2 * count : count;
      // Tested before anything is appended, because a token of a few characters can stand for a
      // huge number of frames. A pair counts double: "02/42x3" is 6 frames.
      if (static_cast<std::int64_t>(result.replay.commands.size()) + frames > kMaxFrames) {
        return fail("more than " + std::to_string(kMaxFrames) + " frames of commands");
      }
      // A pair is appended once per turn. A plain run is finished in the first turn, one push and
      // then count - 1 copies: "02x5" pushes 1 and inserts 4.
      for (std::int64_t n = 0; n < count; ++n) {
        result.replay.commands.push_back(*a);
        if (pair) result.replay.commands.push_back(*b);
        if (!pair) {
          result.replay.commands.insert(result.replay.commands.end(), static_cast<std::size_t>(count - 1), *a);
          break;
        }
      }
    }
    return true;
  }

 private:
  // Upper-case digits are refused, which leaves one spelling for each byte.
  static bool parseHex(const std::string& digits, std::int64_t& value) {
    value = 0;
    for (char c : digits) {
      int digit = 0;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else {
        return false;
      }
      value = value * 16 + digit;
    }
    return true;
  }

  ReadResult& result;
};

// Splits at any white space, so repeated blanks and a carriage return at the line's end leave no
// trace; a blank line gives no fields.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

}  // namespace

std::string write(const Replay& replay) {
  const ReplaySetup& s = replay.setup;
  std::string text;
  char line[256];
  // Takes snprintf's return value and skips an error's negative one. It appends that many
  // characters from `line`, so a formatted line has to fit the buffer.
  auto put = [&text, &line](int length) {
    if (length > 0) text.append(line, static_cast<std::size_t>(length));
  };
  put(std::snprintf(line, sizeof line, "%s %d\n", kMagic, kFormatVersion));
  // Appended directly, as the build's length has no limit here. It must contain no white space:
  // read() wants exactly one value after the key.
  text += "build " + replay.build + "\n";
  put(std::snprintf(line, sizeof line, "recorded %" PRId64 "\n", s.recordedAt));
  put(std::snprintf(line, sizeof line, "seed %" PRIu32 "\n", s.seed));
  put(std::snprintf(line, sizeof line, "level %d\n", s.levelIndex));
  put(std::snprintf(line, sizeof line, "endless %d %d %d\n", s.endless ? 1 : 0, s.endlessCity, s.startHp));
  put(std::snprintf(line, sizeof line, "dinosaur %d\n", s.mainDino));
  put(std::snprintf(line, sizeof line, "upgrades %d %d %d %d %d\n", s.upgrades[0], s.upgrades[1], s.upgrades[2],
                    s.upgrades[3], s.upgrades[4]));
  put(std::snprintf(line, sizeof line, "sidekick %d\n", s.sidekick));
  put(std::snprintf(line, sizeof line, "money %" PRId64 " %" PRId64 "\n", s.gold, s.diamonds));
  put(std::snprintf(line, sizeof line, "view %d %d\n", s.viewWidth, s.viewHeight));
  put(std::snprintf(line, sizeof line, "frames %zu\n", replay.commands.size()));
  const std::vector<std::string> tokens = tokensOf(runsOf(replay.commands));
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // Token 0 opens a line with "c " and token 15 closes it; with 17 tokens the last gets a second
    // "c" line. Without commands there is no such line.
    text += (i % kRunsPerLine == 0 ? "c " : " ") + tokens[i];
    if (i % kRunsPerLine == kRunsPerLine - 1 || i + 1 == tokens.size()) text += "\n";
  }
  if (replay.outcome) {
    const ReplayOutcome& o = *replay.outcome;
    put(std::snprintf(line, sizeof line, "end %s %d %d %" PRId64 " %" PRId64 " %d\n",
                      ReplayOutcome::resultName(o.result), o.score, o.hp, o.gold, o.diamonds, o.frames));
  }
  return text;
}

ReadResult read(const std::string& text) {
  ReadResult result;
  Reader reader(result);
  Replay& replay = result.replay;
  ReplaySetup& s = replay.setup;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) {
    reader.fail("the file is empty");
    return result;
  }
  {
    const std::vector<std::string> first = fieldsOf(line);
    if (first.size() != 2 || first[0] != kMagic) {
      reader.fail("not a replay (no \"" + std::string(kMagic) + "\" line)");
      return result;
    }
    // Refused before any other line is looked at, since the keys below are those of this format
    // only. The comparison is of text, so a version with a leading zero does not match.
    if (first[1] != std::to_string(kFormatVersion)) {
      reader.fail("a replay of format " + first[1] + "; this build reads format " + std::to_string(kFormatVersion));
      return result;
    }
  }
  // Stays -1 when there is no "frames" line, which "frames 0" can't be mistaken for, as the range
  // starts at 0.
  int frames = -1;
  bool ok = true;
  // After the first line the order of keys is free. A repeated setup key replaces the earlier
  // value, whereas "c" lines add to the commands, so their own order matters.
  while (ok && std::getline(in, line)) {
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.empty()) continue;
    const std::string& key = fields[0];
    // Zeroed for each line, because the branches below copy from it even when parsing has failed.
    std::int64_t values[5] = {};
    if (key == "build") {
      ok = fields.size() == 2 || reader.fail("line \"build\" needs one value");
      if (ok) replay.build = fields[1];
    } else if (key == "recorded") {
      ok = reader.numbers(fields, 1, 0, INT64_MAX, values);
      s.recordedAt = values[0];
    } else if (key == "seed") {
      ok = reader.numbers(fields, 1, 0, UINT32_MAX, values);
      s.seed = static_cast<std::uint32_t>(values[0]);
    } else if (key == "level") {
      ok = reader.one(fields, 0, 9999, s.levelIndex);
    } else if (key == "endless") {
      // The flag is checked only once all three numbers have parsed, so a malformed line keeps its
      // own error.
      ok = reader.numbers(fields, 3, 0, 1000000, values) &&
           (values[0] <= 1 || reader.fail("line \"endless\": the first value is 0 or 1"));
      s.endless = values[0] == 1;
      s.endlessCity = static_cast<int>(values[1]);
      s.startHp = static_cast<int>(values[2]);
    } else if (key == "dinosaur") {
      ok = reader.one(fields, 0, 5, s.mainDino);
    } else if (key == "upgrades") {
      ok = reader.numbers(fields, 5, 0, 1000, values);
      for (int i = 0; i < 5; ++i) s.upgrades[i] = static_cast<int>(values[i]);
    } else if (key == "sidekick") {
      ok = reader.one(fields, -1, 5, s.sidekick);
    } else if (key == "money") {
      ok = reader.numbers(fields, 2, 0, INT64_MAX / 2, values);
      s.gold = values[0];
      s.diamonds = values[1];
    } else if (key == "view") {
      ok = reader.numbers(fields, 2, 1, 16384, values);
      s.viewWidth = static_cast<int>(values[0]);
      s.viewHeight = static_cast<int>(values[1]);
    } else if (key == "frames") {
      ok = reader.one(fields, 0, kMaxFrames, frames);
    } else if (key == "c") {
      ok = reader.runs(fields);
    } else if (key == "end") {
      ReplayOutcome outcome;
      if (fields.size() != 7) {
        ok = reader.fail("line \"end\" needs 6 values");
        break;
      }
      const std::string& name = fields[1];
      if (name == "won") {
        outcome.result = ReplayOutcome::WON;
      } else if (name == "lost") {
        outcome.result = ReplayOutcome::LOST;
      } else if (name != "unfinished") {
        ok = reader.fail("line \"end\": \"" + name + "\" is not won, lost or unfinished");
        break;
      }
      // The result's name is swapped for the key so that numbers() sees a key and five values:
      // "end won 120 3 50 2 900" is parsed as "end 120 3 50 2 900".
      std::vector<std::string> rest(fields.begin() + 1, fields.end());
      rest[0] = "end";
      ok = reader.numbers(rest, 5, -1000000000, INT64_MAX / 2, values);
      outcome.score = static_cast<int>(values[0]);
      outcome.hp = static_cast<int>(values[1]);
      outcome.gold = values[2];
      outcome.diamonds = values[3];
      outcome.frames = static_cast<int>(values[4]);
      replay.outcome = outcome;
    } else {
      ok = reader.fail("unknown line \"" + key + "\"");
    }
  }
  // The error is already set. The replay may be half filled at this point, so callers must look at
  // `ok` before using it.
  if (!ok) return result;
  if (replay.build.empty()) {
    reader.fail("no \"build\" line");
  } else if (frames < 0) {
    reader.fail("no \"frames\" line");
  } else if (static_cast<std::size_t>(frames) != replay.commands.size()) {
    reader.fail("\"frames " + std::to_string(frames) + "\" but " + std::to_string(replay.commands.size()) +
                " frames of commands");
  } else {
    result.ok = true;
  }
  return result;
}

// The identities must be equal in full: version, simulation revision and platform. `why` is
// written only when they differ.
bool isPlayableHere(const Replay& replay, std::string& why) {
  const std::string here = replayBuildIdentity();
  if (replay.build == here) return true;
  why = "this replay needs stompolis " + replay.build + "; this is stompolis " + here;
  return false;
}

bool save(const Replay& replay, const std::string& path) {
  return engine::Director::getInstance()->getFileUtils()->writeStringToFile(write(replay), path);
}

ReadResult load(const std::string& given) {
  // A path given on a command line is the file system's, from the working folder, not a
  // name in the content folders.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(given, error);
  const std::string path = error ? given : absolute.string();
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  // Checked first so that a missing file is reported as such and not as an empty one.
  if (!files->isFileExist(path)) {
    ReadResult result;
    result.error = "no file " + given;
    return result;
  }
  ReadResult result = read(files->getStringFromFile(path));
  if (!result.ok) result.error = given + ": " + result.error;
  return result;
}

}  // namespace replayfile
