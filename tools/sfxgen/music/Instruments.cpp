/*
 * Synthesises single notes of the band as mono sample buffers. The drum voices layer short tones
 * and filtered noise whose envelopes are fixed in seconds, while the pitched voices run
 * oscillators through a low-pass filter sample by sample, except the bell, which sums sine
 * partials. renderNote picks the voice and then scales its finished buffer by the velocity.
 * Oscillators and filters are created afresh for a note, so nothing carries over from one note to
 * the next, and the noise depends on the seed passed in.
 */
#include "music/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sounds/Layers.h"
#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/Oscillator.h"

namespace sfxgen {
namespace {

using Shape = Curve::Shape;

// Turns an interval into a frequency ratio: 1200 cents is an octave, so cents(1200) is 2 and
// cents(-6) is about 0.9965. Multiply a frequency by it, never add it.
double cents(double amount) { return std::exp2(amount / 1200.0); }

// The thud comes from the pitch dropping from 170 to 58 Hz within 40 ms. The 20 ms noise burst on
// top supplies the click of the beater.
Mono kick(uint64_t seed) {
  Mono out = tone(0.5, Waveform::Sine, Curve({{0.0, 170.0}, {0.04, 58.0}, {0.5, 45.0}}, Shape::Exponential),
                  Curve({{0.0, 0.0}, {0.002, 1.0}, {0.09, 0.7}, {0.5, 0.0}}));
  mixInto(out,
          filteredNoise(seed, 0.02, NoiseColour::White, FilterMode::HighPass, 3000.0, 0.7,
                        Curve({{0.0, 0.5}, {0.006, 0.1}, {0.02, 0.0}})),
          0);
  // Saturation runs on the mix rather than on the separate layers, so click and body are squeezed
  // together.
  for (float& sample : out) {
    sample = saturate(sample, 1.6f);
  }
  return out;
}

// The tone gives the drum's body and fades out by 0.1 s; the noise lasts 0.28 s, longer than the
// 0.2 s tone buffer, so this relies on mixInto extending the destination.
Mono snare(uint64_t seed) {
  Mono out = tone(0.2, Waveform::Triangle, Curve({{0.0, 250.0}, {0.05, 185.0}}, Shape::Exponential),
                  Curve({{0.0, 0.0}, {0.001, 0.7}, {0.1, 0.0}}));
  mixInto(out,
          filteredNoise(seed, 0.28, NoiseColour::White, FilterMode::HighPass, 1300.0, 0.7,
                        Curve({{0.0, 0.0}, {0.001, 0.9}, {0.06, 0.35}, {0.28, 0.0}})),
          0);
  // A different seed gives this band its own noise. With the same seed both layers would filter
  // one and the same signal.
  mixInto(out,
          filteredNoise(seed + 1, 0.12, NoiseColour::White, FilterMode::BandPass, 3500.0, 1.0,
                        Curve({{0.0, 0.6}, {0.1, 0.0}})),
          0);
  return out;
}

// The length also scales the envelope: the middle point sits at 40 % of it, 0.028 s for a 0.07 s
// hat and 0.14 s for a 0.35 s one. Keep seconds above 0.0025, or that point would fall before the
// 1 ms attack point.
Mono hat(uint64_t seed, double seconds) {
  Mono out = filteredNoise(seed, seconds, NoiseColour::White, FilterMode::HighPass, 7500.0, 0.9,
                           Curve({{0.0, 0.0}, {0.001, 0.6}, {seconds * 0.4, 0.12}, {seconds, 0.0}}));
  mixInto(out,
          filteredNoise(seed + 1, seconds, NoiseColour::White, FilterMode::BandPass, 10500.0, 2.0,
                        Curve({{0.0, 0.5}, {seconds, 0.0}})),
          0);
  return out;
}

Mono crash(uint64_t seed) {
  const double seconds = 2.0;
  Mono out = filteredNoise(seed, seconds, NoiseColour::White, FilterMode::HighPass, 3500.0, 0.7,
                           Curve({{0.0, 0.0}, {0.002, 0.8}, {0.3, 0.35}, {seconds, 0.0}}));
  // The partials only colour the noise with a faint ring, hence the gain of 0.05.
  mixInto(out, metallic(seconds, 523.0, 0.8), 0, 0.05f);
  return out;
}

// The pitch starts at 1.6 times the note and settles on it after 60 ms, so a 100 Hz tom begins at
// 160 Hz.
Mono tom(uint64_t seed, double frequencyHz) {
  Mono out = tone(0.45, Waveform::Sine, Curve({{0.0, frequencyHz * 1.6}, {0.06, frequencyHz}}, Shape::Exponential),
                  Curve({{0.0, 0.0}, {0.002, 1.0}, {0.15, 0.45}, {0.45, 0.0}}));
  mixInto(out,
          filteredNoise(seed, 0.06, NoiseColour::White, FilterMode::BandPass, 2000.0, 0.8,
                        Curve({{0.0, 0.4}, {0.06, 0.0}})),
          0);
  return out;
}

Mono bass(double frequencyHz, double held, float velocity) {
  const Adsr envelope{.attack = 0.004, .decay = 0.15, .sustain = 0.75, .release = 0.06};
  // The buffer is sized from the envelope, not from the held time, so the release fits inside it.
  Mono out(samplesFor(envelope.totalSeconds(held)));
  Oscillator saw(Waveform::Saw);
  Oscillator square(Waveform::Square);
  Oscillator sub(Waveform::Sine);
  StateVariableFilter filter(StateVariableFilter::Mode::LowPass);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    const float source = 0.7f * saw.next(frequencyHz) + 0.3f * square.next(frequencyHz * cents(-6.0));
    // Harder notes are brighter as well as louder: velocity widens the filter sweep here and
    // scales the level in renderNote. At velocity 0.9 the sweep adds up to 1530 Hz to the 260 Hz
    // floor.
    const double cutoff = 260.0 + 1700.0 * velocity * decay(t, 0.09);
    const float filtered = saturate(filter.process(source, cutoff, 1.6) * 1.3f, 2.0f);
    // The sub octave joins after the filter and the saturation, so the sweep doesn't change its
    // level.
    out[i] = (filtered + 0.55f * sub.next(frequencyHz * 0.5)) * static_cast<float>(envelope.at(t, held));
  }
  return out;
}

Mono lead(double frequencyHz, double held) {
  const Adsr envelope{.attack = 0.01, .decay = 0.2, .sustain = 0.75, .release = 0.18};
  Mono out(samplesFor(envelope.totalSeconds(held)));
  Oscillator sawA(Waveform::Saw, 0.0);
  Oscillator sawB(Waveform::Saw, 0.37);
  Oscillator square(Waveform::Square, 0.11, 0.4);
  Oscillator vibrato(Waveform::Sine);
  StateVariableFilter filter(StateVariableFilter::Mode::LowPass);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    // A singer's vibrato: it only sets in once the note has been held for a moment.
    const double depth = 0.006 * std::clamp((t - 0.22) / 0.25, 0.0, 1.0);
    // Depth reaches its full 0.6 % at 0.47 s, where a 440 Hz note swings between about 437.4 and
    // 442.6 Hz. The detuned saws and the square derive from this pitch, so they bend together.
    const double pitch = frequencyHz * (1.0 + depth * vibrato.next(5.5));
    const float source =
        0.45f * sawA.next(pitch * cents(7.0)) + 0.45f * sawB.next(pitch * cents(-7.0)) + 0.25f * square.next(pitch);
    const double cutoff = 1700.0 + 3200.0 * decay(t, 0.3);
    out[i] = filter.process(source, cutoff, 1.0) * static_cast<float>(envelope.at(t, held));
  }
  return out;
}

