#pragma once

// The states and directions of the player's dinosaur. The map compares them when it
// applies a bite, and the level when it tests for the end of the game, so they live here,
// below the dinosaur itself.

enum DinoState {
  DINO_IDLE = 0,
  DINO_WALK = 1,
  DINO_PRE_EAT = 2,  // the bite at a person within reach
  DINO_JUMP = 3,
  DINO_LAND = 4,
  DINO_WALL_IDLE = 5,
  DINO_CLIMB_UP = 6,
  DINO_CLIMB_DOWN = 7,
  DINO_WALL_ATTACK1 = 8,  // one bite from a wall: one block
  DINO_WALL_ATTACK2 = 9,  // the heavy bite from a wall: a whole row of blocks
  DINO_ATTACK = 10,       // a bite on the ground
  DINO_AIR_ATTACK = 11,   // a bite in the air
  DINO_ACTION = 12,       // a one-shot animation of a skill
  DINO_DIE = 13,          // final
};

enum DirectionMove {
  MOVE_LEFT = 0,
  MOVE_RIGHT = 1,
};

enum DirectionClimb {
  CLIMB_UP = 0,
  CLIMB_DOWN = 1,
};
