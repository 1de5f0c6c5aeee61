#pragma once

class UnitFactory;

// Teaches a map's unit factory the people of the city's forces: the spawn kinds "human",
// "police", "soldier" and "bazooka", and the sheriff.
void registerForceUnits(UnitFactory& factory);
