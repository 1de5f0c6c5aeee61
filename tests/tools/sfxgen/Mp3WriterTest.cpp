/*
 * Encodes generated tones to MP3, writes them to a temporary folder and decodes them again to
 * compare length and samples. It also checks that encoding is repeatable and that a failed write
 * leaves no file. SDL's audio is opened for each case and closed after it, since decoding converts
 * to the format of the open device.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TemporaryFolder.h"
#include "synth/Mp3Writer.h"
#include "synth/Signal.h"

namespace sfxgen {
namespace {

Mono sine(double frequencyHz, std::size_t samples) {
  Mono out(samples);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = 0.5f * static_cast<float>(std::sin(2.0 * kPi * frequencyHz * secondsOf(i)));
  }
  return out;
}

// Decodes through the same library the game plays sounds with, so the test sees what the
// player hears: every sample given, no encoder delay in front, no padding behind.
class Mp3WriterTest : public testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver needs no sound card. The final 0 keeps a driver already set in the
    // environment, and the call must come before SDL_Init, which reads the variable.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kSampleRate, AUDIO_F32SYS, 1, 1024), 0) << Mix_GetError();
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may open with other settings than those asked for. `decode` reads the bytes as
    // mono floats at this rate, so any difference has to stop the case here.
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(rate, kSampleRate);
    ASSERT_EQ(format, AUDIO_F32SYS);
    ASSERT_EQ(channels, 1);
    folder = temporary.path();
  }
  void TearDown() override {
    Mix_CloseAudio();
    SDL_Quit();
  }

  Mono decode(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    EXPECT_NE(chunk, nullptr) << Mix_GetError();
    // EXPECT_NE records the failure but goes on, and the fatal ASSERT form cannot be used in a
    // function that returns a value.
    if (chunk == nullptr) {
      return {};
    }
    const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
    // `alen` counts bytes: 4410 samples arrive as 17640 bytes. The samples are copied out before
    // the chunk that owns them is freed.
    Mono out(samples, samples + chunk->alen / sizeof(float));
    Mix_FreeChunk(chunk);
    return out;
  }

  TemporaryFolder temporary{"sfxgen-test"};
  std::filesystem::path folder;
};

TEST_F(Mp3WriterTest, DecodesToExactlyTheSamplesEncoded) {
  // MP3 stores whole frames of 1152 or 576 samples and 4410 is a multiple of neither, so the
  // padding must be cut off for the lengths to agree.
  for (std::size_t length : {std::size_t{4410}, std::size_t{kSampleRate * 2 + 123}}) {
    const Mono original = sine(440.0, length);
    Bytes bytes;
    std::string error;
    ASSERT_TRUE(encodeMp3(original, 96, bytes, error)) << error;
    const std::string path = (folder / "tone.mp3").string();
    ASSERT_TRUE(writeFileAtomically(path, bytes, error)) << error;

    const Mono decoded = decode(path);
    ASSERT_EQ(decoded.size(), original.size()) << "length " << length;
    // In time with the original: a delayed copy of a 440 Hz tone would differ by far more.
    double errorPower = 0.0;
    double signalPower = 0.0;
    for (std::size_t i = 0; i < original.size(); ++i) {
      errorPower += std::pow(decoded[i] - original[i], 2.0);
      signalPower += std::pow(original[i], 2.0);
    }
    // -20 dB means that the error holds less than a hundredth of the signal's power, which leaves
    // room for lossy coding.
    EXPECT_LT(10.0 * std::log10(errorPower / signalPower), -20.0) << "length " << length;
  }
}

TEST_F(Mp3WriterTest, SameInputGivesTheSameBytes) {
  const Stereo music{sine(220.0, 20000), sine(330.0, 20000)};
  Bytes first;
  Bytes second;
  std::string error;
  ASSERT_TRUE(encodeMp3(music, 160, first, error)) << error;
  ASSERT_TRUE(encodeMp3(music, 160, second, error)) << error;
  EXPECT_EQ(first, second);
  EXPECT_FALSE(first.empty());
}

TEST_F(Mp3WriterTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  // The folder `missing` is not created, so the file cannot be opened for writing.
  const std::string path = (folder / "missing" / "tone.mp3").string();
  std::string error;
  EXPECT_FALSE(writeFileAtomically(path, Bytes{1, 2, 3}, error));
  EXPECT_NE(error.find("tone.mp3"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
  // The `.part` name beside the target must be absent as well, so no half-written file stays after
  // the failure.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

}  // namespace
}  // namespace sfxgen
