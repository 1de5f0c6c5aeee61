/*
 * Works out a level's pay; the counts are copied whatever the outcome, so a lost level still pays
 * for them.
 */
#include "game/play/LevelReward.h"

LevelReward computeLevelReward(const LevelOutcome& outcome) {
  LevelReward reward;
  reward.humans = outcome.humans;
  reward.vehicles = outcome.vehicles;
  reward.buildings = outcome.buildings;
  if (outcome.endless) {
    reward.reward = LevelReward::kPerEndlessCity * outcome.citiesCleared;
  } else {
    reward.reward = outcome.outcome == END_WIN ? outcome.catalogueReward : 0;
  }
  return reward;
}