Mono pad(double frequencyHz, double held) {
  const Adsr envelope{.attack = 0.3, .decay = 0.5, .sustain = 0.8, .release = 0.6};
  Mono out(samplesFor(envelope.totalSeconds(held)));
  std::array<Oscillator, 4> saws = {Oscillator(Waveform::Saw, 0.0), Oscillator(Waveform::Saw, 0.31),
                                    Oscillator(Waveform::Saw, 0.62), Oscillator(Waveform::Saw, 0.83)};
  // Three voices spread around the pitch and one an octave below for body.
  const std::array<double, 4> detune = {cents(-11.0), 1.0, cents(10.0), 0.5};
  Oscillator sweep(Waveform::Sine, 0.25);
  StateVariableFilter filter(StateVariableFilter::Mode::LowPass);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    float source = 0.0f;
    for (std::size_t s = 0; s < saws.size(); ++s) {
      source += saws[s].next(frequencyHz * detune[s]);
    }
    // One sweep takes 2.5 s and moves the cutoff between 550 and 1250 Hz.
    const double cutoff = 900.0 + 350.0 * sweep.next(0.4);
    // Four saws are summed, so the 0.3 brings their combined peak back to about 1.2 before the
    // filter.
    out[i] = filter.process(source * 0.3f, cutoff, 0.8) * static_cast<float>(envelope.at(t, held));
  }
  return out;
}

