#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One frame of the player's commands as the level reads them: a walking and a climbing
// direction (-1, 0, 1; the level is told one of each every frame) and the one-shot commands
// given in that frame. Packed into one byte for a replay.
struct ReplayCommand {
  int move = 0;
  int climb = 0;
  bool bite = false;
  bool skill = false;
  bool jump = false;

  std::uint8_t pack() const;
  // None for a byte no packed command gives.
  static std::optional<ReplayCommand> unpack(std::uint8_t byte);
  bool operator==(const ReplayCommand& other) const;
};

// What a level's simulation starts from besides its commands: the random seed, the level
// and the profile values the level reads. Applied to the profile and the catalogue before a
// replayed level is built, it makes the same level again.
struct ReplaySetup {
  std::uint32_t seed = 0;
  int levelIndex = 0;  // the catalogue's index of the level (0 for the first)
  bool endless = false;
  int endlessCity = 0;  // cities cleared before this one in the endless run
  int startHp = 0;      // an endless city's hit points carried over; 0: full
  int mainDino = 0;     // MainDinoType
  int upgrades[5] = {};  // the main dinosaur's levels, in UpgradeType order
  int sidekick = -1;     // DinoType, -1 for none
  std::int64_t gold = 0;
  std::int64_t diamonds = 0;
  // The visible area in design points: what the camera counts as on screen.
  int viewWidth = 1280;
  int viewHeight = 720;
  // When it was recorded, seconds since 1970 (UTC); 0 unknown.
  std::int64_t recordedAt = 0;
};

// How the level ended, as the headless playback prints it.
struct ReplayOutcome {
  enum Result { WON, LOST, UNFINISHED };
  Result result = UNFINISHED;
  int score = 0;
  int hp = 0;
  std::int64_t gold = 0;      // earned in the level (picked up, before the reward)
  std::int64_t diamonds = 0;  // earned in the level
  int frames = 0;

  static const char* resultName(Result result);
  bool operator==(const ReplayOutcome& other) const;
  // "result=won score=… hp=… gold=… diamonds=… frames=…"
  std::string describe() const;
  // The fields that differ from `expected`, "score 120 (expected 130), hp …"; empty when none.
  std::string differencesFrom(const ReplayOutcome& expected) const;
};

// A recorded level: the build that recorded it, its setup, one command a frame and, once
// the level ended, its outcome.
struct Replay {
  std::string build;
  ReplaySetup setup;
  std::vector<ReplayCommand> commands;
  std::optional<ReplayOutcome> outcome;
};

// The identity of this build's simulation: the game's version, the revision of the
// simulation's rules and the platform. A replay plays only in a build of the same identity.
std::string replayBuildIdentity();
