#pragma once

#include <string>

#include "game/replay/Replay.h"

// The replay file: short text lines, described in docs/formats.md. The commands are kept
// as runs of equal frames, so a minute of play takes a few kilobytes.
//
// Reading takes files from anywhere (shared, downloaded, hand-edited): every value is
// checked against its range and a file that breaks any rule is refused whole, with the
// reason. A file of another build reads fine; whether it may be played is the caller's
// question (isPlayableHere).
namespace replayfile {

// The format written; older ones are refused with a message that names both.
constexpr int kFormatVersion = 1;
// The file names the game gives replays.
constexpr const char* kExtension = ".replay";
// The longest replay read: an hour of frames.
constexpr int kMaxFrames = 60 * 60 * 60;

std::string write(const Replay& replay);

struct ReadResult {
  bool ok = false;
  Replay replay;
  std::string error;  // why it was refused, one line
};
ReadResult read(const std::string& text);

// Whether this build can play the replay; when not, `why` says which build it needs.
bool isPlayableHere(const Replay& replay, std::string& why);

// Through the engine's file utilities: the save is an atomic replacement. A relative path is
// taken from the working folder.
[[nodiscard]] bool save(const Replay& replay, const std::string& path);
ReadResult load(const std::string& path);

}  // namespace replayfile
