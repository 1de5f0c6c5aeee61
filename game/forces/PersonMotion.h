#pragma once

#include <string>

class MapObject;

// What every unit on foot does alike, the sheriff included.
namespace forces {

// One step of the unit's speed towards its target's x, facing (and mirrored) the way it
// goes; starts the walking animation when it was not walking. Nothing while in the air,
// flung or dead.
void walkTowardsTarget(MapObject& unit, const std::string& moveAnimation);
// Leaving the ground: the fall animation for ever; a unit flung or dead tumbles, anyone
// else is falling (MO_FALL).
void startFalling(MapObject& unit, const std::string& fallAnimation);
// Knocked away by a hit: up at 400 points per second, sideways up to 200 either way, dead.
void knockAway(MapObject& unit);
// Faces the point: right (mirrored) when it lies to the right, left otherwise.
void faceTowards(MapObject& unit, float x);

}  // namespace forces
