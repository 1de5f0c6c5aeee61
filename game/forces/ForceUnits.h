#pragma once

class UnitFactory;

// Teaches a map's unit factory the city's forces: the people ("human", "police", "soldier",
// "bazooka"), the vehicles ("car", "truck", "car_police", "jeep", "tank"), the aircraft
// ("helicopter", "police_helicopter") and the sheriff.
void registerForceUnits(UnitFactory& factory);
