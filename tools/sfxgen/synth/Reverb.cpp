/*
 * Adds a decaying tail to a signal by sending it through banks of circular delay lines. Each
 * sample is scaled down, fed to all combs of a channel in parallel, and their sum then passes
 * through the diffusers in series. The delay lines keep their content between calls and nothing
 * here clears them, so a reused Reverb starts with the tail of its previous input.
 */
#include "synth/Reverb.h"

#include <array>

namespace sfxgen {
namespace {

// Delay lengths in samples at 44.1 kHz: primes, so the echoes of the combs never line up
// into an audible pitch.
constexpr std::array<std::size_t, 8> kCombDelays = {1109, 1193, 1277, 1361, 1427, 1493, 1559, 1613};
constexpr std::array<std::size_t, 4> kAllPassDelays = {557, 443, 347, 229};
constexpr std::size_t kStereoSpread = 23;
// The input is scaled down because eight combs sum up loudly.
constexpr float kInputGain = 0.015f;

}  // namespace

float Reverb::Comb::process(float input, float feedback, float damping) {
  // Reading the slot before overwriting it makes the delay exactly buffer.size() samples.
  const float output = buffer[index];
  // A low-pass inside the feedback loop: each trip round loses more treble, so the tail darkens as
  // it fades. Damping 0 feeds the echo back unfiltered.
  filterState = output * (1.0f - damping) + filterState * damping;
  buffer[index] = input + filterState * feedback;
  index = (index + 1) % buffer.size();
  return output;
}

float Reverb::AllPass::process(float input) {
  const float delayed = buffer[index];
  // An impulse of 1 comes out at once as -1, then as 1 after one buffer length, 0.5 after two, and
  // half as much on each later trip.
  const float output = delayed - input;
  buffer[index] = input + delayed * 0.5f;
  index = (index + 1) % buffer.size();
  return output;
}

float Reverb::Channel::process(float input, float feedback, float damping) {
  float sum = 0.0f;
  for (Comb& comb : combs) {
    sum += comb.process(input, feedback, damping);
  }
  for (AllPass& allPass : allPasses) {
    sum = allPass.process(sum);
  }
  return sum;
}

Reverb::Reverb(const Settings& settings) : settings(settings) {
  for (std::size_t delay : kCombDelays) {
    left.combs.push_back(Comb{std::vector<float>(delay, 0.0f)});
    // The first comb is 1109 samples long on the left and 1132 on the right, so echoes reach the
    // two sides at different times.
    right.combs.push_back(Comb{std::vector<float>(delay + kStereoSpread, 0.0f)});
  }
  for (std::size_t delay : kAllPassDelays) {
    left.allPasses.push_back(AllPass{std::vector<float>(delay, 0.0f)});
    right.allPasses.push_back(AllPass{std::vector<float>(delay + kStereoSpread, 0.0f)});
  }
}

void Reverb::process(float inLeft, float inRight, float& outLeft, float& outRight) {
  // A room size of 0 to 1 maps to 0.7 to 0.98, and the default 0.75 gives 0.91. Feedback has to
  // stay below 1 or the combs would never die away.
  const auto feedback = static_cast<float>(0.7 + 0.28 * settings.roomSize);
  const auto damping = static_cast<float>(settings.damping * 0.4);
  // Both channels receive the same mono sum, so the width of the wet signal comes from the
  // differing delays alone.
  const float input = (inLeft + inRight) * kInputGain;
  const auto wet = static_cast<float>(settings.wet);
  const auto dry = static_cast<float>(settings.dry);
  outLeft = left.process(input, feedback, damping) * wet + inLeft * dry;
  outRight = right.process(input, feedback, damping) * wet + inRight * dry;
}

Mono Reverb::apply(const Mono& input, double tailSeconds) {
  Mono output(input.size() + samplesFor(tailSeconds), 0.0f);
  for (std::size_t i = 0; i < output.size(); ++i) {
    // Past the end of the input, silence is fed in while the delay lines ring out.
    const float sample = i < input.size() ? input[i] : 0.0f;
    float outLeft = 0.0f;
    float outRight = 0.0f;
    process(sample, sample, outLeft, outRight);
    output[i] = 0.5f * (outLeft + outRight);
  }
  return output;
}

void Reverb::applyToLoop(Stereo& loop) {
  float ignoredLeft = 0.0f;
  float ignoredRight = 0.0f;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    process(loop.left[i], loop.right[i], ignoredLeft, ignoredRight);
  }
  for (std::size_t i = 0; i < loop.size(); ++i) {
    // The loop is both input and output here. That works because process takes its inputs by
    // value, so writing the left result cannot disturb the right input.
    process(loop.left[i], loop.right[i], loop.left[i], loop.right[i]);
  }
}

}  // namespace sfxgen
