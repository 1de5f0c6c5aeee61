#pragma once

class GameLevel;

// Gives a new level the city's forces: the builders of the people its spawn rules and its
// sheriff name, and the rockets of its storms. Called once when the level is made.
void installLevelForces(GameLevel& level);
