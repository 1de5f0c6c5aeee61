#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "synth/Loudness.h"
#include "synth/Oscillator.h"
#include "synth/Signal.h"

namespace sfxgen {
namespace {

Mono sine(double frequencyHz, double seconds, double amplitude) {
  Mono out(samplesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<float>(amplitude * std::sin(2.0 * kPi * frequencyHz * secondsOf(i)));
  }
  return out;
}

TEST(LoudnessTest, MeasuresReferenceTonesAsTheLoudnessScaleDefinesThem) {
  // A full-scale 997 Hz sine in one channel reads −3.01 LUFS; the K-weighting is ~0 dB there.
  struct Case {
    double amplitudeDb;
    bool bothChannels;
    double expectedLufs;
  };
  const std::vector<Case> cases = {
      {0.0, false, -3.01},
      {0.0, true, 0.0},
      {-20.0, false, -23.01},
      {-20.0, true, -20.0},
  };
  for (const Case& c : cases) {
    const Mono tone = sine(997.0, 5.0, dbToGain(c.amplitudeDb));
    const Stereo signal{tone, c.bothChannels ? tone : Mono(tone.size(), 0.0f)};
    EXPECT_NEAR(integratedLoudness(signal), c.expectedLufs, 0.1) << c.amplitudeDb << " dB, both " << c.bothChannels;
  }
}

TEST(LoudnessTest, WeightsLowBassDownAndPresenceUp) {
  const double at1k = integratedLoudness(sine(1000.0, 3.0, 0.5));
  EXPECT_LT(integratedLoudness(sine(30.0, 3.0, 0.5)), at1k - 1.0);
  EXPECT_GT(integratedLoudness(sine(4000.0, 3.0, 0.5)), at1k + 2.0);
}

TEST(LoudnessTest, SilenceAndQuietPassagesDoNotDragTheLevelDown) {
  EXPECT_TRUE(std::isinf(integratedLoudness(Mono(kSampleRate * 2, 0.0f))));
  EXPECT_TRUE(std::isinf(integratedLoudness(Mono(100, 0.5f))));  // shorter than one block

  // Ten seconds of tone then ten of near-silence: the gates drop the quiet part.
  Mono tone = sine(997.0, 10.0, 0.5);
  const double toneOnly = integratedLoudness(tone);
  const Mono quiet = sine(997.0, 10.0, dbToGain(-75.0));
  tone.insert(tone.end(), quiet.begin(), quiet.end());
  EXPECT_NEAR(integratedLoudness(tone), toneOnly, 0.1);
}

TEST(LoudnessTest, PeakAndGainConversions) {
  EXPECT_NEAR(peakDbfs(Mono{0.1f, -0.5f, 0.25f}), -6.02, 0.01);
  EXPECT_TRUE(std::isinf(peakDbfs(Mono{0.0f})));
  EXPECT_NEAR(dbToGain(gainToDb(0.3)), 0.3, 1e-12);

  Mono signal = {0.1f, -0.2f, 0.05f};
  normalisePeak(signal, -3.0);
  EXPECT_NEAR(peakDbfs(signal), -3.0, 1e-4);
  EXPECT_NEAR(signal[0] / signal[1], -0.5, 1e-6);  // shape kept
}

TEST(LoudnessTest, MasteringReachesTheTargetWithoutPassingTheCeiling) {
  // A quiet, spiky mix: bringing it to −14 LUFS would clip it without the soft knee.
  Stereo mix;
  mix.left = sine(220.0, 6.0, 0.02);
  for (std::size_t i = 0; i < mix.left.size(); i += kSampleRate / 4) {
    mix.left[i] = 0.5f;
  }
  mix.right = mix.left;
  masterToLoudness(mix, -14.0, -1.0);
  EXPECT_NEAR(integratedLoudness(mix), -14.0, 0.1);
  EXPECT_LE(peakDbfs(mix), -1.0 + 1e-6);
}

}  // namespace
}  // namespace sfxgen
