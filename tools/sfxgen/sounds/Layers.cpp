/*
 * Renders raw mono layers one sample at a time: a generator is stepped, its pitch or cutoff is
 * read from a curve at the current time in seconds, and the result is scaled by an envelope. Tone,
 * thump, filtered noise and voice generate their signal directly, while the gunshot, rubble and
 * metal are mixed from noise and thump layers. Oscillators, filters and random sources are local
 * to a call, so nothing carries over between sounds. Randomness comes only from the seed passed
 * in, and layers that need independent noise use different offsets from it.
 */
#include "sounds/Layers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "synth/Filter.h"
#include "synth/Random.h"

namespace sfxgen {
namespace {

// A smooth random value in [-1, 1]: a new target every 1 / rateHz seconds, reached along a
// cosine, so pitch drift has no corners.
class Wander {
 public:
  // The member order matters: random must be declared before target, whose first value is drawn
  // from it.
  Wander(uint64_t seed, double rateHz) : random(seed), step(rateHz / kSampleRate), target(random.bipolar()) {}

  double next() {
    position += step;
    if (position >= 1.0) {
      // Keeps the overshoot instead of resetting to 0, so the rate does not drift. One subtraction
      // is enough while rateHz stays below the sample rate.
      position -= 1.0;
      from = target;
      target = random.bipolar();
    }
    // Runs 0, 0.5, 1 as position goes 0, 0.5, 1, and is flat at both ends, so successive glides
    // join without a kink.
    const double blend = 0.5 - 0.5 * std::cos(kPi * position);
    return from + (target - from) * blend;
  }

 private:
  Random random;
  double step;
  double position = 0.0;
  double from = 0.0;
  double target;
};

StateVariableFilter::Mode toFilterMode(FilterMode mode) {
  switch (mode) {
    case FilterMode::LowPass:
      return StateVariableFilter::Mode::LowPass;
    case FilterMode::HighPass:
      return StateVariableFilter::Mode::HighPass;
    case FilterMode::BandPass:
      return StateVariableFilter::Mode::BandPass;
  }
  return StateVariableFilter::Mode::LowPass;
}

}  // namespace

Mono tone(double seconds, Waveform waveform, const Curve& pitchHz, const Curve& amplitude) {
  Mono out(samplesFor(seconds));
  Oscillator oscillator(waveform);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    out[i] = oscillator.next(pitchHz.at(t)) * static_cast<float>(amplitude.at(t));
  }
  return out;
}

Mono thump(double seconds, double startHz, double endHz, double decaySeconds) {
  // The fall takes two decay times: a decay of 0.04 s reaches endHz at 80 ms.
  const Curve pitch({{0.0, startHz}, {decaySeconds * 2.0, endHz}}, Curve::Shape::Exponential);
  Mono out(samplesFor(seconds));
  Oscillator oscillator(Waveform::Sine);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    // A 2 ms attack keeps the onset from clicking.
    const double attack = std::min(1.0, t / 0.002);
    out[i] = oscillator.next(pitch.at(t)) * static_cast<float>(attack * decay(t, decaySeconds));
  }
  return out;
}

Mono filteredNoise(uint64_t seed, double seconds, NoiseColour colour, FilterMode mode, const Curve& cutoffHz,
                   double q, const Curve& amplitude) {
  Mono out(samplesFor(seconds));
  Noise noise(seed);
  StateVariableFilter filter(toFilterMode(mode));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    float source = 0.0f;
    switch (colour) {
      case NoiseColour::White:
        source = noise.white();
        break;
      case NoiseColour::Pink:
        source = noise.pink();
        break;
      case NoiseColour::Brown:
        source = noise.brown();
        break;
    }
    // The envelope comes after the filter, so it also shapes the filter's ringing and a curve
    // ending at 0 really ends in silence.
    out[i] = filter.process(source, cutoffHz.at(t), q) * static_cast<float>(amplitude.at(t));
  }
  return out;
}

