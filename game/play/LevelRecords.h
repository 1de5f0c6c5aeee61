#pragma once

#include "game/play/LevelTypes.h"

class Dino;
class PlayerInfo;

// Stores what a finished level of the normal game leaves in the profile: a win unlocks the
// next level, and the level's record keeps its best gold and people eaten. In memory: the
// results save the profile once they have paid the reward.
void storeLevelRecords(PlayerInfo& player, EndGameType outcome, int levelIndex, const Dino& dino);
