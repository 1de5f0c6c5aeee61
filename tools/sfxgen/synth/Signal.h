#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

// Every sound is rendered and encoded at this rate.
constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// One channel of float samples in [-1, 1].
using Mono = std::vector<float>;

// Two channels of equal length.
struct Stereo {
  Mono left;
  Mono right;

  std::size_t size() const { return left.size(); }
  void resize(std::size_t samples) {
    left.resize(samples, 0.0f);
    right.resize(samples, 0.0f);
  }
};

std::size_t samplesFor(double seconds);
double secondsOf(std::size_t samples);

// Adds src × gain into dst starting at offset; dst grows when src reaches past its end.
void mixInto(Mono& dst, const Mono& src, std::size_t offset, float gain = 1.0f);
// Adds a mono source into both channels with a constant-power pan in [-1 left, 1 right].
void mixInto(Stereo& dst, const Mono& src, std::size_t offset, float gain, float pan);

void applyGain(Mono& signal, float gain);
void applyGain(Stereo& signal, float gain);

// Short raised-cosine ramps at both ends, so a sound neither starts nor stops with a click.
void fadeEdges(Mono& signal, double fadeInSeconds, double fadeOutSeconds);

// Folds everything past loopLength back onto the start (the tail of a loop rings on into
// its next repetition) and cuts the signal to loopLength.
void foldIntoLoop(Mono& signal, std::size_t loopLength);

}  // namespace sfxgen
