// The mix as a player hears it: the shipped music and effects recorded through SDL's disk
// audio driver, which writes the device's output to a file instead of a sound card.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "game/content/SimpleSoundManager.h"
#include "game/data/PlayerInfo.h"
#include "support/LayerSessions.h"

namespace {

struct Levels {
  float peak = 0;
  double rms = 0;
  int fullScale = 0;  // samples at full scale: clipped
};

Levels measure(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  Levels levels;
  double squares = 0;
  for (std::size_t i = from; i < to && i < samples.size(); ++i) {
    const float magnitude = std::fabs(samples[i]);
    levels.peak = std::max(levels.peak, magnitude);
    levels.fullScale += magnitude >= 1.0f;
    squares += static_cast<double>(samples[i]) * samples[i];
  }
  if (to > from) levels.rms = std::sqrt(squares / static_cast<double>(to - from));
  return levels;
}

double dbfs(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

class MixHeadroomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_CONTENT_DIR);
    engine::Director::getInstance()->getFileUtils()->setWritablePath(saves.path());
  }
  void TearDown() override {
    session.reset();
    engine::AudioEngine::destroyInstance();
    engine::Director::purgeDirector();
    engine::AutoreleasePool::getInstance().clear();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  std::uintmax_t recordedBytes() const {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(recording, error);
    return error ? 0 : size;
  }

  // What the device was given, as floats (the mixer's format).
  std::vector<float> recorded() const {
    std::ifstream in(recording, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
  }

  engine::testing::TemporaryFolder saves;
  std::string recording = saves.path() + "/mix.raw";
  std::optional<ContentSession> session{std::in_place};
};

// The loudest moment of play: the music, a three-bite combo with the roar, two explosions
// and a tank shell, all at once — and then the bites again half a second later.
TEST_F(MixHeadroomTest, TheLoudestMomentOfPlayNeverClips) {
  SimpleSoundManager* sounds = session->sounds.get();
  ASSERT_TRUE(engine::AudioEngine::getInstance()->hasDevice()) << SDL_GetError();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  ASSERT_EQ(format, AUDIO_F32SYS) << "the recording is read as floats";

  sounds->playMusic("background");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const char* loudest[] = {"dino_attack_1", "dino_attack_2", "dino_attack_3", "dino_roar",
                           "explosion_1",   "explosion_2",   "tank_shoot",    "building_falldown"};
  for (const char* effect : loudest) sounds->playEffect(effect);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  for (const char* effect : {"dino_attack_1", "dino_attack_2", "dino_attack_3"}) sounds->playEffect(effect);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  // The disk driver writes in real time on its own thread, which falls behind on a busy
  // machine: wait until it has written the whole moment before closing the device.
  const std::uintmax_t wholeMoment = static_cast<std::uintmax_t>(frequency) * channels * sizeof(float) * 21 / 10;
  for (int waited = 0; waited < 100 && recordedBytes() < wholeMoment; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  engine::AudioEngine::destroyInstance();  // closes the device: the file is complete

  const std::vector<float> samples = recorded();
  const std::size_t perSecond = static_cast<std::size_t>(frequency) * static_cast<std::size_t>(channels);
  ASSERT_GT(samples.size(), perSecond * 2) << "the recording ran";
  const Levels music = measure(samples, perSecond / 10, perSecond / 2);
  const Levels whole = measure(samples, 0, samples.size());
  RecordProperty("music_rms_dbfs", std::to_string(dbfs(music.rms)));
  RecordProperty("peak_dbfs", std::to_string(dbfs(whole.peak)));
  std::printf("music alone %.1f dBFS RMS, the whole recording peaks at %.2f dBFS\n", dbfs(music.rms),
              dbfs(whole.peak));
  EXPECT_GT(music.rms, 0.01) << "the music is heard";
  EXPECT_EQ(whole.fullScale, 0) << "samples at full scale";
  EXPECT_LT(whole.peak, 1.0f);
}

}  // namespace
