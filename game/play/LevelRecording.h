#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/play/GamePlayControls.h"
#include "game/replay/Replay.h"

struct Services;
class GameLevel;

// The replay side of the gameplay screen. While the player plays, every level run is
// recorded: its seed (the shared generator is seeded afresh when a level is built), the
// profile values it reads, and the commands the controls give each frame; when it ends
// the replay joins the recent ones in the data folder. When the screen plays a replay
// back instead, the replay's setup is put into the profile before the level is built and
// its commands reach the level in place of the controls'.
class LevelRecording {
 public:
  LevelRecording() = default;
  ~LevelRecording();
  LevelRecording(const LevelRecording&) = delete;
  LevelRecording& operator=(const LevelRecording&) = delete;

  // Plays `replay` back from the next level start on; none: records the player.
  void setPlayback(std::shared_ptr<const Replay> replay);
  bool isPlayback() const { return playback != nullptr; }
  const Replay* getPlayback() const { return playback.get(); }

  // Before anything of a level is built: seeds the shared generator and starts a recording.
  // While the player's level runs, an error that ends the game saves its replay so far
  // (ReplayArchive::saveBugReport) and says where.
  void levelStarting(const Services& services);
  // A playback puts back the profile values it replaced (the player's own), once.
  void restoreProfile(const Services& services);
  // An endless city starts with the hit points the last one left.
  void setStartHp(int hp) { replay.setup.startHp = hp; }

  // This frame's commands: the controls' (recorded) or the replay's.
  void stepCommands(float dt, GamePlayControls& controls, ControlCommands& level);
  // A replay played back has given all its frames.
  bool isPlaybackOver() const;
  int getFrame() const { return frame; }

  // The level ended: the outcome is recorded and, for the player's own run, the replay is
  // kept among the recent ones. The path written (empty for a playback or on failure).
  std::string levelEnded(const ReplayOutcome& outcome);
  // Whether a level ended since levelStarting; its outcome then.
  bool hasEnded() const { return replay.outcome.has_value(); }
  // The recording so far (or, in a playback, the replayed level as it went).
  const Replay& getReplay() const { return replay; }
  // The last level run on this screen that ended, with its outcome (an endless city's
  // stays here while the next city is recorded).
  const std::optional<Replay>& getLastEnded() const { return lastEnded; }

  // How the running level stands now.
  static ReplayOutcome outcomeOf(const Services& services, const GameLevel& level, ReplayOutcome::Result result,
                                 int frames, const ReplaySetup& setup);

 private:
  std::shared_ptr<const Replay> playback;
  Replay replay;
  std::optional<Replay> lastEnded;
  // The player's own values, taken before a playback replaced them.
  std::optional<ReplaySetup> beforePlayback;
  int lastWords = 0;  // the handle of the bug report's last words, 0: none
  int frame = 0;
};
