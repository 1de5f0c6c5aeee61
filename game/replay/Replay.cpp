#include "game/replay/Replay.h"

#include <cinttypes>
#include <cstdio>

#ifndef STOMPOLIS_VERSION
#define STOMPOLIS_VERSION "unknown"
#endif

namespace {

// Raised whenever a change makes the same commands play out differently (a rule, a
// number, the order of an update), so that old replays are refused instead of going wrong.
constexpr int kSimulationRevision = 1;

// Desktop and browser builds are kept apart: their maths libraries are not known to round
// alike, and a replay that drifts is worse than one refused.
#ifdef __EMSCRIPTEN__
constexpr const char* kPlatform = "web";
#else
constexpr const char* kPlatform = "desktop";
#endif

// Direction codes of a packed command: 0 none, 1 negative, 2 positive.
std::uint8_t directionCode(int direction) { return direction < 0 ? 1 : direction > 0 ? 2 : 0; }
int directionOf(std::uint8_t code) { return code == 1 ? -1 : code == 2 ? 1 : 0; }

constexpr std::uint8_t kBite = 1 << 4;
constexpr std::uint8_t kSkill = 1 << 5;
constexpr std::uint8_t kJump = 1 << 6;

}  // namespace

std::uint8_t ReplayCommand::pack() const {
  std::uint8_t byte = static_cast<std::uint8_t>(directionCode(move) | directionCode(climb) << 2);
  if (bite) byte |= kBite;
  if (skill) byte |= kSkill;
  if (jump) byte |= kJump;
  return byte;
}

std::optional<ReplayCommand> ReplayCommand::unpack(std::uint8_t byte) {
  const std::uint8_t moveCode = byte & 3;
  const std::uint8_t climbCode = (byte >> 2) & 3;
  if (moveCode == 3 || climbCode == 3 || (byte & 0x80) != 0) return std::nullopt;
  ReplayCommand command;
  command.move = directionOf(moveCode);
  command.climb = directionOf(climbCode);
  command.bite = (byte & kBite) != 0;
  command.skill = (byte & kSkill) != 0;
  command.jump = (byte & kJump) != 0;
  return command;
}

bool ReplayCommand::operator==(const ReplayCommand& other) const { return pack() == other.pack(); }

const char* ReplayOutcome::resultName(Result result) {
  switch (result) {
    case WON: return "won";
    case LOST: return "lost";
    case UNFINISHED: break;
  }
  return "unfinished";
}

bool ReplayOutcome::operator==(const ReplayOutcome& other) const {
  return result == other.result && score == other.score && hp == other.hp && gold == other.gold &&
         diamonds == other.diamonds && frames == other.frames;
}

std::string ReplayOutcome::describe() const {
  char line[200];
  std::snprintf(line, sizeof line, "result=%s score=%d hp=%d gold=%" PRId64 " diamonds=%" PRId64 " frames=%d",
                resultName(result), score, hp, gold, diamonds, frames);
  return line;
}

std::string ReplayOutcome::differencesFrom(const ReplayOutcome& expected) const {
  std::string text;
  auto add = [&text](const char* name, const std::string& got, const std::string& wanted) {
    if (got == wanted) return;
    if (!text.empty()) text += ", ";
    text += std::string(name) + " " + got + " (expected " + wanted + ")";
  };
  add("result", resultName(result), resultName(expected.result));
  add("score", std::to_string(score), std::to_string(expected.score));
  add("hp", std::to_string(hp), std::to_string(expected.hp));
  add("gold", std::to_string(gold), std::to_string(expected.gold));
  add("diamonds", std::to_string(diamonds), std::to_string(expected.diamonds));
  add("frames", std::to_string(frames), std::to_string(expected.frames));
  return text;
}

std::string replayBuildIdentity() {
  return std::string(STOMPOLIS_VERSION) + "/sim" + std::to_string(kSimulationRevision) + "/" + kPlatform;
}
