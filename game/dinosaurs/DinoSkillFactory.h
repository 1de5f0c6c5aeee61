#pragma once

#include "game/data/GameTypes.h"

class Dino;
class DinoSkill;

// The skill object of a main dinosaur, knowing `dino` (its owner): a new one, autoreleased,
// for the caller to retain.
[[nodiscard]] DinoSkill* createDinoSkill(MainDinoType type, Dino* dino);
