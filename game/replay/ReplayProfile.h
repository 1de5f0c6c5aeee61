#pragma once

#include "game/replay/Replay.h"

class GameData;
class PlayerInfo;

// The profile values a level reads, taken into a replay's setup when a level starts and put
// back when it is replayed: the level, the endless run, the main dinosaur and its upgrade
// levels, the sidekick and the money (the pickups a block drops depend on the diamonds).
namespace replayprofile {

// Fills everything of `setup` but the seed, the view and the time.
void capture(const PlayerInfo& profile, const GameData& catalogue, ReplaySetup& setup);
// Makes the profile and the catalogue (in memory only) what the setup says.
void apply(const ReplaySetup& setup, PlayerInfo& profile, GameData& catalogue);

}  // namespace replayprofile
