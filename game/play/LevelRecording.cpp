/*
 * Records each level the player plays and, in a playback, feeds a stored replay's commands to the
 * level instead. levelStarting resets the recording and seeds the shared random generator, so it
 * has to run before the level draws random numbers. stepCommands then adds one command per frame,
 * and levelEnded attaches the outcome and keeps a copy. A playback overwrites values in the shared
 * profile, and they stay replaced until restoreProfile is called.
 */
#include "game/play/LevelRecording.h"

#include <cstdio>
#include <ctime>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/Services.h"
#include "game/data/GameData.h"
#include "game/data/LevelInfo.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/play/GameLevel.h"
#include "game/play/LevelReward.h"
#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplayProfile.h"

namespace {

// Passes the controls' commands on to the level and notes them for the replay.
class RecordingCommands : public ControlCommands {
 public:
  // Both references are borrowed for a single frame: stepCommands makes this object on its stack
  // and stores the noted command once the controls have stepped.
  RecordingCommands(ControlCommands& level, ReplayCommand& noted) : level(level), noted(noted) {}
  void move(int direction) override {
    noted.move = direction;
    level.move(direction);
  }
  void climb(int direction) override {
    noted.climb = direction;
    level.climb(direction);
  }
  void bite() override {
    noted.bite = true;
    level.bite();
  }
  void skill() override {
    noted.skill = true;
    level.skill();
  }
  void jump() override {
    noted.jump = true;
    level.jump();
  }

 private:
  ControlCommands& level;
  ReplayCommand& noted;
};

}  // namespace

// The last words capture this object, so they must be withdrawn before it is gone.
LevelRecording::~LevelRecording() {
  if (lastWords) engine::clearLastWords(lastWords);
}

void LevelRecording::setPlayback(std::shared_ptr<const Replay> value) { playback = std::move(value); }

void LevelRecording::levelStarting(const Services& services) {
  frame = 0;
  // The fresh replay has no outcome, so hasEnded turns false again. It also drops the start hit
  // points, so setStartHp has to come after this call.
  replay = Replay();
  replay.build = replayBuildIdentity();
  engine::Random& random = engine::Random::getInstance();
  if (playback) {
    // Captured at the first playback start only: at a later one the profile already holds replay
    // values, which would then be restored as the player's own.
    if (!beforePlayback) {
      beforePlayback.emplace();
      replayprofile::capture(*services.profile, *services.catalogue, *beforePlayback);
    }
    replay.setup = playback->setup;
    replayprofile::apply(playback->setup, *services.profile, *services.catalogue);
  } else {
    // A fresh seed from the generator itself, whose start the system's entropy chose.
    replay.setup.seed = random.nextUint32();
    replayprofile::capture(*services.profile, *services.catalogue, replay.setup);
    const engine::Size view = engine::Director::getInstance()->getVisibleSize();
    replay.setup.viewWidth = static_cast<int>(view.width + 0.5f);
    replay.setup.viewHeight = static_cast<int>(view.height + 0.5f);
    replay.setup.recordedAt = static_cast<std::int64_t>(std::time(nullptr));
    // The lambda reads the replay when the error strikes, not now, so the report holds the
    // commands added by then.
    lastWords = engine::setLastWords([this] {
      const std::string path = ReplayArchive().saveBugReport(replay);
      std::fprintf(stderr, "REPLAY: the level's replay up to the error is in %s\n",
                   path.empty() ? "(nothing: it could not be written)" : path.c_str());
    });
  }
  // Both paths seed from the recorded number, so a playback's generator starts exactly where the
  // recorded level's did.
  random.seed(replay.setup.seed);
}

void LevelRecording::stepCommands(float dt, GamePlayControls& controls, ControlCommands& level) {
  ReplayCommand command;
  if (playback) {
    // With 3 commands, frames 0, 1 and 2 take one each; from frame 3 on the level gets a default
    // command.
    if (static_cast<std::size_t>(frame) < playback->commands.size()) {
      command = playback->commands[static_cast<std::size_t>(frame)];
    }
    // The order the controls give them in.
    level.move(command.move);
    level.climb(command.climb);
    if (command.bite) level.bite();
    if (command.skill) level.skill();
    if (command.jump) level.jump();
  } else {
    RecordingCommands recording(level, command);
    controls.step(dt, recording);
  }
  // Added on every call, even when nothing was pressed, so a command's index is its frame number,
  // which is how a playback looks it up.
  replay.commands.push_back(command);
  ++frame;
}

void LevelRecording::restoreProfile(const Services& services) {
  if (!beforePlayback) return;
  replayprofile::apply(*beforePlayback, *services.profile, *services.catalogue);
  beforePlayback.reset();
}

bool LevelRecording::isPlaybackOver() const {
  return playback && static_cast<std::size_t>(frame) >= playback->commands.size();
}

std::string LevelRecording::levelEnded(const ReplayOutcome& outcome) {
  replay.outcome = outcome;
  // A copy, because the next levelStarting empties the running replay.
  lastEnded = replay;
  if (playback) return {};
  return ReplayArchive().keepRecent(replay);
}

ReplayOutcome LevelRecording::outcomeOf(const Services& services, const GameLevel& level,
                                        ReplayOutcome::Result result, int frames, const ReplaySetup& setup) {
  const GameData& data = *services.catalogue;
  const PlayerInfo& player = *services.profile;
  const Dino& dino = *level.getDino();
  LevelOutcome ended;
  ended.outcome = result == ReplayOutcome::WON ? END_WIN : result == ReplayOutcome::LOST ? END_LOSE : END_NONE;
  ended.endless = data.getIsEndlessGame();
  ended.citiesCleared = data.getNEndlessCity();
  const engine::Vector<LevelInfo*> levels = data.getLevelInfos();
  const int played = data.getLevelIndex();
  // An index outside the catalogue leaves the catalogue reward at 0.
  if (played >= 0 && played < static_cast<int>(levels.size()))
    ended.catalogueReward = levels[static_cast<std::size_t>(played)]->getReward();
  ended.humans = dino.getNumberHumanKilled();
  ended.vehicles = dino.getNumberVehicleKilled();
  ended.buildings = dino.getNumberBuildingKilled();

  ReplayOutcome outcome;
  outcome.result = result;
  outcome.score = computeLevelReward(ended).total();
  outcome.hp = dino.getCurrentHp();
  // Gold and diamonds are the change since the setup was captured: 500 at the start and 620 now
  // gives 120, and spending can make it negative. Widening first keeps the subtraction in 64 bits.
  outcome.gold = static_cast<std::int64_t>(player.getGold()) - setup.gold;
  outcome.diamonds = static_cast<std::int64_t>(player.getDiamond()) - setup.diamonds;
  outcome.frames = frames;
  return outcome;
}