// Uses the seeds seed to seed + 2, so voices that are mixed together need seeds at least 3 apart
// to share no random stream.
Mono voice(const VoiceSettings& settings) {
  Mono out(samplesFor(settings.seconds));
  Oscillator saw(Waveform::Saw);
  Oscillator square(Waveform::Square, 0.25, 0.3);
  Oscillator sub(Waveform::Saw, 0.5);
  Oscillator vibrato(Waveform::Sine);
  Oscillator flutter(Waveform::Sine);
  Wander pitchWander(settings.seed, 7.0);
  Wander flutterWander(settings.seed + 1, 13.0);
  Noise breath(settings.seed + 2);
  std::array<StateVariableFilter, 3> formants = {StateVariableFilter(StateVariableFilter::Mode::BandPass),
                                                 StateVariableFilter(StateVariableFilter::Mode::BandPass),
                                                 StateVariableFilter(StateVariableFilter::Mode::BandPass)};
  // Hides the function tone() within this body.
  StateVariableFilter tone(StateVariableFilter::Mode::LowPass);
  const std::array<float, 3> formantGains = {1.0f, 0.7f, 0.35f};
  const auto roughness = static_cast<float>(settings.roughness);

  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    // Vibrato and wander scale the pitch rather than add hertz: at 100 Hz, a wander of 0.02 alone
    // stays within 98 to 102 Hz.
    const double pitch = settings.pitchHz.at(t) *
                         (1.0 + settings.vibratoDepth * vibrato.next(settings.vibratoHz) +
                          settings.wander * pitchWander.next());
    float source = 0.6f * saw.next(pitch) + 0.25f * square.next(pitch) + roughness * 0.5f * sub.next(pitch * 0.5);
    // The flutter is an uneven amplitude ripple, the rattle of a throat under strain.
    const double ripple = flutter.next(settings.flutterHz * (1.0 + 0.3 * flutterWander.next()));
    // The gain moves between 1 - 0.6 × roughness and 1: a roughness of 0.3 gives 0.82 to 1, and 0
    // leaves the source steady.
    source *= static_cast<float>(1.0 - 0.6 * settings.roughness * (0.5 + 0.5 * ripple));
    // Added after the ripple, so the breath stays even, but before the formants, so they colour it
    // too.
    source += static_cast<float>(settings.breath) * breath.white();

    const double f1 = settings.formant1.at(t);
    const double f2 = settings.formant2.at(t);
    const double f3 = settings.formant3.at(t);
    const std::array<double, 3> centres = {f1, f2, f3};
    float shaped = 0.0f;
    for (std::size_t f = 0; f < formants.size(); ++f) {
      // The formants run in parallel on the same source and are summed. Each filter keeps its own
      // state, so an index must stay with the same formant throughout.
      shaped += formantGains[f] * formants[f].process(source, centres[f], settings.formantQ);
    }
    shaped = saturate(shaped * 1.5f, static_cast<float>(settings.drive));
    // The low-pass softens the harmonics the saturation adds. The amplitude comes last, so a fade
    // changes the level and not the amount of distortion.
    out[i] = tone.process(shaped, 5500.0) * static_cast<float>(settings.amplitude.at(t));
  }
  return out;
}

Mono shot(uint64_t seed, const ShotSettings& settings) {
  const double length = 0.35;
  Mono out = filteredNoise(seed, length, NoiseColour::White, FilterMode::HighPass, settings.crackHz, 0.7,
                           Curve({{0.0, settings.crack}, {0.003, settings.crack}, {0.02, 0.0}}));
  // With the defaults the body starts at 2.1, falls to 0.7 at 30 ms and is silent at 120 ms. A
  // bodyDecay above 0.0875 would not reach silence within the 0.35 s length.
  const Mono body = filteredNoise(seed + 1, length, NoiseColour::White, FilterMode::BandPass, settings.bodyHz, 2.0,
                                  Curve({{0.0, settings.body * 3.0},
                                         {settings.bodyDecay, settings.body * 1.0},
                                         {settings.bodyDecay * 4.0, 0.0}}));
  mixInto(out, body, 0);
  mixInto(out, thump(length, settings.thumpHz, settings.thumpHz * 0.45, settings.thumpDecay), 0,
          static_cast<float>(settings.thump));
  for (float& sample : out) {
    sample = saturate(sample, 1.8f);
  }
  return out;
}

