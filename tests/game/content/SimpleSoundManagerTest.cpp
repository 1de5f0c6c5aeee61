#include "game/content/SimpleSoundManager.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <optional>
#include <string>
#include <vector>

#include <cstdlib>

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "game/data/PlayerInfo.h"
#include "support/LayerSessions.h"
#include "support/LogCapture.h"

namespace {

double gainDb(double gain) { return 20 * std::log10(std::max(gain, 1e-9)); }

// The RMS of a content sound as the mixer decodes it for the device.
double rmsDbfs(const std::string& file) {
  const std::string path = engine::Director::getInstance()->getFileUtils()->fullPathForFilename(file);
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  EXPECT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
  if (!chunk) return -200;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  EXPECT_EQ(format, AUDIO_F32SYS) << "the mixer mixes in floats";
  const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
  const std::size_t count = chunk->alen / sizeof(float);
  double squares = 0;
  for (std::size_t i = 0; i < count; ++i) squares += static_cast<double>(samples[i]) * samples[i];
  Mix_FreeChunk(chunk);
  return gainDb(count ? std::sqrt(squares / static_cast<double>(count)) : 0);
}

// The shipped sounds, played on SDL's silent "dummy" device.
class SimpleSoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_CONTENT_DIR);
    engine::Director::getInstance()->getFileUtils()->setWritablePath(saves.path());
    ASSERT_TRUE(engine::AudioEngine::getInstance()->hasDevice());
  }
  void TearDown() override {
    session.reset();
    engine::AudioEngine::destroyInstance();
    engine::Director::purgeDirector();
    engine::AutoreleasePool::getInstance().clear();  // the profile's records
  }

  static void nextFrame() { engine::Director::getInstance()->stepFrame(1.0f / 60); }
  static int playing(const std::string& effect) {
    return engine::AudioEngine::getInstance()->getPlayingCount(SimpleSoundManager::getFileName(effect));
  }

  engine::testing::TemporaryFolder saves;
  std::optional<ContentSession> session{std::in_place};
};

TEST_F(SimpleSoundManagerTest, CreationPreloadsEveryEffectAndTheMusicWithoutAMissingFile) {
  LogCapture log;
  session->sounds.get();
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  for (const char* effect : SimpleSoundManager::kPreloadedEffects) {
    EXPECT_TRUE(audio->isEffectLoaded(SimpleSoundManager::getFileName(effect))) << effect;
  }
  EXPECT_TRUE(audio->isMusicLoaded("sound/background.mp3"));
  EXPECT_TRUE(log.lines.empty()) << log.lines.front().message;
}

TEST_F(SimpleSoundManagerTest, EffectsObeyTheSoundSwitchAtEachCallAndTheListenerHearsOnlyThoseStarted) {
  SimpleSoundManager* sounds = session->sounds.get();
  PlayerInfo* player = session->profile.get();
  std::vector<std::string> heard;
  sounds->setEffectListener([&heard](const std::string& name) { heard.push_back(name); });
  struct Case {
    bool soundOn;
    bool plays;
  };
  // Off, then on again: the next call after switching back is heard.
  for (const Case& c : {Case{true, true}, Case{false, false}, Case{false, false}, Case{true, true}}) {
    player->setIsSound(c.soundOn);
    engine::AudioEngine::getInstance()->stopAllEffects();
    nextFrame();
    EXPECT_EQ(sounds->playEffect("click") != engine::AudioEngine::INVALID_AUDIO_ID, c.plays) << c.soundOn;
  }
  player->setIsMusic(false);
  EXPECT_NE(sounds->playEffect("dino_roar"), engine::AudioEngine::INVALID_AUDIO_ID)
      << "music has its own switch";
  EXPECT_EQ(heard, (std::vector<std::string>{"click", "click", "dino_roar"}));
}

