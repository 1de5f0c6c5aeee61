#pragma once

#include <memory>
#include <string>

#include "game/app/CommandLine.h"

struct Replay;
struct Services;
class GS_GamePlay;

// Starting and running replays: in the window (`stompolis --replay FILE`) and headless
// (`--replay FILE --headless`), where the level runs as fast as it can without drawing
// and its end is printed as one line.
namespace replayplayer {

// Reads a replay file and checks that this build can play it; on failure `error` says why
// (which build the replay needs, for one of another build).
std::shared_ptr<const Replay> open(const std::string& path, std::string& error);

// Loads what the replay's level needs that the loading screen may not have loaded (its
// main dinosaur's animation pack) and makes the gameplay screen that plays it back; the
// caller runs it. None when it cannot be made.
GS_GamePlay* createScreen(const Services& services, std::shared_ptr<const Replay> replay);

// The frames a playback may run past the replay's commands before it counts as stuck: the
// level's loading moment and the seconds between its end and the end being noticed.
constexpr int kFramesPastTheCommands = 60 * 10;

// `--replay FILE --headless`: boots the game without a display in a fresh data folder (the
// player's own profile is never touched), plays the replay and prints
// "replay=FILE result=… score=… hp=… gold=… diamonds=… frames=…". The exit status: 0 when
// it played to its end, 1 when the file cannot be played (the reason on standard error).
int runHeadless(const LaunchOptions& options);

}  // namespace replayplayer
