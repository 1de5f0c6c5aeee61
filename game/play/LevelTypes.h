#pragma once

// The outcome of a level so far. Once it leaves END_NONE it never returns to it.
enum EndGameType : int {
  END_NONE = 0,  // still playing
  END_LOSE = 1,  // the dinosaur died
  END_WIN = 2,   // the objective was reached (endless: the city was left)
};

// The objective of a level: the `gameMode` of a catalogue level. Any value other than
// MODE_WAVE and MODE_HUNTING is played as MODE_BUILDING; every endless city is MODE_HUNTING.
enum LevelModeType : int {
  MODE_BUILDING = 0,  // destroy every building
  MODE_WAVE = 1,      // survive the waves until the sheriff who comes last is dead
  MODE_HUNTING = 2,   // reach a destruction score
};
