#pragma once

#include "app/GameState.h"

// The first screen: the splash picture, shown while the game loads behind it.
class GS_Loading : public GameState {
 public:
  static GS_Loading* create();
  bool init() override;

 protected:
  GS_Loading() = default;
};
