#include "game/content/SimpleSoundManager.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(sounds->playEffect("click") != engine::AudioEngine::INVALID_AUDIO_ID, c.plays) << c.soundOn;
  }
  player->setIsMusic(false);
  EXPECT_NE(sounds->playEffect("dino_roar"), engine::AudioEngine::INVALID_AUDIO_ID)
      << "music has its own switch";
  EXPECT_EQ(heard, (std::vector<std::string>{"click", "click", "dino_roar"}));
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
