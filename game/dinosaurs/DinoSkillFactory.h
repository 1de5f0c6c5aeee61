#pragma once

#include "game/data/GameTypes.h"

class DinoSkill;

// The skill object of a main dinosaur: a new one, autoreleased, for the caller to retain.
DinoSkill* createDinoSkill(MainDinoType type);
