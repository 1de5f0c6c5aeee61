#pragma once

#include <cstdint>

#include "synth/Envelope.h"
#include "synth/Oscillator.h"
#include "synth/Reverb.h"
#include "synth/Signal.h"

namespace sfxgen {

// The layers the sound effects are built from. Each returns a mono signal that starts at
// time 0; designs mix them with offsets and gains.

// A plain oscillator under a pitch curve and an amplitude curve.
Mono tone(double seconds, Waveform waveform, const Curve& pitchHz, const Curve& amplitude);

// A low sine whose pitch falls from startHz to endHz while it decays: the body of every
// impact, shot and explosion.
Mono thump(double seconds, double startHz, double endHz, double decaySeconds);

enum class NoiseColour { White, Pink, Brown };
enum class FilterMode { LowPass, HighPass, BandPass };

// Noise through a moving filter, under an amplitude curve.
Mono filteredNoise(uint64_t seed, double seconds, NoiseColour colour, FilterMode mode, const Curve& cutoffHz,
                   double q, const Curve& amplitude);

// A vocal tract: a buzzing source (saw, square and a subharmonic) with pitch wander,
// through three formant resonators, with breath noise and saturation. Low and rough it
// is a dinosaur; higher and with vibrato it is a person yelling.
struct VoiceSettings {
  uint64_t seed = 1;
  double seconds = 1.0;
  Curve pitchHz = 100.0;
  Curve amplitude = 1.0;
  Curve formant1 = 500.0;
  Curve formant2 = 1100.0;
  Curve formant3 = 2500.0;
  double formantQ = 5.0;
  double vibratoHz = 5.0;
  double vibratoDepth = 0.0;  // relative to the pitch
  double wander = 0.02;       // slow random pitch drift, relative
  double roughness = 0.3;     // subharmonic and amplitude flutter, 0..1
  double flutterHz = 30.0;
  double breath = 0.2;
  double drive = 2.0;
};
Mono voice(const VoiceSettings& settings);

// A gun report: a bright crack, a resonant body, a falling thump.
struct ShotSettings {
  double crack = 1.0;
  double crackHz = 2500.0;
  double body = 0.7;
  double bodyHz = 700.0;
  double bodyDecay = 0.03;
  double thump = 0.6;
  double thumpHz = 160.0;
  double thumpDecay = 0.04;
};
Mono shot(uint64_t seed, const ShotSettings& settings);

// Falling rubble: short bursts of band-passed noise at random pitches, scattered in time
// at grainsPerSecond (which may change over the sound) and scaled by amplitude.
Mono debris(uint64_t seed, double seconds, const Curve& grainsPerSecond, const Curve& amplitude, double lowHz,
            double highHz, double grainDecay);

// Struck metal: inharmonic partials (a free bar's ratios) decaying at different speeds.
Mono metallic(double seconds, double baseHz, double decaySeconds);

// Soft saturation at the signal's own peak: the peak stays where it is and quieter parts
// are lifted towards it (by up to `drive` times), so a hit sounds denser and louder at the
// same peak. A drive of 1 or less leaves the signal as it is.
Mono saturate(Mono signal, double drive);

// Dry plus reverberation, the signal lengthened by tailSeconds.
Mono reverberate(const Mono& dry, const Reverb::Settings& settings, double tailSeconds);

}  // namespace sfxgen
