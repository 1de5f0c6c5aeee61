// Replays: what they cost and how fast they play.
//
//   replay FILE…   for each replay: its size per simulated minute, the headless playback
//                  speed (simulated time over wall time, nothing drawn) and the cost of
//                  recording during play (noting every frame's commands, and writing the
//                  file when the level ends), as key=value lines
//
// The regression replays under tests/replays are the usual input.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Director.h"
#include "game/app/ReplayPlayer.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/LevelRecording.h"
#include "game/play/harness/GameHarness.h"
#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplayFile.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Commands that go nowhere: only the recording's own work is timed.
class NoCommands : public ControlCommands {
 public:
  void move(int) override {}
  void climb(int) override {}
  void bite() override {}
  void skill() override {}
  void jump() override {}
};

int measure(GameHarness& game, const std::string& path) {
  replayfile::ReadResult read = replayfile::load(path);
  if (!read.ok) {
    std::printf("replay=%s error=\"%s\"\n", path.c_str(), read.error.c_str());
    return 1;
  }
  auto replay = std::make_shared<const Replay>(read.replay);
  const double minutes = static_cast<double>(replay->commands.size()) / 60.0 / 60.0;
  const std::size_t bytes = replayfile::write(*replay).size();

  // Headless playback: the level from its first frame to its end, nothing drawn.
  engine::Director* director = engine::Director::getInstance();
  GS_GamePlay* screen = replayplayer::createScreen(game.services(), replay);
  if (!screen) return 1;
  engine::RefPtr<GS_GamePlay> playing(screen);
  game.setDrawing(false);
  director->replaceScene(screen);
  const int limit = static_cast<int>(replay->commands.size()) + replayplayer::kFramesPastTheCommands;
  const Clock::time_point start = Clock::now();
  int frames = 0;
  for (; frames < limit && !playing->getRecording().hasEnded(); ++frames) game.step();
  const double wall = secondsSince(start);
  const bool ended = playing->getRecording().hasEnded();

  // Recording: noting a frame's commands, as the screen does every frame of play.
  LevelRecording recording;
  recording.levelStarting(game.services());
  GamePlayControls controls;
  NoCommands level;
  const int noted = static_cast<int>(replay->commands.size());
  const Clock::time_point noteStart = Clock::now();
  for (int i = 0; i < noted; ++i) recording.stepCommands(1.0f / 60, controls, level);
  const double perFrameUs = secondsSince(noteStart) * 1e6 / noted;
  // Writing it at the level's end (once a level), through the atomic write.
  const Clock::time_point writeStart = Clock::now();
  const std::string written = ReplayArchive().keepRecent(*replay);
  const double writeMs = secondsSince(writeStart) * 1e3;

  std::printf(
      "replay=%s frames=%d ended=%d bytes=%zu bytes_per_minute=%.0f playback_wall_s=%.3f playback_x_real_time=%.0f "
      "record_us_per_frame=%.3f record_percent_of_frame=%.4f write_ms=%.2f written=%d\n",
      path.c_str(), static_cast<int>(replay->commands.size()), ended ? 1 : 0, bytes, bytes / minutes, wall,
      (frames / 60.0) / wall, perFrameUs, perFrameUs / (1e6 / 60) * 100, writeMs, written.empty() ? 0 : 1);
  // Back to the menu for the next one.
  game.step(2);
  return ended ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: replay FILE…\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  int status = 0;
  GameHarness game;
  if (!game.reachMainMenu()) return 1;
  for (int i = 1; i < argc; ++i) status |= measure(game, argv[i]);
  return status;
}