Mono pluck(double frequencyHz, double held) {
  // Half a second after the key is let go is more than six times the 0.08 s damping time, so the
  // note has practically died away when the buffer ends.
  const double seconds = held + 0.5;
  Mono out(samplesFor(seconds));
  Oscillator saw(Waveform::Saw);
  Oscillator square(Waveform::Square, 0.2);
  StateVariableFilter filter(StateVariableFilter::Mode::LowPass);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    const float source = 0.6f * saw.next(frequencyHz) + 0.4f * square.next(frequencyHz * 2.0);
    const double cutoff = 700.0 + 4200.0 * decay(t, 0.07);
    // Let go early, the string is damped; otherwise it rings out.
    const double damping = t < held ? 1.0 : decay(t - held, 0.08);
    // A 2 ms ramp from zero, so the note doesn't start with a click.
    const double attack = std::min(1.0, t / 0.002);
    out[i] = filter.process(source, cutoff, 1.3) * static_cast<float>(attack * decay(t, 0.3) * damping);
  }
  return out;
}

Mono brass(double frequencyHz, double held) {
  const Adsr envelope{.attack = 0.03, .decay = 0.2, .sustain = 0.8, .release = 0.12};
  Mono out(samplesFor(envelope.totalSeconds(held)));
  Oscillator sawA(Waveform::Saw, 0.0);
  Oscillator sawB(Waveform::Saw, 0.5);
  StateVariableFilter filter(StateVariableFilter::Mode::LowPass);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    const float source = 0.5f * sawA.next(frequencyHz * cents(5.0)) + 0.5f * sawB.next(frequencyHz * cents(-5.0));
    // The swell drives the brightness, not the level: it rises over 60 ms, then sinks towards 0.6,
    // which leaves the cutoff near 500 + 2600 * 0.6 = 2060 Hz.
    const double swell = std::min(1.0, t / 0.06) * (0.6 + 0.4 * decay(t, 0.3));
    const float filtered = filter.process(source, 500.0 + 2600.0 * swell, 0.9);
    // The envelope comes after the saturation, so a fading note gets quieter without losing its
    // drive.
    out[i] = saturate(filtered * 1.2f, 1.5f) * static_cast<float>(envelope.at(t, held));
  }
  return out;
}

Mono bell(double frequencyHz) {
  constexpr std::array<double, 4> kRatios = {1.0, 2.0, 3.01, 4.23};
  constexpr std::array<double, 4> kLevels = {1.0, 0.45, 0.25, 0.12};
  constexpr std::array<double, 4> kDecays = {1.1, 0.6, 0.3, 0.18};
  const double seconds = 2.5;
  Mono out(samplesFor(seconds), 0.0f);
  // Each partial has its own level and fade, and the higher ones die sooner. The third, for
  // example, peaks at 0.25, is down to 0.0925 after 0.3 s and reaches zero at 1.2 s.
  for (std::size_t p = 0; p < kRatios.size(); ++p) {
    mixInto(out,
            tone(seconds, Waveform::Sine, frequencyHz * kRatios[p],
                 Curve({{0.0, 0.0}, {0.003, kLevels[p]}, {kDecays[p], kLevels[p] * 0.37}, {kDecays[p] * 4.0, 0.0}})),
            0);
  }
  return out;
}

}  // namespace

Mono renderNote(Instrument instrument, double frequencyHz, double heldSeconds, float velocity, uint64_t seed) {
  // Stays empty, and so silent, if the value matches none of the cases. There is no default, which
  // lets compilers warn when a new instrument isn't handled.
  Mono out;
  switch (instrument) {
    case Instrument::Kick:
      out = kick(seed);
      break;
    case Instrument::Snare:
      out = snare(seed);
      break;
    case Instrument::ClosedHat:
      // Both hats are one voice; the length alone sets them apart.
      out = hat(seed, 0.07);
      break;
    case Instrument::OpenHat:
      out = hat(seed, 0.35);
      break;
    case Instrument::Crash:
      out = crash(seed);
      break;
    case Instrument::Tom:
      out = tom(seed, frequencyHz);
      break;
    case Instrument::Bass:
      out = bass(frequencyHz, heldSeconds, velocity);
      break;
    case Instrument::Lead:
      out = lead(frequencyHz, heldSeconds);
      break;
    case Instrument::Pad:
      out = pad(frequencyHz, heldSeconds);
      break;
    case Instrument::Pluck:
      out = pluck(frequencyHz, heldSeconds);
      break;
    case Instrument::Brass:
      out = brass(frequencyHz, heldSeconds);
      break;
    case Instrument::Bell:
      out = bell(frequencyHz);
      break;
  }
  // Voices are written at full level and scaled here, so a new one shouldn't apply the velocity to
  // its own output level.
  applyGain(out, velocity);
  return out;
}

}  // namespace sfxgen
