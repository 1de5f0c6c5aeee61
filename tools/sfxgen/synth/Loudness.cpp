/*
 * Measures level and loudness, and scales signals to meet a target. For loudness, each channel is
 * K-weighted and squared, the squares are averaged over overlapping blocks, and two gates choose
 * which blocks count. masterToLoudness runs that measurement in a loop, correcting its gain from
 * the result. Silence travels through as minus infinity, so code that does arithmetic on a level
 * has to test for it first.
 */
#include "synth/Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "synth/Filter.h"

namespace sfxgen {
namespace {

constexpr double kSilence = -std::numeric_limits<double>::infinity();

double peakOf(const Mono& signal) {
  double peak = 0.0;
  for (float sample : signal) {
    peak = std::max(peak, static_cast<double>(std::fabs(sample)));
  }
  return peak;
}

// The two stages of the K-weighting filter (a high shelf for the head's effect, then a
// high-pass for the ear's low-frequency roll-off), designed for our sample rate from
// their analogue prototypes.
Biquad kWeightingShelf() {
  const double f0 = 1681.974450955533;
  const double gainDb = 3.999843853973347;
  const double q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / kSampleRate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  // The gain is exactly 1 at 0 Hz, where both polynomials sum to 4 * k * k / a0, and rises to vh,
  // about 1.58, at Nyquist.
  return Biquad::fromCoefficients((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                                  (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                                  (1.0 - k / q + k * k) / a0);
}

Biquad kWeightingHighPass() {
  const double f0 = 38.13547087602444;
  const double q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / kSampleRate);
  const double a0 = 1.0 + k / q + k * k;
  // The numerator is not divided by a0, unlike the shelf's, so the gain at Nyquist is a0, about
  // 1.005.
  return Biquad::fromCoefficients(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

// Fresh filters on each call start with zero memory, so one channel or measurement cannot leak
// into the next. processPrecise keeps the chain in double between the stages.
std::vector<double> kWeightedSquares(const Mono& signal) {
  Biquad shelf = kWeightingShelf();
  Biquad highPass = kWeightingHighPass();
  std::vector<double> squares(signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const double weighted = highPass.processPrecise(shelf.processPrecise(signal[i]));
    squares[i] = weighted * weighted;
  }
  return squares;
}

// A power of 1 reads -0.691 and a power of 0.01 reads -20.691. Zero is handled apart from the
// logarithm.
double loudnessOfPower(double power) { return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : kSilence; }

// Needs at least one channel, and the others must be no shorter than the first, whose length sets
// the loop bounds.
double gatedLoudness(const std::vector<std::vector<double>>& channelSquares) {
  const std::size_t length = channelSquares.front().size();
  const std::size_t block = samplesFor(0.4);
  const std::size_t hop = block / 4;
  if (length < block) {
    return kSilence;
  }
  std::vector<double> blockPowers;
  // Only full blocks count, so a remainder at the end is dropped. One second is 44100 samples;
  // with blocks of 17640 and a hop of 4410 it gives 7 blocks, the last starting at 26460.
  for (std::size_t start = 0; start + block <= length; start += hop) {
    double power = 0.0;
    for (const auto& squares : channelSquares) {
      double sum = 0.0;
      for (std::size_t i = start; i < start + block; ++i) {
        sum += squares[i];
      }
      // Channel powers are added, not averaged: the same signal in both channels reads about 3 dB
      // louder than it does in mono.
      power += sum / static_cast<double>(block);
    }
    blockPowers.push_back(power);
  }
  // Averages linear powers rather than decibels, and returns 0 when no block passes the threshold.
  auto gatedMean = [&blockPowers](double thresholdLufs) {
    double sum = 0.0;
    std::size_t count = 0;
    for (double power : blockPowers) {
      if (loudnessOfPower(power) > thresholdLufs) {
        sum += power;
        ++count;
      }
    }
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
  };
  const double ungated = gatedMean(-70.0);
  if (ungated <= 0.0) {
    return kSilence;
  }
  // An ungated level of -20 puts the second gate at -30. The loudest block is never below the
  // mean, so at least one block passes here.
  return loudnessOfPower(gatedMean(loudnessOfPower(ungated) - 10.0));
}

// Identity below the knee, then an exponential approach to the ceiling: continuous in value
// and slope, so it adds no edge of its own.
float softKnee(float sample, float knee, float ceiling) {
  const float magnitude = std::fabs(sample);
  if (magnitude <= knee) {
    return sample;
  }
  const float room = ceiling - knee;
  // At the knee the slope is 1, matching the straight part. With knee 0.7 and ceiling 1, an input
  // of 1 becomes 0.7 + 0.3 * (1 - 1/e), about 0.89. The ceiling must lie above the knee, as room
  // is a divisor.
  const float shaped = knee + room * (1.0f - std::exp(-(magnitude - knee) / room));
  return std::copysign(shaped, sample);
}

}  // namespace

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

double gainToDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : kSilence; }

double peakDbfs(const Mono& signal) { return gainToDb(peakOf(signal)); }

double peakDbfs(const Stereo& signal) { return gainToDb(std::max(peakOf(signal.left), peakOf(signal.right))); }

double integratedLoudness(const Stereo& signal) {
  return gatedLoudness({kWeightedSquares(signal.left), kWeightedSquares(signal.right)});
}

double integratedLoudness(const Mono& signal) { return gatedLoudness({kWeightedSquares(signal)}); }

void normalisePeak(Mono& signal, double targetDbfs) {
  const double peak = peakOf(signal);
  // Silence has no peak to divide by. Otherwise a target of -6 dBFS (0.501) and a peak of 0.25
  // give a gain of about 2.
  if (peak > 0.0) {
    applyGain(signal, static_cast<float>(dbToGain(targetDbfs) / peak));
  }
}

void masterToLoudness(Stereo& mix, double targetLufs, double ceilingDbfs) {
  const auto ceiling = static_cast<float>(dbToGain(ceilingDbfs));
  const float knee = ceiling * 0.7f;
  // Every pass shapes this untouched copy, so the knee is applied once and does not build up from
  // pass to pass.
  const Stereo dry = mix;
  double gainDb = targetLufs - integratedLoudness(dry);
  // Silence, or a mix shorter than one block, measures minus infinity and would ask for infinite
  // gain; the mix is left as it was.
  if (!std::isfinite(gainDb)) {
    return;
  }
  // The knee takes a little loudness off the peaks, so the gain is refined on the result.
  for (int pass = 0; pass < 4; ++pass) {
    const auto gain = static_cast<float>(dbToGain(gainDb));
    for (std::size_t i = 0; i < dry.size(); ++i) {
      mix.left[i] = softKnee(dry.left[i] * gain, knee, ceiling);
      mix.right[i] = softKnee(dry.right[i] * gain, knee, ceiling);
    }
    const double error = targetLufs - integratedLoudness(mix);
    if (std::fabs(error) < 0.05) {
      break;
    }
    // A result of -14.6 against a target of -14 raises the gain by 0.6 dB for the next pass. If
    // the knee absorbs too much to reach the target, the loop ends after four passes with the
    // ceiling still held.
    gainDb += error;
  }
}

}  // namespace sfxgen
