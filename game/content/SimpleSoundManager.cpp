#include "game/content/SimpleSoundManager.h"

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/AssetAvailability.h"
#include "game/content/ContentGroups.h"
#include "game/data/PlayerInfo.h"

namespace {
// About −4.4 dB each.
constexpr float kMusicVolume = 0.6f;
constexpr float kEffectsVolume = 0.6f;
}  // namespace

SimpleSoundManager* SimpleSoundManager::getInstance() {
  return SessionSlot<SimpleSoundManager>::current().get();
}

void SimpleSoundManager::destroyInstance() { SessionSlot<SimpleSoundManager>::current().reset(); }

SimpleSoundManager::SimpleSoundManager() {
  // The game's mix: music and effects each below full scale, so that a bite over the music
  // keeps its punch without reaching the output limiter, which only softens the rare moment
  // when many loud sounds meet.
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  audio->setFileSource([] { return engine::Director::getInstance()->getFileUtils(); });
  audio->setBackgroundMusicVolume(kMusicVolume);
  audio->setEffectsVolume(kEffectsVolume);
  for (const char* effect : kPreloadedEffects) preloadEffect(effect);
  // Music still to be fetched is loaded when it first plays.
  if (engine::Director::getInstance()->getAssets()->isAvailable(content_groups::music(kPreloadedMusic)))
    preloadMusic(kPreloadedMusic);
}

std::string SimpleSoundManager::getFileName(const std::string& name) { return "sound/" + name + ".mp3"; }

// A missing or broken file is the audio engine's to report (once, with the file name).
void SimpleSoundManager::preloadEffect(const std::string& name) {
  engine::AudioEngine::getInstance()->preloadEffect(getFileName(name));
}

void SimpleSoundManager::preloadMusic(const std::string& name) {
  engine::AudioEngine::getInstance()->preloadBackgroundMusic(getFileName(name));
}

int SimpleSoundManager::playEffect(const std::string& name) {
  if (!PlayerInfo::getInstance()->getIsSound()) return engine::AudioEngine::INVALID_AUDIO_ID;
  if (effectListener) effectListener(name);
  return engine::AudioEngine::getInstance()->playEffect(getFileName(name), false, 1.0f, 0.0f, 1.0f);
}

void SimpleSoundManager::playMusic(const std::string& name) {
  if (!PlayerInfo::getInstance()->getIsMusic()) return;
  engine::AudioEngine::getInstance()->playBackgroundMusic(getFileName(name), true);
}

void SimpleSoundManager::stopMusic() { engine::AudioEngine::getInstance()->stopBackgroundMusic(); }
