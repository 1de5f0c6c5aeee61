#pragma once

#include "game/play/LevelTypes.h"

// The gold a finished level pays, row by row as the results sheet shows it.
struct LevelReward {
  static constexpr int kPerHuman = 2;
  static constexpr int kPerVehicle = 5;
  static constexpr int kPerBuilding = 7;
  // Each city cleared in an endless run.
  static constexpr int kPerEndlessCity = 300;

  int humans = 0;  // people eaten
  int vehicles = 0;
  int buildings = 0;
  // The level's own reward: the catalogue's for a won level of the normal game, 300 per
  // cleared city in the endless game, else 0.
  int reward = 0;

  int humanTotal() const { return humans * kPerHuman; }
  int vehicleTotal() const { return vehicles * kPerVehicle; }
  int buildingTotal() const { return buildings * kPerBuilding; }
  int total() const { return reward + humanTotal() + vehicleTotal() + buildingTotal(); }
};

struct LevelOutcome {
  EndGameType outcome = END_NONE;
  bool endless = false;
  int citiesCleared = 0;    // endless game
  int catalogueReward = 0;  // normal game: the level's "reward"
  int humans = 0;
  int vehicles = 0;
  int buildings = 0;
};

LevelReward computeLevelReward(const LevelOutcome& outcome);
