/*
 * Checks the synthesis building blocks one at a time by feeding them simple signals and measuring
 * the result. The sine, rms and risingZeroCrossings helpers turn a signal into a level or a
 * frequency, so most oscillator, noise and filter checks compare measured numbers with theory
 * instead of stored samples. Curves, envelopes, folding, fades and panning are checked against
 * values worked out by hand. The reverb tests listen only where the input itself is silent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/Loudness.h"
#include "synth/Oscillator.h"
#include "synth/Reverb.h"
#include "synth/Signal.h"

namespace sfxgen {
namespace {

Mono sine(double frequencyHz, double seconds, float amplitude = 1.0f) {
  Mono out(samplesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = amplitude * static_cast<float>(std::sin(2.0 * kPi * frequencyHz * secondsOf(i)));
  }
  return out;
}

// Root mean square from index `from` to the end, so a settling phase can be left out. `from` must
// be below the size, or the division has no samples to count.
double rms(const Mono& signal, std::size_t from = 0) {
  double sum = 0.0;
  for (std::size_t i = from; i < signal.size(); ++i) {
    sum += static_cast<double>(signal[i]) * signal[i];
  }
  return std::sqrt(sum / static_cast<double>(signal.size() - from));
}

// Zero belongs to the upper side: a step from negative to exactly 0 counts, a step from 0 upwards
// does not. A cycle is therefore counted once even when a sample lands on zero.
int risingZeroCrossings(const Mono& signal) {
  int count = 0;
  for (std::size_t i = 1; i < signal.size(); ++i) {
    count += signal[i - 1] < 0.0f && signal[i] >= 0.0f ? 1 : 0;
  }
  return count;
}

TEST(OscillatorTest, EveryWaveformRunsAtItsFrequencyWithinFullScale) {
  for (Waveform waveform : {Waveform::Sine, Waveform::Triangle, Waveform::Saw, Waveform::Square}) {
    Oscillator oscillator(waveform, 0.1);
    // kSampleRate samples last one second, so the number of rising crossings is the frequency in
    // hertz. One either way is allowed for a cycle cut at the ends.
    Mono out(kSampleRate);
    for (float& sample : out) {
      sample = oscillator.next(440.0);
    }
    EXPECT_NEAR(risingZeroCrossings(out), 440, 1) << static_cast<int>(waveform);
    // polyBLEP may overshoot a little at the edges, never by much.
    EXPECT_LE(peakDbfs(out), 1.0) << static_cast<int>(waveform);
  }
}

TEST(NoiseTest, EveryColourIsZeroMeanAtAUsableLevel) {
  Noise noise(7);
  const int samples = kSampleRate * 4;
  Mono white(samples);
  Mono pink(samples);
  Mono brown(samples);
  for (int i = 0; i < samples; ++i) {
    white[i] = noise.white();
    pink[i] = noise.pink();
    brown[i] = noise.brown();
  }
  for (const Mono* colour : {&white, &pink, &brown}) {
    double sum = 0.0;
    for (float sample : *colour) {
      sum += sample;
    }
    const double level = rms(*colour);
    EXPECT_GT(level, 0.1);
    EXPECT_LT(level, 1.5);
    // The mean is judged relative to the level, so quieter colours are held to a proportionally
    // smaller offset.
    EXPECT_LT(std::fabs(sum / samples), 0.1 * level);
  }
  // Values spread evenly over -1 to 1 have a mean square of 1/3, so their RMS is about 0.577.
  EXPECT_NEAR(rms(white), 1.0 / std::sqrt(3.0), 0.01);
}

TEST(StateVariableFilterTest, PassesAndStopsTheRightBands) {
  struct Case {
    StateVariableFilter::Mode mode;
    double cutoffHz;
    double toneHz;
    double minDb;
    double maxDb;
  };
  // A minimum of -400 dB is in practice no lower limit: for tones to be stopped only maxDb
  // matters. Pass-band rows limit both sides to catch boost as well as loss.
  const std::vector<Case> cases = {
      {StateVariableFilter::Mode::LowPass, 500.0, 100.0, -1.0, 0.5},
      {StateVariableFilter::Mode::LowPass, 500.0, 5000.0, -400.0, -35.0},
      {StateVariableFilter::Mode::HighPass, 2000.0, 8000.0, -1.0, 0.5},
      {StateVariableFilter::Mode::HighPass, 2000.0, 100.0, -400.0, -45.0},
      // The band-pass peaks at its q: 0.707 is −3 dB.
      {StateVariableFilter::Mode::BandPass, 1000.0, 1000.0, -3.5, -2.5},
      {StateVariableFilter::Mode::BandPass, 1000.0, 100.0, -400.0, -15.0},
      {StateVariableFilter::Mode::Notch, 1000.0, 1000.0, -400.0, -30.0},
  };
  for (const Case& c : cases) {
    StateVariableFilter filter(c.mode);
    Mono tone = sine(c.toneHz, 0.5);
    // Only the second half is measured, before and after filtering, so the filter's start-up
    // transient stays out of the gain.
    const double before = rms(tone, tone.size() / 2);
    for (float& sample : tone) {
      sample = filter.process(sample, c.cutoffHz);
    }
    const double gainDb = gainToDb(rms(tone, tone.size() / 2) / before);
    EXPECT_GE(gainDb, c.minDb) << "mode " << static_cast<int>(c.mode) << " tone " << c.toneHz;
    EXPECT_LE(gainDb, c.maxDb) << "mode " << static_cast<int>(c.mode) << " tone " << c.toneHz;
  }
}

TEST(StateVariableFilterTest, StaysStableUnderAFastResonantSweep) {
  StateVariableFilter filter(StateVariableFilter::Mode::LowPass);
  Oscillator saw(Waveform::Saw);
  float peak = 0.0f;
  for (int i = 0; i < kSampleRate; ++i) {
    // The cutoff jumps across the whole range forty times a second.
    const double cutoff = (i / 1102) % 2 == 0 ? 30.0 : 18000.0;
    peak = std::max(peak, std::fabs(filter.process(saw.next(110.0), cutoff, 8.0)));
  }
  EXPECT_TRUE(std::isfinite(peak));
  // A resonant filter may ring above its input, so the limit is loose: 20 is about 26 dB over full
  // scale.
  EXPECT_LT(peak, 20.0f);
}

// Halfway between 100 and 400 the linear curve gives (100 + 400) / 2 = 250, the exponential one
// √(100 × 400) = 200. Times outside the points return the nearest end value.
TEST(CurveTest, InterpolatesLinearlyOrGeometricallyAndHoldsItsEnds) {
  const Curve linear({{1.0, 100.0}, {3.0, 400.0}});
  const Curve exponential({{1.0, 100.0}, {3.0, 400.0}}, Curve::Shape::Exponential);
  EXPECT_DOUBLE_EQ(linear.at(0.0), 100.0);
  EXPECT_DOUBLE_EQ(linear.at(2.0), 250.0);
  EXPECT_DOUBLE_EQ(linear.at(9.0), 400.0);
  EXPECT_NEAR(exponential.at(2.0), 200.0, 1e-9);
  EXPECT_DOUBLE_EQ(Curve(5.0).at(123.0), 5.0);
  const Curve doubled = linear.mapped(3.0, [](double value) { return value * 2.0; });
  EXPECT_NEAR(doubled.at(2.0), 500.0, 1e-9);
}

// The second argument is how long the note is held. At 0.2 s the decay is half done, so the level
// is halfway from 1 to 0.5, 0.75. Held for 1 s, the note at 1.2 s is halfway through its 0.4 s
// release, 0.5 × 0.5 = 0.25, and from 1.4 s on it is silent.
TEST(AdsrTest, WalksThroughItsStagesAndReleasesFromWhereItWas) {
  const Adsr envelope{.attack = 0.1, .decay = 0.2, .sustain = 0.5, .release = 0.4};
  EXPECT_DOUBLE_EQ(envelope.at(0.05, 1.0), 0.5);
  EXPECT_DOUBLE_EQ(envelope.at(0.1, 1.0), 1.0);
  EXPECT_NEAR(envelope.at(0.2, 1.0), 0.75, 1e-12);
  EXPECT_DOUBLE_EQ(envelope.at(0.8, 1.0), 0.5);
  EXPECT_NEAR(envelope.at(1.2, 1.0), 0.25, 1e-12);
  EXPECT_DOUBLE_EQ(envelope.at(1.5, 1.0), 0.0);
  // Let go during the attack: the release starts at the level reached, not at sustain.
  EXPECT_NEAR(envelope.at(0.25, 0.05), 0.5 * (1.0 - 0.2 / 0.4), 1e-12);
}

TEST(SignalTest, FoldIntoLoopAddsTheTailOntoTheStart) {
  // The four samples past the loop are more than its length of three, so the tail has to wrap
  // round twice: index 6 comes back to 0 just as index 3 does.
  Mono signal = {1.0f, 2.0f, 3.0f, 4.0f, 10.0f, 20.0f, 100.0f};
  foldIntoLoop(signal, 3);
  // 4 and 100 land on index 0, 10 on 1, 20 on 2.
  EXPECT_EQ(signal, (Mono{105.0f, 12.0f, 23.0f}));
}

TEST(SignalTest, FadeEdgesEndsAtSilenceAndLeavesTheMiddleAlone) {
  Mono signal(1000, 1.0f);
  fadeEdges(signal, 0.001, 0.002);
  EXPECT_FLOAT_EQ(signal.front(), 0.0f);
  EXPECT_FLOAT_EQ(signal.back(), 0.0f);
  EXPECT_FLOAT_EQ(signal[500], 1.0f);
}

TEST(SignalTest, PanIsConstantPower) {
  // Power is the sum of the squared channel gains, and must stay 1 wherever the sound sits. Gains
  // of 0.707 on both sides, for example, give 0.5 + 0.5.
  for (float pan : {-1.0f, -0.3f, 0.0f, 0.6f, 1.0f}) {
    Stereo out;
    mixInto(out, Mono{1.0f}, 0, 1.0f, pan);
    EXPECT_NEAR(out.left[0] * out.left[0] + out.right[0] * out.right[0], 1.0, 1e-6) << pan;
  }
}

TEST(ReverbTest, TailOfALoopRingsIntoItsStart) {
  Stereo loop;
  loop.resize(kSampleRate);
  // A click just before the end: its echoes can only be heard by wrapping round.
  loop.left[kSampleRate - 10] = 1.0f;
  loop.right[kSampleRate - 10] = 1.0f;
  // With dry at 0 the click itself is left out of the output, so what is measured is reverb alone.
  Reverb reverb({.roomSize = 0.8, .damping = 0.3, .wet = 1.0, .dry = 0.0});
  reverb.applyToLoop(loop);
  Mono start(loop.left.begin(), loop.left.begin() + kSampleRate / 4);
  EXPECT_GT(peakDbfs(start), -60.0);
}

TEST(ReverbTest, ApplyAddsATailAfterTheDrySignal) {
  Mono dry(100, 0.0f);
  dry[0] = 1.0f;
  Reverb reverb({.roomSize = 0.7, .damping = 0.4, .wet = 0.5, .dry = 1.0});
  const Mono wet = reverb.apply(dry, 1.0);
  ASSERT_EQ(wet.size(), dry.size() + samplesFor(1.0));
  // The input is only 100 samples long, so from 0.2 s on nothing but the reverb's decay can be
  // sounding.
  const Mono tail(wet.begin() + static_cast<long>(samplesFor(0.2)), wet.end());
  EXPECT_GT(peakDbfs(tail), -80.0);
}

}  // namespace
}  // namespace sfxgen
