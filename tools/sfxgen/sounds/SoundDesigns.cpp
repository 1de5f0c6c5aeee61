#include "sounds/SoundDesigns.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "sounds/Layers.h"
#include "synth/Filter.h"
#include "synth/Loudness.h"
#include "synth/Random.h"

namespace sfxgen {
namespace {

using Shape = Curve::Shape;

// The three spaces run from small to large: roomSize and wet rise while damping falls. The dry
// gain stays at 1.0, so switching spaces leaves the direct sound's level alone.
const Reverb::Settings kSmallRoom{.roomSize = 0.45, .damping = 0.5, .wet = 0.25, .dry = 1.0};
const Reverb::Settings kStreet{.roomSize = 0.7, .damping = 0.45, .wet = 0.35, .dry = 1.0};
const Reverb::Settings kCanyon{.roomSize = 0.88, .damping = 0.35, .wet = 0.45, .dry = 1.0};

// ---- Interface ----

Mono renderClick(uint64_t seed) {
  // The exponential sweep falls by equal ratios: halfway, at 7.5 ms, it is at sqrt(2300 * 1400),
  // about 1794 Hz.
  Mono out = tone(0.06, Waveform::Sine, Curve({{0.0, 2300.0}, {0.015, 1400.0}}, Shape::Exponential),
                  Curve({{0.0, 0.0}, {0.001, 1.0}, {0.012, 0.25}, {0.05, 0.0}}));
  // The noise starts at 0.8 with no ramp, which gives the click a sharp front while the sine is
  // still rising.
  mixInto(out,
          filteredNoise(seed, 0.02, NoiseColour::White, FilterMode::HighPass, 3500.0, 0.7,
                        Curve({{0.0, 0.8}, {0.004, 0.2}, {0.015, 0.0}})),
          0);
  mixInto(out, tone(0.05, Waveform::Triangle, 520.0, Curve({{0.0, 0.0}, {0.002, 0.5}, {0.04, 0.0}})), 0);
  return out;
}

// ---- The dinosaur ----

// A big throat: low pitch, wide formants, heavy roughness and a sub-octave layer for weight.
Mono dinosaurVoice(uint64_t seed, double seconds, const Curve& pitch, const Curve& amplitude, const Curve& opening,
                   double roughness) {
  VoiceSettings settings;
  settings.seed = seed;
  settings.seconds = seconds;
  settings.pitchHz = pitch;
  settings.amplitude = amplitude;
  // "opening" runs from 0 (closed jaw, "oo") to 1 (wide open, "aa"); the two lower
  // formants follow it.
  settings.formant1 = opening.mapped(seconds, [](double open) { return 270.0 + 400.0 * open; });
  // A half-open jaw (0.5) puts the formants at 470 and 950 Hz. mapped samples the opening at 33
  // points and joins them linearly, so in a 2.3 s sound, jaw detail shorter than about 72 ms is
  // lost.
  settings.formant2 = opening.mapped(seconds, [](double open) { return 700.0 + 500.0 * open; });
  settings.formantQ = 3.5;
  settings.roughness = roughness;
  settings.flutterHz = 27.0;
  settings.wander = 0.04;
  settings.breath = 0.35;
  settings.drive = 3.0;
  settings.formant3 = 2100.0;
  Mono out = voice(settings);

  // A second, slightly detuned throat thickens the roar into a chorus of one animal.
  VoiceSettings second = settings;
  // The copy was taken after the settings were complete, so only the fields changed here differ. A
  // pitch 3 percent higher turns 100 Hz into 103 Hz, close enough to beat against the first voice.
  second.seed = seed + 11;
  second.pitchHz = pitch.mapped(seconds, [](double hz) { return hz * 1.03; });
  second.formant3 = 2600.0;
  mixInto(out, voice(second), 0, 0.6f);

  // The chest: a sub-octave sine under the same envelope.
  Mono chest(samplesFor(seconds));
  // The chest reads the pitch and amplitude curves directly, without the voice's wander or
  // roughness, so it stays steady underneath: a 140 Hz pitch gives 70 Hz here.
  Oscillator sine(Waveform::Sine);
  for (std::size_t i = 0; i < chest.size(); ++i) {
    const double t = secondsOf(i);
    chest[i] = sine.next(pitch.at(t) * 0.5) * static_cast<float>(amplitude.at(t));
  }
  mixInto(out, chest, 0, 0.35f);
  return out;
}

Mono renderDinoIdle1(uint64_t seed) {
  // A low grumble with a snort at its end.
  const double seconds = 1.3;
  Mono out = dinosaurVoice(seed, seconds, Curve({{0.0, 85.0}, {0.4, 105.0}, {1.0, 78.0}, {1.3, 70.0}}),
                           Curve({{0.0, 0.0}, {0.12, 0.8}, {0.7, 1.0}, {1.1, 0.5}, {1.3, 0.0}}),
                           Curve({{0.0, 0.2}, {0.5, 0.6}, {1.3, 0.1}}), 0.55);
  // The snort starts at 0.95 s and lasts 0.35 s, ending with the voice at 1.3 s. If the voice
  // length changes, this offset has to follow.
  mixInto(out,
          filteredNoise(seed + 5, 0.35, NoiseColour::Pink, FilterMode::BandPass,
                        Curve({{0.0, 900.0}, {0.3, 500.0}}, Shape::Exponential), 1.2,
                        Curve({{0.0, 0.0}, {0.03, 1.2}, {0.3, 0.0}})),
          samplesFor(0.95));
  return reverberate(out, kStreet, 0.8);
}

Mono renderDinoIdle2(uint64_t seed) {
  // A rising rumble that opens into a short call.
  const double seconds = 1.5;
  const Mono out = dinosaurVoice(seed, seconds, Curve({{0.0, 65.0}, {0.6, 95.0}, {0.9, 125.0}, {1.5, 90.0}}),
                                 Curve({{0.0, 0.0}, {0.3, 0.5}, {0.9, 1.0}, {1.25, 0.7}, {1.5, 0.0}}),
                                 Curve({{0.0, 0.0}, {0.8, 0.4}, {1.0, 0.9}, {1.5, 0.3}}), 0.45);
  return reverberate(out, kStreet, 0.9);
}

Mono renderDinoIdle3(uint64_t seed) {
  // Two chuffs, the breath of a big animal at rest.
  const double seconds = 1.1;
  // One continuous voice makes both chuffs: the amplitude sits at 0.05 from 0.45 to 0.55 s, then
  // climbs back to 1.0 at 0.65 s.
  Mono out = dinosaurVoice(seed, seconds, Curve({{0.0, 75.0}, {0.35, 90.0}, {0.55, 70.0}, {1.1, 85.0}}),
                           Curve({{0.0, 0.0}, {0.08, 1.0}, {0.35, 0.6}, {0.45, 0.05}, {0.55, 0.05}, {0.65, 1.0},
                                  {0.95, 0.5}, {1.1, 0.0}}),
                           Curve({{0.0, 0.5}, {0.4, 0.2}, {0.6, 0.6}, {1.1, 0.2}}), 0.7);
  return reverberate(out, kStreet, 0.7);
}

Mono renderDinoRoar(uint64_t seed) {
  const double seconds = 2.3;
  Mono out = dinosaurVoice(seed, seconds,
                           Curve({{0.0, 80.0}, {0.25, 140.0}, {0.8, 150.0}, {1.6, 120.0}, {2.3, 70.0}}),
                           Curve({{0.0, 0.0}, {0.15, 1.0}, {1.4, 0.95}, {2.0, 0.45}, {2.3, 0.0}}),
                           Curve({{0.0, 0.2}, {0.3, 1.0}, {1.5, 0.9}, {2.3, 0.3}}), 0.6);
  // A hiss of air over the top makes it wide and wet.
  mixInto(out,
          filteredNoise(seed + 3, seconds, NoiseColour::White, FilterMode::BandPass,
                        Curve({{0.0, 1500.0}, {0.3, 3000.0}, {2.3, 1800.0}}), 0.8,
                        Curve({{0.0, 0.0}, {0.2, 0.25}, {1.6, 0.2}, {2.3, 0.0}})),
          0);
  return reverberate(out, kCanyon, 1.5);
}

// The snap of the jaws: a hard click, a crunch of whatever was bitten and a short growl.
// How far a bite's quieter body is lifted towards its snap, and how long its room rings.
constexpr double kBiteDrive = 2.5;
constexpr double kBiteRoomSeconds = 0.25;

Mono bite(uint64_t seed, double weight, double growlSeconds, double growlPitch) {
  Mono out = filteredNoise(seed, 0.05, NoiseColour::White, FilterMode::BandPass, 1800.0, 1.5,
                           Curve({{0.0, 2.5}, {0.004, 1.0}, {0.03, 0.0}}));
  mixInto(out, thump(0.4, 110.0 - 30.0 * weight, 45.0, 0.05 + 0.06 * weight), 0, static_cast<float>(0.7 + 0.3 * weight));
  mixInto(out,
          debris(seed + 1, 0.12 + 0.15 * weight, Curve({{0.0, 500.0}, {0.25, 120.0}}), 0.6, 600.0, 4000.0, 0.008),
          samplesFor(0.01));
  const Mono growl = dinosaurVoice(seed + 2, growlSeconds, Curve({{0.0, growlPitch * 1.2}, {growlSeconds, growlPitch}}),
                                   Curve({{0.0, 0.0}, {0.05, 0.8}, {growlSeconds * 0.6, 0.6}, {growlSeconds, 0.0}}),
                                   Curve({{0.0, 0.8}, {growlSeconds, 0.3}}), 0.7);
  mixInto(out, growl, samplesFor(0.02), 0.55f);
  // Saturated before the room: the crunch and growl carry the bite's weight over the music,
  // not only its first few milliseconds.
  return reverberate(saturate(std::move(out), kBiteDrive), kSmallRoom, kBiteRoomSeconds);
}

Mono renderDinoAttack1(uint64_t seed) { return bite(seed, 0.0, 0.35, 120.0); }
Mono renderDinoAttack2(uint64_t seed) { return bite(seed, 0.8, 0.5, 95.0); }

Mono renderDinoAttack3(uint64_t seed) {
  // The heaviest: a second crunch right after the first, concrete giving way.
  Mono out = bite(seed, 1.0, 0.45, 105.0);
  // bite has already added its reverberation, so this crunch and the thump below go on top dry.
  // They share the 90 ms offset to be heard as one impact.
  mixInto(out, debris(seed + 7, 0.3, Curve({{0.0, 300.0}, {0.3, 40.0}}), 0.5, 300.0, 2500.0, 0.015), samplesFor(0.09));
  mixInto(out, thump(0.3, 80.0, 40.0, 0.06), samplesFor(0.09), 0.6f);
  return out;
}

Mono renderDinoHitGround(uint64_t seed) {
  Mono out = thump(1.0, 75.0, 28.0, 0.22);
  mixInto(out,
          filteredNoise(seed, 0.5, NoiseColour::Brown, FilterMode::LowPass,
                        Curve({{0.0, 1200.0}, {0.4, 150.0}}, Shape::Exponential), 0.7,
                        Curve({{0.0, 0.0}, {0.003, 1.5}, {0.08, 0.6}, {0.5, 0.0}})),
          0);
  mixInto(out, debris(seed + 1, 0.5, Curve({{0.0, 250.0}, {0.5, 20.0}}), 0.35, 400.0, 3000.0, 0.012),
          samplesFor(0.03));
  return reverberate(out, kStreet, 0.6);
}

// ---- Explosions and destruction ----

Mono blast(uint64_t seed, double seconds, double size) {
  // size changes only the decay of the low body: 0.8 gives 0.24 s, 1.1 gives 0.33 s. seconds must
  // be at least 1/3, or the amplitude point at seconds * 0.6 would come before the one at 0.2.
  Mono out = thump(seconds, 90.0, 26.0, 0.3 * size);
  mixInto(out,
          filteredNoise(seed, seconds, NoiseColour::Brown, FilterMode::LowPass,
                        Curve({{0.0, 5000.0}, {0.15, 1500.0}, {seconds, 120.0}}, Shape::Exponential), 0.8,
                        Curve({{0.0, 0.0}, {0.004, 1.6}, {0.2, 0.9}, {seconds * 0.6, 0.25}, {seconds, 0.0}})),
          0);
  mixInto(out,
          filteredNoise(seed + 1, 0.08, NoiseColour::White, FilterMode::HighPass, 1200.0, 0.7,
                        Curve({{0.0, 1.0}, {0.01, 0.4}, {0.08, 0.0}})),
          0);
  // Crackle of burning debris through the tail.
  mixInto(out, debris(seed + 2, seconds, Curve({{0.0, 120.0}, {seconds, 5.0}}), 0.4, 800.0, 5000.0, 0.006),
          samplesFor(0.05));
  // The noise curve alone reaches 1.6, so the summed layers are driven together to round off the
  // peaks. The callers add reverberation afterwards, so the tail is made from the already
  // saturated sound.
  for (float& sample : out) {
    sample = saturate(sample, 1.5f);
  }
  return out;
}

Mono renderExplosion1(uint64_t seed) { return reverberate(blast(seed, 1.8, 1.0), kCanyon, 1.2); }

Mono renderExplosion2(uint64_t seed) {
  // A double blast: the fuel tank goes up a moment after the hull.
  Mono out = blast(seed, 1.6, 0.8);
  // Each blast is saturated on its own before this sum. The offset of 10 keeps clear of seed to
  // seed + 2, which the first blast uses.
  mixInto(out, blast(seed + 10, 1.9, 1.1), samplesFor(0.14), 0.9f);
  mixInto(out, metallic(0.8, 310.0, 0.4), samplesFor(0.2), 0.15f);
  return reverberate(out, kCanyon, 1.2);
}

Mono renderBuildingFalldown(uint64_t seed) {
  const double seconds = 3.2;
  // The deep groan of the whole structure settling.
  Mono out = filteredNoise(seed, seconds, NoiseColour::Brown, FilterMode::LowPass, 350.0, 0.9,
                           Curve({{0.0, 0.0}, {0.3, 1.3}, {2.0, 1.1}, {seconds, 0.0}}));
  Mono rumble(samplesFor(seconds));
  Oscillator low(Waveform::Triangle);
  Noise wobble(seed + 1);
  OnePole wobbleSmoother(3.0);
  for (std::size_t i = 0; i < rumble.size(); ++i) {
    const double t = secondsOf(i);
    // Smoothing turns the noise into a slow drift but also shrinks it, hence the factor 2. A
    // filtered value of 0.05 raises the pitch by 10 percent, from 42 to 46.2 Hz.
    const double pitch = 42.0 * (1.0 + 2.0 * wobbleSmoother.lowPass(wobble.white()));
    // A 0.4 s rise multiplied by a straight fall over the whole length. The product peaks at 0.4 s
    // with 1 - 0.4 / 3.2 = 0.875, and max stops it going negative past the end.
    const double envelope = std::min(1.0, t / 0.4) * std::max(0.0, 1.0 - t / seconds);
    rumble[i] = low.next(pitch) * static_cast<float>(envelope);
  }
  mixInto(out, rumble, 0, 0.7f);
  // Rubble pouring down: dense at first, thinning out.
  mixInto(out,
          debris(seed + 2, seconds, Curve({{0.0, 60.0}, {0.4, 260.0}, {1.8, 160.0}, {seconds, 10.0}}),
                 Curve({{0.0, 0.5}, {1.0, 0.6}, {seconds, 0.2}}), 250.0, 3500.0, 0.02),
          0);
  // Big chunks landing.
  Random random(seed + 3);
  // The chunks and the glass panes draw from one generator, so changing the number of chunks also
  // changes the panes. A draw of 0.5 lands a chunk at 0.1 + 0.5 * 2.2 = 1.2 s.
  for (int chunk = 0; chunk < 7; ++chunk) {
    const double at = 0.1 + random.uniform() * 2.2;
    mixInto(out, thump(0.6, random.range(70.0f, 110.0f), 35.0, 0.12), samplesFor(at), random.range(0.4f, 0.8f));
  }
  // Glass giving way.
  for (int pane = 0; pane < 5; ++pane) {
    const double at = 0.2 + random.uniform() * 1.5;
    mixInto(out, metallic(0.4, random.range(2600.0f, 4200.0f), 0.12), samplesFor(at), random.range(0.05f, 0.1f));
  }
  return reverberate(out, kCanyon, 1.2);
}

// ---- Guns ----

Mono renderPoliceShoot(uint64_t seed) {
  // A pistol: bright and short.
  ShotSettings pistol;
  // Fields left unset keep their ShotSettings defaults, here crack 1.0, body 0.7 and thumpDecay
  // 0.04, so editing a default alters the guns that rely on it.
  pistol.crackHz = 2800.0;
  pistol.bodyHz = 850.0;
  pistol.bodyDecay = 0.02;
  pistol.thump = 0.45;
  pistol.thumpHz = 190.0;
  return reverberate(shot(seed, pistol), kStreet, 0.5);
}

Mono renderSoliderShoot(uint64_t seed) {
  // A rifle: harder crack, more body.
  ShotSettings rifle;
  rifle.crack = 1.2;
  rifle.crackHz = 2200.0;
  rifle.bodyHz = 520.0;
  rifle.bodyDecay = 0.035;
  rifle.thump = 0.7;
  rifle.thumpHz = 140.0;
  rifle.thumpDecay = 0.05;
  return reverberate(shot(seed, rifle), kStreet, 0.6);
}

Mono renderTankShoot(uint64_t seed) {
  Mono out = thump(1.2, 85.0, 24.0, 0.25);
  mixInto(out,
          filteredNoise(seed, 1.0, NoiseColour::Brown, FilterMode::LowPass,
                        Curve({{0.0, 3500.0}, {1.0, 180.0}}, Shape::Exponential), 0.8,
                        Curve({{0.0, 0.0}, {0.003, 1.8}, {0.12, 0.7}, {1.0, 0.0}})),
          0);
  ShotSettings muzzle;
  muzzle.crack = 1.0;
  muzzle.crackHz = 1500.0;
  muzzle.bodyHz = 300.0;
  muzzle.bodyDecay = 0.06;
  mixInto(out, shot(seed + 1, muzzle), 0, 0.8f);
  // The breech clanks as the gun recoils.
  mixInto(out, metallic(0.5, 420.0, 0.15), samplesFor(0.06), 0.2f);
  // Driving the sum rather than each layer lets the loud thump squash the crack and clank with it,
  // which binds them into one report.
  for (float& sample : out) {
    sample = saturate(sample, 1.6f);
  }
  return reverberate(out, kCanyon, 1.0);
}

// A burst of rounds with small variations, so no two shots of it sound alike.
Mono burst(uint64_t seed, int rounds, double interval, const ShotSettings& base) {
  // Adding or reordering draws shifts the values later rounds get. The shots take seeds from seed
  // + 10 up, leaving the ones between for a caller's own layers.
  Random random(seed);
  // Starts empty and relies on mixInto to lengthen it as rounds are added.
  Mono out;
  for (int round = 0; round < rounds; ++round) {
    // A fresh copy of base for each round keeps the random factors from piling up from shot to
    // shot.
    ShotSettings settings = base;
    settings.crackHz *= random.range(0.85f, 1.15f);
    settings.bodyHz *= random.range(0.9f, 1.1f);
    settings.thumpHz *= random.range(0.93f, 1.07f);
    const double jitter = random.range(-0.004f, 0.004f);
    // Rounds fall within 4 ms of their multiple of interval: at 0.09 s, round 3 lands between
    // 0.266 and 0.274 s. Round 0 can draw a negative jitter, and max holds it at the start of the
    // signal.
    mixInto(out, shot(seed + 10 + static_cast<uint64_t>(round), settings),
            samplesFor(std::max(0.0, round * interval + jitter)), random.range(0.8f, 1.0f));
  }
  return out;
}

Mono renderMachineShoot1(uint64_t seed) {
  ShotSettings round;
  round.crackHz = 2400.0;
  round.bodyHz = 600.0;
  round.bodyDecay = 0.025;
  round.thumpHz = 150.0;
  return reverberate(burst(seed, 6, 0.09, round), kStreet, 0.6);
}

Mono renderMachineShoot2(uint64_t seed) {
  ShotSettings round;
  round.crackHz = 3000.0;
  round.bodyHz = 750.0;
  round.bodyDecay = 0.018;
  round.thump = 0.5;
  round.thumpHz = 170.0;
  return reverberate(burst(seed, 10, 0.07, round), kStreet, 0.6);
}

Mono renderHelicopterGun(uint64_t seed) {
  // A chain gun: fast, bright, with the rattle of the feed.
  ShotSettings round;
  round.crack = 0.9;
  round.crackHz = 3200.0;
  round.bodyHz = 900.0;
  round.bodyDecay = 0.015;
  round.thump = 0.4;
  round.thumpHz = 200.0;
  Mono out = burst(seed, 9, 0.05, round);
  // The last round fires near 8 * 0.05 = 0.4 s, so 0.45 s of debris carries the rattle across the
  // burst.
  mixInto(out, debris(seed + 1, 0.45, 150.0, 0.15, 3000.0, 7000.0, 0.003), 0);
  return reverberate(out, kStreet, 0.6);
}

Mono renderHelicopterHovering(uint64_t seed) {
  const double seconds = 1.2;
  // The blades: a soft low chop eleven times a second.
  constexpr double kBladeRate = 11.0;
  Mono out(samplesFor(seconds), 0.0f);
  // 1.2 * 11 = 13.2 is cut to 13 chops. The last starts at 12 / 11 = 1.09 s and lasts 0.09 s,
  // ending just inside the 1.2 s; a fourteenth would run past it.
  const int blades = static_cast<int>(seconds * kBladeRate);
  for (int blade = 0; blade < blades; ++blade) {
    const std::size_t at = samplesFor(blade / kBladeRate);
    mixInto(out,
            filteredNoise(seed + static_cast<uint64_t>(blade), 0.09, NoiseColour::Pink, FilterMode::LowPass, 700.0, 1.2,
                          Curve({{0.0, 0.0}, {0.01, 1.4}, {0.09, 0.0}})),
            at);
    mixInto(out, thump(0.09, 70.0, 55.0, 0.03), at, 0.6f);
  }
  // The turbine's whine and the engine's hiss underneath.
  mixInto(out, tone(seconds, Waveform::Sine, 1850.0, 0.04), 0);
  // Against the 1850 Hz tone this one beats 23 times a second, which makes the whine shimmer.
  mixInto(out, tone(seconds, Waveform::Sine, 1873.0, 0.03), 0);
  mixInto(out, filteredNoise(seed + 99, seconds, NoiseColour::Pink, FilterMode::LowPass, 1500.0, 0.7, 0.25), 0);
  // Pins the length whatever the layers added. It must come before the fades, or it could cut off
  // the fade-out.
  out.resize(samplesFor(seconds));
  fadeEdges(out, 0.05, 0.08);
  return out;
}

// ---- People ----

Mono yell(uint64_t seed, double seconds, const Curve& pitch, const Curve& formant1, const Curve& formant2,
          double formant3) {
  VoiceSettings settings;
  settings.seed = seed;
  settings.seconds = seconds;
  settings.pitchHz = pitch;
  // The attack is a fixed 0.06 s while the later points scale with seconds, so a yell needs at
  // least about 0.086 s to keep them in order.
  settings.amplitude = Curve({{0.0, 0.0}, {0.06, 1.0}, {seconds * 0.7, 0.85}, {seconds, 0.0}});
  settings.formant1 = formant1;
  settings.formant2 = formant2;
  settings.formant3 = formant3;
  settings.formantQ = 7.0;
  settings.vibratoHz = 6.5;
  settings.vibratoDepth = 0.025;
  settings.wander = 0.015;
  settings.roughness = 0.15;
  settings.flutterHz = 45.0;
  settings.breath = 0.12;
  settings.drive = 2.5;
  return reverberate(voice(settings), kStreet, 0.5);
}

Mono renderManYell1(uint64_t seed) {
  // "Aaargh", breaking upwards then falling away.
  return yell(seed, 0.95, Curve({{0.0, 170.0}, {0.12, 270.0}, {0.5, 240.0}, {0.95, 140.0}}, Shape::Exponential),
              Curve({{0.0, 650.0}, {0.2, 780.0}, {0.95, 600.0}}), Curve({{0.0, 1100.0}, {0.95, 1000.0}}), 2500.0);
}

// The vowel opens as the two lower formants close in: 1850 Hz apart at the start (450 and 2300),
// 650 Hz apart at 0.35 s (850 and 1500).
Mono renderWomanYell(uint64_t seed) {
  // "Eeeaah": a high scream that opens up.
  return yell(seed, 1.0, Curve({{0.0, 380.0}, {0.1, 640.0}, {0.6, 580.0}, {1.0, 420.0}}, Shape::Exponential),
              Curve({{0.0, 450.0}, {0.35, 850.0}, {1.0, 800.0}}), Curve({{0.0, 2300.0}, {0.35, 1500.0}, {1.0, 1400.0}}),
              3000.0);
}

// In the order the game preloads them.
constexpr std::array<SoundDesign, 21> kDesigns = {{
    {"click", renderClick},
    {"dino_idle_1", renderDinoIdle1},
    {"dino_idle_2", renderDinoIdle2},
    {"dino_idle_3", renderDinoIdle3},
    {"dino_attack_1", renderDinoAttack1},
    {"dino_attack_2", renderDinoAttack2},
    {"dino_attack_3", renderDinoAttack3},
    {"explosion_1", renderExplosion1},
    {"explosion_2", renderExplosion2},
    {"helicopter_gun", renderHelicopterGun},
    {"helicopter_hovering", renderHelicopterHovering},
    {"machine_shoot_1", renderMachineShoot1},
    {"machine_shoot_2", renderMachineShoot2},
    {"man_yell_1", renderManYell1},
    {"woman_yell", renderWomanYell},
    {"police_shoot", renderPoliceShoot},
    {"solider_shoot", renderSoliderShoot},
    {"tank_shoot", renderTankShoot},
    {"building_falldown", renderBuildingFalldown},
    {"dino_hitground", renderDinoHitGround},
    {"dino_roar", renderDinoRoar},
}};

// Cuts the tail where it has faded below this level relative to the peak.
constexpr double kTrimBelowDb = -60.0;

// Scans back from the end and stops at the first sample that reaches the threshold, so quiet
// passages in the middle stay. A peak of 0.5 gives a threshold of 0.0005. For an all-zero signal
// the threshold is 0 and the strict comparison drops nothing.
void trimSilentTail(Mono& signal) {
  double peak = 0.0;
  for (float sample : signal) {
    peak = std::max(peak, static_cast<double>(std::fabs(sample)));
  }
  const double threshold = peak * dbToGain(kTrimBelowDb);
  std::size_t end = signal.size();
  while (end > 0 && std::fabs(signal[end - 1]) < threshold) {
    --end;
  }
  signal.resize(end);
}

}  // namespace

std::span<const SoundDesign> soundDesigns() { return kDesigns; }

// The match is exact. The pointer leads into the constant table, so it stays valid for the whole
// program and the caller must not free it.
const SoundDesign* findSoundDesign(std::string_view name) {
  for (const SoundDesign& design : kDesigns) {
    if (design.name == name) {
      return &design;
    }
  }
  return nullptr;
}

Mono renderEffect(const SoundDesign& design, uint64_t seed) {
  Mono signal = design.render(seed);
  // DC goes first, since an offset could hold the tail above the trimming threshold and would skew
  // the peak measured later.
  OnePole dcBlocker(20.0);
  for (float& sample : signal) {
    sample = dcBlocker.highPass(sample);
  }
  // Trimming before the fades puts the fade-out on the end that is kept, not on a tail about to be
  // cut.
  trimSilentTail(signal);
  // Faded first, so that the fades cannot pull a short sound's peak below the level.
  fadeEdges(signal, 0.001, 0.015);
  normalisePeak(signal, kEffectPeakDbfs);
  return signal;
}

// Renaming an effect can change its sound, because the seed comes from the name. The std::string
// copy supplies the terminating null that a string_view does not promise.
Mono renderEffect(const SoundDesign& design) {
  return renderEffect(design, seedFromName(std::string(design.name).c_str()));
}

}  // namespace sfxgen
