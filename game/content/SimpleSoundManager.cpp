#include "game/content/SimpleSoundManager.h"

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/AssetAvailability.h"
#include "game/content/ContentGroups.h"
#include "game/content/SoundMix.h"
#include "game/data/PlayerInfo.h"

SimpleSoundManager* SimpleSoundManager::getInstance() {
  return SessionSlot<SimpleSoundManager>::current().get();
}

void SimpleSoundManager::destroyInstance() { SessionSlot<SimpleSoundManager>::current().reset(); }

SimpleSoundManager::SimpleSoundManager(SessionSlot<PlayerInfo>& profile) : profile(profile) {
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  audio->setFileSource([] { return engine::Director::getInstance()->getFileUtils(); });
  audio->setBackgroundMusicVolume(sound_mix::kMusicVolume);
  audio->setEffectsVolume(sound_mix::kEffectsVolume);
  for (const char* effect : kPreloadedEffects) preloadEffect(effect);
  // Music still to be fetched is loaded when it first plays.
  if (engine::Director::getInstance()->getAssets()->isAvailable(content_groups::music(kPreloadedMusic)))
    preloadMusic(kPreloadedMusic);
}

std::string SimpleSoundManager::getFileName(const std::string& name) { return "sound/" + name + ".mp3"; }

float SimpleSoundManager::getEffectGain(const std::string& name) { return sound_mix::effectMix(name).gain; }

// A missing or broken file is the audio engine's to report (once, with the file name).
void SimpleSoundManager::preloadEffect(const std::string& name) {
  engine::AudioEngine::getInstance()->preloadEffect(getFileName(name));
}

void SimpleSoundManager::preloadMusic(const std::string& name) {
  engine::AudioEngine::getInstance()->preloadBackgroundMusic(getFileName(name));
}

int SimpleSoundManager::playEffect(const std::string& name) {
  if (!profile->getIsSound()) return engine::AudioEngine::INVALID_AUDIO_ID;
  const std::uint64_t frame = engine::Director::getInstance()->getTotalFrames();
  const sound_mix::EffectMix& mix = sound_mix::effectMix(name);
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  const std::string file = getFileName(name);
  auto last = lastStarts.find(name);
  if (last != lastStarts.end()) {
    // Many callers in one frame (a bite through a crowd) are one sound: the copy already
    // started stands for them all. A frame count below the last start is a new Director.
    if (last->second.frame == frame) return last->second.audioId;
    const bool tooSoon = frame > last->second.frame &&
                         frame - last->second.frame < static_cast<std::uint64_t>(mix.minFramesApart);
    if (tooSoon) return engine::AudioEngine::INVALID_AUDIO_ID;
  }
  if (audio->getPlayingCount(file) >= mix.maxCopies) {
    if (mix.overCap == sound_mix::OverCap::DROP_NEW) return engine::AudioEngine::INVALID_AUDIO_ID;
    audio->fadeOutOldestCopy(file);
  }
  if (effectListener) effectListener(name);
  const int audioId = audio->playEffect(file, false, 1.0f, 0.0f, mix.gain);
  lastStarts[name] = {frame, audioId};
  return audioId;
}

void SimpleSoundManager::playMusic(const std::string& name) {
  if (!profile->getIsMusic()) return;
  engine::AudioEngine::getInstance()->playBackgroundMusic(getFileName(name), true);
}

void SimpleSoundManager::playMenuMusic() {
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  const std::string file = getFileName(sound_mix::kMenuMusic);
  // From one menu to the next the music plays on rather than starting over.
  if (audio->getBackgroundMusic() == file && audio->isBackgroundMusicPlaying()) return;
  // The gameplay's music ends with the level, whether the menus' starts or not.
  stopMusic();
  // Where the music still has to be fetched (the main menu asks for it after what Play
  // needs), the menus stay silent until a menu opens with it there.
  if (!engine::Director::getInstance()->getAssets()->isAvailable(content_groups::music(sound_mix::kMenuMusic)))
    return;
  playMusic(sound_mix::kMenuMusic);
}

void SimpleSoundManager::stopMusic() { engine::AudioEngine::getInstance()->stopBackgroundMusic(); }
