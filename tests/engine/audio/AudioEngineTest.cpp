/*
 * Drives the audio engine through its public calls with small WAV files written to a temporary
 * folder, and judges it by returned ids, playing counts and captured log lines. The tests share
 * one singleton, which is destroyed after each test so that the next one starts with a fresh
 * engine. SDL reads its driver from SDL_AUDIODRIVER, so each test sets that variable before its
 * first request for the engine. Three tests use SDL's dummy driver, which needs no sound hardware,
 * and the last one names an unknown driver to get an engine without a device.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// A valid 16-bit mono WAV of `samples` samples of a square wave.
std::string makeWav(int samples) {
  // WAV numbers are little-endian, so the lowest byte goes out first whatever the byte order of
  // the machine: 22050 is 0x5622 and is written as 22 56 00 00.
  auto le = [](std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  std::string data;
  // The level flips every 20 samples. As signed 16-bit values 0xD000 is -12288 and 0x3000 is
  // 12288, so the wave swings evenly around silence.
  for (int i = 0; i < samples; ++i) le(data, (i / 20) % 2 ? 0x3000u : 0xD000u, 2);
  std::string wav = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36. With 2205 samples the data is 4410 bytes and the field holds 4446.
  le(wav, static_cast<std::uint32_t>(36 + data.size()), 4);
  wav += "WAVEfmt ";
  le(wav, 16, 4);
  le(wav, 1, 2);      // PCM
  le(wav, 1, 2);      // mono
  le(wav, 22050, 4);  // rate
  le(wav, 44100, 4);  // bytes per second
  le(wav, 2, 2);      // block
  le(wav, 16, 2);     // bits
  wav += "data";
  le(wav, static_cast<std::uint32_t>(data.size()), 4);
  return wav + data;
}

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // At 22050 samples per second the click lasts a tenth of a second and the loop four seconds.
    // The third file exists but holds no sound, which sets it apart from a missing one.
    folder.write("sound/click.wav", makeWav(2205));
    folder.write("sound/loop.wav", makeWav(22050 * 4));
    folder.write("sound/broken.wav", "not a sound at all");
    files.setContentRoot(folder.path());
  }
  // This runs before the fixture's members are destroyed, so the engine is gone before the
  // FileUtils object that its file source points to.
  void TearDown() override { AudioEngine::destroyInstance(); }

  // The audio engine, looking content names up in the test's folder.
  AudioEngine* openAudio() {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setFileSource([this] { return &files; });
    return audio;
  }

  int audioLinesAbout(const std::string& text) const {
    int count = 0;
    // The comparison is a bool added to an int, so a line counts once however often the text
    // occurs in it.
    for (const auto& line : log.lines)
      count += line.tag == "AUDIO" && line.message.find(text) != std::string::npos;
    return count;
  }

  testing::TemporaryFolder folder;
  FileUtils files;
  LogCapture log;
};

TEST_F(AudioEngineTest, PlaysLoadedEffectsAndReportsBadFilesOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine* audio = openAudio();
  ASSERT_TRUE(audio->hasDevice());

  EXPECT_TRUE(audio->preloadEffect("sound/click.wav"));
  EXPECT_TRUE(audio->isEffectLoaded("sound/click.wav"));
  EXPECT_NE(audio->playEffect("sound/click.wav", false, 1.0f, 0.0f, 1.0f), AudioEngine::INVALID_AUDIO_ID);
  EXPECT_NE(audio->playEffect("sound/click.wav", false, 1.0f, -0.5f, 0.3f), AudioEngine::INVALID_AUDIO_ID);

  // The log capture lives for the whole test, so the text in `logged` must not turn up in the
  // other case's line, or the count of one would fail.
  struct Case {
    const char* file;
    const char* logged;
  };
  for (const Case& c :
       {Case{"sound/missing.mp3", "no such sound file"}, Case{"sound/broken.wav", "broken.wav"}}) {
    SCOPED_TRACE(c.file);
    // Three plays and the preload below make four failed attempts on the same file, and together
    // they may log one line.
    for (int attempt = 0; attempt < 3; ++attempt) {
      EXPECT_EQ(audio->playEffect(c.file), AudioEngine::INVALID_AUDIO_ID);
    }
    EXPECT_FALSE(audio->preloadEffect(c.file));
    EXPECT_EQ(audioLinesAbout(c.file), 1) << "a bad file is reported once, not on every play";
    EXPECT_EQ(audioLinesAbout(c.logged), 1);
  }
}

TEST_F(AudioEngineTest, CountsThePlayingCopiesOfEachEffect) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine* audio = openAudio();
  ASSERT_TRUE(audio->hasDevice());
  EXPECT_EQ(audio->getPlayingCount("sound/loop.wav"), 0) << "never loaded";

  // The loop lasts four seconds: every copy started here is still playing when counted.
  const int first = audio->playEffect("sound/loop.wav");
  audio->playEffect("sound/loop.wav");
  // The click is started looping because a single run of a tenth of a second could end before it
  // is counted.
  audio->playEffect("sound/click.wav", true);
  EXPECT_EQ(audio->getPlayingCount("sound/loop.wav"), 2);
  EXPECT_EQ(audio->getPlayingCount("sound/click.wav"), 1);

  audio->stopEffect(first);
  EXPECT_EQ(audio->getPlayingCount("sound/loop.wav"), 1);
  audio->stopAllEffects();
  EXPECT_EQ(audio->getPlayingCount("sound/loop.wav"), 0);

  // The oldest copy fades out and stops counting at once; stopping the newer one then
  // leaves none.
  audio->playEffect("sound/loop.wav");
  const int newer = audio->playEffect("sound/loop.wav");
  audio->fadeOutOldestCopy("sound/loop.wav");
  EXPECT_EQ(audio->getPlayingCount("sound/loop.wav"), 1);
  audio->stopEffect(newer);
  EXPECT_EQ(audio->getPlayingCount("sound/loop.wav"), 0) << "the newer copy was the one left";
  // No counted copy of the loop is left here and the other name was never loaded. Both calls must
  // do nothing, and must not create a count.
  audio->fadeOutOldestCopy("sound/loop.wav");
  audio->fadeOutOldestCopy("sound/never-loaded.wav");
  audio->stopAllEffects();
  EXPECT_EQ(audio->getPlayingCount("sound/loop.wav"), 0);
  EXPECT_EQ(audio->getPlayingCount("sound/click.wav"), 0);
}

TEST_F(AudioEngineTest, MusicLoopsUntilStoppedAndStaysLoaded) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine* audio = openAudio();
  ASSERT_TRUE(audio->preloadBackgroundMusic("sound/loop.wav"));

  audio->playBackgroundMusic("sound/loop.wav", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(audio->getBackgroundMusic(), "sound/loop.wav");
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(audio->getBackgroundMusic(), "");
  // Stopping clears the current music's name but keeps the loaded data, so a later play needs no
  // new preload.
  EXPECT_TRUE(audio->isMusicLoaded("sound/loop.wav"));

  audio->playBackgroundMusic("sound/loop.wav", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->playBackgroundMusic("sound/missing.mp3", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a missing file does not stop the music that plays";
  EXPECT_EQ(audio->getBackgroundMusic(), "sound/loop.wav");
}

TEST_F(AudioEngineTest, WithoutAnAudioDeviceEverythingIsSilentAndSafe) {
  setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
  AudioEngine* audio = openAudio();
  // The variable goes back to the dummy driver at once so that the bad name does not leak into
  // later tests in this process. The engine already exists by now, and the check below still
  // expects it to have no device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(audio->hasDevice());

  EXPECT_FALSE(audio->preloadEffect("sound/click.wav"));
  EXPECT_EQ(audio->playEffect("sound/click.wav"), AudioEngine::INVALID_AUDIO_ID);
  audio->playBackgroundMusic("sound/loop.wav", true);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->stopBackgroundMusic();
  audio->stopAllEffects();
  audio->pauseAll();
  audio->resumeAll();
  audio->setEffectsVolume(0.5f);
  // The volume is kept as a setting even though there is nothing to play it on.
  EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);

  EXPECT_EQ(audio->playEffect("sound/missing.mp3"), AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(audioLinesAbout("sound/missing.mp3"), 1)
      << "missing files are still worth a line without a device";
}

}  // namespace
}  // namespace engine
