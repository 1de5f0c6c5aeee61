/*
 * Provides the basic operations on sample buffers: converting times, mixing, gain, fades and loop
 * folding. They work in place, and the stereo versions apply the mono ones to each channel. Mixing
 * and folding may change a buffer's length; gain and fades do not.
 */
#include "synth/Signal.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sfxgen {

std::size_t samplesFor(double seconds) {
  // Negative times count as zero, and the rest round to the nearest sample: 0.4 s is 17640.
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

double secondsOf(std::size_t samples) { return static_cast<double>(samples) / kSampleRate; }

void mixInto(Mono& dst, const Mono& src, std::size_t offset, float gain) {
  if (dst.size() < offset + src.size()) {
    dst.resize(offset + src.size(), 0.0f);
  }
  for (std::size_t i = 0; i < src.size(); ++i) {
    dst[offset + i] += src[i] * gain;
  }
}

void mixInto(Stereo& dst, const Mono& src, std::size_t offset, float gain, float pan) {
  // Pan -1 gives angle 0, all left; pan 0 gives 45 degrees, about 0.707 per side. The squared
  // gains add up to 1 at any position.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
  if (dst.size() < offset + src.size()) {
    dst.resize(offset + src.size());
  }
  mixInto(dst.left, src, offset, gain * static_cast<float>(std::cos(angle)));
  mixInto(dst.right, src, offset, gain * static_cast<float>(std::sin(angle)));
}

void applyGain(Mono& signal, float gain) {
  for (float& sample : signal) {
    sample *= gain;
  }
}

void applyGain(Stereo& signal, float gain) {
  applyGain(signal.left, gain);
  applyGain(signal.right, gain);
}

void fadeEdges(Mono& signal, double fadeInSeconds, double fadeOutSeconds) {
  // A fade longer than the signal is cut to its length, and a zero-length fade skips its loop and
  // the division in it.
  const std::size_t fadeIn = std::min(samplesFor(fadeInSeconds), signal.size());
  const std::size_t fadeOut = std::min(samplesFor(fadeOutSeconds), signal.size());
  for (std::size_t i = 0; i < fadeIn; ++i) {
    signal[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fadeIn));
  }
  for (std::size_t i = 0; i < fadeOut; ++i) {
    // i counts back from the last sample, which ends at exactly zero.
    signal[signal.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fadeOut));
  }
}

void foldIntoLoop(Mono& signal, std::size_t loopLength) {
  assert(loopLength > 0);
  if (signal.size() < loopLength) {
    signal.resize(loopLength, 0.0f);
  }
  for (std::size_t i = loopLength; i < signal.size(); ++i) {
    // With a loop of 4 and 10 samples, samples 4 to 7 land on 0 to 3, and 8 and 9 on 0 and 1.
    // Reads stay past loopLength and writes before it, so nothing is added twice.
    signal[i % loopLength] += signal[i];
  }
  signal.resize(loopLength);
}

}  // namespace sfxgen