Mono debris(uint64_t seed, double seconds, const Curve& grainsPerSecond, const Curve& amplitude, double lowHz,
            double highHz, double grainDecay) {
  Random random(seed);
  const std::size_t length = samplesFor(seconds);
  Mono out(length);
  const double octaves = std::log2(highHz / lowHz);
  std::size_t grainIndex = 0;
  // Grains ring on past their start, so the buffer grows while it is filled; only the
  // first `length` samples may start a grain.
  for (std::size_t i = 0; i < length; ++i) {
    const double t = secondsOf(i);
    // One draw per sample against rate / kSampleRate gives the wanted number of grains per second
    // on average, at irregular times, with at most one starting on a sample.
    if (random.uniform() >= grainsPerSecond.at(t) / kSampleRate) {
      continue;
    }
    // Spreads the centres evenly over octaves, not hertz: between 600 and 4000 Hz, a draw of 0.5
    // gives about 1549 Hz. Both limits must be positive.
    const double centre = lowHz * std::exp2(octaves * random.uniform());
    const double tau = grainDecay * random.range(0.5f, 1.5f);
    const double gain = amplitude.at(t) * random.range(0.3f, 1.0f);
    // Each grain has its own noise seed. The envelope falls to 0.37, about 1/e, of its top at tau;
    // its points stay in time order only while tau exceeds 1 ms, so keep grainDecay above 0.002.
    const Mono grain = filteredNoise(seed + 100 + grainIndex++, tau * 5.0, NoiseColour::White, FilterMode::BandPass,
                                     centre, 3.0, Curve({{0.0, 0.0}, {0.001, 4.0}, {tau, 4.0 * 0.37}, {tau * 5.0, 0.0}}));
    mixInto(out, grain, i, static_cast<float>(gain));
  }
  out.resize(length);
  return out;
}

Mono metallic(double seconds, double baseHz, double decaySeconds) {
  constexpr std::array<double, 4> kRatios = {1.0, 2.756, 5.404, 8.933};
  constexpr std::array<double, 4> kLevels = {1.0, 0.6, 0.4, 0.25};
  Mono out(samplesFor(seconds), 0.0f);
  for (std::size_t p = 0; p < kRatios.size(); ++p) {
    // Higher partials die sooner, as they do in real metal.
    const double tau = decaySeconds / (1.0 + static_cast<double>(p));
    // Equal start and end pitches turn the thump into a steady decaying sine, with its soft attack
    // kept.
    mixInto(out, thump(seconds, baseHz * kRatios[p], baseHz * kRatios[p], tau), 0, static_cast<float>(kLevels[p]));
  }
  return out;
}

Mono saturate(Mono signal, double drive) {
  double peak = 0.0;
  for (float sample : signal) peak = std::max(peak, static_cast<double>(std::fabs(sample)));
  // The silent case must leave here, since the peak is a divisor below.
  if (drive <= 1.0 || peak <= 0.0) return signal;
  // tanh(drive · x) / tanh(drive) on the signal scaled to ±1, scaled back.
  const double top = std::tanh(drive);
  // A sample at the peak maps to itself. With drive 2.5 and peak 0.8, a sample of 0.08 becomes
  // about 0.2.
  for (float& sample : signal) sample = static_cast<float>(peak * std::tanh(drive * sample / peak) / top);
  return signal;
}

Mono reverberate(const Mono& dry, const Reverb::Settings& settings, double tailSeconds) {
  Reverb reverb(settings);
  return reverb.apply(dry, tailSeconds);
}

}  // namespace sfxgen