TEST_F(SimpleSoundManagerTest, OneFrameStartsOneCopyOfASoundHoweverManyAskForIt) {
  SimpleSoundManager* sounds = session->sounds.get();
  std::vector<std::string> heard;
  sounds->setEffectListener([&heard](const std::string& name) { heard.push_back(name); });

  // A bite through three cars, an explosion among them: one bite and one explosion.
  nextFrame();
  const int bite = sounds->playEffect("dino_attack_1");
  ASSERT_NE(bite, engine::AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(sounds->playEffect("dino_attack_1"), bite) << "the copy already started stands for the others";
  EXPECT_NE(sounds->playEffect("explosion_1"), engine::AudioEngine::INVALID_AUDIO_ID) << "another sound";
  EXPECT_EQ(sounds->playEffect("dino_attack_1"), bite);
  EXPECT_EQ(playing("dino_attack_1"), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"dino_attack_1", "explosion_1"}));

  nextFrame();
  const int nextBite = sounds->playEffect("dino_attack_1");
  EXPECT_NE(nextBite, engine::AudioEngine::INVALID_AUDIO_ID);
  EXPECT_NE(nextBite, bite) << "the next frame's bite is a copy of its own";
  EXPECT_EQ(playing("dino_attack_1"), 2);
}

TEST_F(SimpleSoundManagerTest, OverlappingCopiesOfASoundAreCappedAndPoliceShotsSpacedOut) {
  SimpleSoundManager* sounds = session->sounds.get();
  int started = 0;
  sounds->setEffectListener([&started](const std::string&) { ++started; });
  struct Case {
    const char* effect;
    int cap;
    int started;  // of the 15 asked for
  };
  // Asked for every frame for a quarter of a second: each of these lasts longer than that,
  // so no copy ends on its own. The bites are the player's: each is heard, fading out the
  // oldest copy; the others are dropped beyond their cap.
  for (const Case& c : {Case{"dino_attack_2", 2, 15}, Case{"explosion_2", 2, 2}, Case{"dino_roar", 1, 1},
                        Case{"police_shoot", 1, 1}, Case{"tank_shoot", 1, 1}}) {
    SCOPED_TRACE(c.effect);
    started = 0;
    for (int frame = 0; frame < 15; ++frame) {
      nextFrame();
      sounds->playEffect(c.effect);
      EXPECT_LE(playing(c.effect), c.cap);
    }
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(playing(c.effect), c.cap);
    engine::AudioEngine::getInstance()->stopAllEffects();
  }

  // A police shot finds no copy playing, yet the next is heard only a second and a half
  // after the last: the shots of a street of police are a shot now and then.
  for (int frame = 0; frame < 90; ++frame) nextFrame();
  started = 0;
  int framesToSecond = -1;
  ASSERT_NE(sounds->playEffect("police_shoot"), engine::AudioEngine::INVALID_AUDIO_ID);
  engine::AudioEngine::getInstance()->stopAllEffects();
  for (int frame = 1; frame <= 120 && framesToSecond < 0; ++frame) {
    nextFrame();
    if (sounds->playEffect("police_shoot") != engine::AudioEngine::INVALID_AUDIO_ID) framesToSecond = frame;
    engine::AudioEngine::getInstance()->stopAllEffects();
  }
  EXPECT_EQ(framesToSecond, 90);
  EXPECT_EQ(started, 2);
}

TEST_F(SimpleSoundManagerTest, ALoneBiteIsAtLeastThreeDecibelsOverTheMusicOverItsLength) {
  // The decoded sounds at the gains they are mixed with: the RMS of each bite over its whole
  // length against the music's over the loop.
  session->sounds.get();
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  const double music = rmsDbfs(SimpleSoundManager::getFileName("background")) + gainDb(audio->getBackgroundMusicVolume());
  for (const char* bite : {"dino_attack_1", "dino_attack_2", "dino_attack_3"}) {
    const double level = rmsDbfs(SimpleSoundManager::getFileName(bite)) +
                         gainDb(SimpleSoundManager::getEffectGain(bite) * audio->getEffectsVolume());
    std::printf("%s %.1f dBFS over the music's %.1f dBFS\n", bite, level, music);
    EXPECT_GE(level - music, 3.0) << bite;
  }
}

TEST_F(SimpleSoundManagerTest, MusicOffPlaysNothingButLeavesPlayingMusicAlone) {
  SimpleSoundManager* sounds = session->sounds.get();
  PlayerInfo* player = session->profile.get();
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();

  player->setIsMusic(false);
  sounds->playMusic("background");
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());

  player->setIsMusic(true);
  sounds->playMusic("background");
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());

  player->setIsMusic(false);
  sounds->playMusicBoss();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "switching music off does not stop it";
  EXPECT_FALSE(audio->isMusicLoaded("sound/music_boss.mp3")) << "the boss music was not started";

  player->setIsSound(false);
  sounds->stopMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "stopping ignores the switches";
}

}  // namespace
