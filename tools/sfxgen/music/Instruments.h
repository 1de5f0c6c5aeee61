#pragma once

#include <cstdint>

#include "synth/Signal.h"

namespace sfxgen {

// The band of the music loops.
enum class Instrument {
  Kick,
  Snare,
  ClosedHat,
  OpenHat,
  Crash,
  Tom,
  Bass,   // a filtered saw with a sub octave
  Lead,   // two detuned saws with delayed vibrato
  Pad,    // a slow, wide saw chorus
  Pluck,  // a short filtered pluck for arpeggios
  Brass,  // a swelling synth brass for stabs
  Bell,   // inharmonic partials, for a glockenspiel line
};

// One note of an instrument: held for heldSeconds, then its release; drums ignore the
// pitch (a tom uses it) and the held time. The result includes the whole release tail.
Mono renderNote(Instrument instrument, double frequencyHz, double heldSeconds, float velocity, uint64_t seed);

}  // namespace sfxgen
