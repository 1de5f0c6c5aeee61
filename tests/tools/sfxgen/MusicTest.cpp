#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <cmath>
#include <string>
#include <vector>

#include "music/Music.h"
#include "synth/Loudness.h"

namespace sfxgen {
namespace {

TEST(MusicTest, EveryLoopTheGamePlaysHasATrack) {
  for (const char* name : {"background", "intro", "music_boss"}) {
    EXPECT_NE(findMusicTrack(name), nullptr) << name;
  }
  EXPECT_EQ(findMusicTrack("click"), nullptr);
}

// The sample-to-sample step where the loop wraps, against the steps of the music just
// before and just after it: a seam (a tail cut off, a level that jumps) stands out as a
// step far beyond its neighbours, while a continuing signal steps like them.
void expectSeamlessWrap(const Mono& channel, const std::string& label) {
  const std::size_t neighbourhood = samplesFor(0.005);
  float largestNearby = 0.0f;
  for (std::size_t i = 1; i < neighbourhood; ++i) {
    largestNearby = std::max(largestNearby, std::fabs(channel[i] - channel[i - 1]));
    const std::size_t end = channel.size() - i;
    largestNearby = std::max(largestNearby, std::fabs(channel[end] - channel[end - 1]));
  }
  const float wrapStep = std::fabs(channel.front() - channel.back());
  EXPECT_LE(wrapStep, largestNearby) << label;
}

}  // namespace

// Names instead of raw bytes in the test log.
void PrintTo(const MusicTrack& track, std::ostream* out) { *out << track.name; }

namespace {

class MusicLoopTest : public testing::TestWithParam<MusicTrack> {};

TEST_P(MusicLoopTest, IsALongBalancedSeamlessLoop) {
  const Stereo loop = renderMusic(GetParam());
  EXPECT_GE(secondsOf(loop.size()), 30.0);
  EXPECT_NEAR(integratedLoudness(loop), kMusicLoudnessLufs, 0.5);
  EXPECT_LE(peakDbfs(loop), kMusicCeilingDbfs + 1e-6);
  expectSeamlessWrap(loop.left, "left");
  expectSeamlessWrap(loop.right, "right");
}

TEST_P(MusicLoopTest, HasARhythmYouCanHear) {
  // Short-term energy rises and falls with the beat: the loudest 50 ms windows stand well
  // above the quietest.
  const Stereo loop = GetParam().render();
  const std::size_t window = samplesFor(0.05);
  std::vector<double> energies;
  for (std::size_t start = 0; start + window <= loop.size(); start += window) {
    double sum = 0.0;
    for (std::size_t i = start; i < start + window; ++i) {
      sum += static_cast<double>(loop.left[i]) * loop.left[i];
    }
    energies.push_back(sum);
  }
  std::sort(energies.begin(), energies.end());
  const double quiet = energies[energies.size() / 10];
  const double loud = energies[energies.size() * 9 / 10];
  EXPECT_GT(gainToDb(std::sqrt(loud / quiet)), 3.0);
}

INSTANTIATE_TEST_SUITE_P(AllTracks, MusicLoopTest, testing::ValuesIn(musicTracks().begin(), musicTracks().end()),
                         [](const testing::TestParamInfo<MusicTrack>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sfxgen
