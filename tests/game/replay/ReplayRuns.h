#pragma once

#include <cstdint>
#include <map>

#include "game/data/GameTypes.h"
#include "game/replay/Replay.h"

class GameHarness;

// Levels played by the bot and replays played back, in a fresh game each (one harness at a
// time), with the world's fingerprint taken at every whole second of the level's frames.
struct PlayedLevel {
  std::map<int, std::uint64_t> hashes;
  ReplayOutcome outcome;
  Replay replay;  // what was recorded (the bot's run)
  bool ended = false;
};

// The bot plays catalogue level `levelIndex` with the dinosaur, its upgrade levels and the
// sidekick; the recording and its end. With `pauseAfter` > 0 the player opens the pause menu
// after that many frames of play, waits a second and a half and resumes.
PlayedLevel recordWithTheBot(MainDinoType main, const int upgrades[5], DinoType sidekick, int levelIndex,
                             int pauseAfter = 0);

enum class Pace {
  EVERY_FRAME_DRAWN,          // exactly 1/60 s a frame, every frame drawn
  UNEVEN_ONE_IN_SEVEN_DRAWN,  // the real-time loop with uneven gaps, one frame in seven drawn
  NOTHING_DRAWN,              // as fast as it goes
};

// Plays the replay back (through its file's text) at the pace.
PlayedLevel playBack(const Replay& recorded, Pace pace);

// The first second whose fingerprints differ, or -1.
int firstDifference(const PlayedLevel& a, const PlayedLevel& b);
