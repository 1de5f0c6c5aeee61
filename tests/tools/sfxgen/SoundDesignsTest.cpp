#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "sounds/SoundDesigns.h"
#include "synth/Loudness.h"

namespace sfxgen {
namespace {

TEST(SoundDesignsTest, EveryEffectTheGamePlaysHasADesign) {
  const std::vector<std::string> played = {
      "click",         "dino_idle_1",     "dino_idle_2",     "dino_idle_3",         "dino_attack_1",
      "dino_attack_2", "dino_attack_3",   "explosion_1",     "explosion_2",         "helicopter_gun",
      "helicopter_hovering", "machine_shoot_1", "machine_shoot_2", "man_yell_1",    "woman_yell",
      "police_shoot",  "solider_shoot",   "tank_shoot",      "building_falldown",   "dino_hitground",
      "dino_roar"};
  for (const std::string& name : played) {
    EXPECT_NE(findSoundDesign(name), nullptr) << name;
  }
  EXPECT_EQ(findSoundDesign("soldier_shoot"), nullptr);
}

}  // namespace

// Names instead of raw bytes in the test log.
void PrintTo(const SoundDesign& design, std::ostream* out) { *out << design.name; }

namespace {

class EffectTest : public testing::TestWithParam<SoundDesign> {};

TEST_P(EffectTest, IsFinishedForTheGame) {
  const SoundDesign& design = GetParam();
  const Mono signal = renderEffect(design, 1234);
  const double seconds = secondsOf(signal.size());
  EXPECT_GE(seconds, 0.03);
  EXPECT_LE(seconds, 5.0);
  for (float sample : signal) {
    ASSERT_TRUE(std::isfinite(sample));
  }
  // Peaks sit at the common effect level, so no effect drowns the others and none clips.
  EXPECT_NEAR(peakDbfs(signal), kEffectPeakDbfs, 0.01);
  // It starts and ends at silence: no click when it starts or stops.
  EXPECT_LT(std::fabs(signal.front()), 1e-3f);
  EXPECT_LT(std::fabs(signal.back()), 1e-3f);
  // No offset that would thump the speaker.
  double sum = 0.0;
  for (float sample : signal) {
    sum += sample;
  }
  EXPECT_LT(std::fabs(sum / static_cast<double>(signal.size())), 0.01);
}

TEST_P(EffectTest, SameSeedGivesTheSameSamplesAndAnotherSeedAnotherTake) {
  const SoundDesign& design = GetParam();
  const Mono first = renderEffect(design, 77);
  EXPECT_EQ(first, renderEffect(design, 77));
  EXPECT_NE(first, renderEffect(design, 78));
}

INSTANTIATE_TEST_SUITE_P(AllEffects, EffectTest, testing::ValuesIn(soundDesigns().begin(), soundDesigns().end()),
                         [](const testing::TestParamInfo<SoundDesign>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sfxgen
