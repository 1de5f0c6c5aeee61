#pragma once

#include "game/play/LevelTypes.h"

class Dino;

// Stores what a finished level of the normal game leaves in the profile: a win unlocks the
// next level, and the level's record keeps its best gold and people eaten. The profile's
// game is saved.
void storeLevelRecords(EndGameType outcome, int levelIndex, const Dino& dino);
