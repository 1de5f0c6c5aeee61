#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/SoftLimiter.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Path.h"

namespace engine {

namespace {

AudioEngine* instance = nullptr;

// Enough for the busiest moment of a level (gunfire, explosions, a roar) without cutting
// sounds short; a play beyond that finds no channel and is dropped.
constexpr int CHANNELS = 32;
// Long enough not to click, short enough to be gone before the next copy's attack.
constexpr int kFadeOutMs = 30;

Mix_Chunk* asChunk(void* chunk) { return static_cast<Mix_Chunk*>(chunk); }
Mix_Music* asMusic(void* music) { return static_cast<Mix_Music*>(music); }

int toMixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The mixer's output in floats, after music and every channel were summed: softened where
// the sum goes past the limiter's threshold (SDL sums floats without clipping them).
void limitOutput(void*, Uint8* stream, int length) {
  SoftLimiter::limit(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
  if (!instance) instance = new AudioEngine();
  return instance;
}

void AudioEngine::destroyInstance() {
  delete instance;
  instance = nullptr;
}

AudioEngine::AudioEngine() {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      logWarning("AUDIO", "no audio device, sound stays silent: %s", SDL_GetError());
      return;
    }
    ownsAudioSubsystem = true;
  }
  Mix_Init(MIX_INIT_MP3);
  // Mixed in floats, so that loud moments add up beyond full scale and the limiter, not the
  // mixer, decides what reaches the device (SDL converts to the device's own format).
  if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
    logWarning("AUDIO", "no audio device, sound stays silent: %s", Mix_GetError());
    return;
  }
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_F32SYS) {
    Mix_SetPostMix(limitOutput, nullptr);
  } else {
    logWarning("AUDIO", "the mixer does not mix in floats: loud moments may clip");
  }
  Mix_AllocateChannels(CHANNELS);
  channelStarts.assign(CHANNELS, 0);
  deviceOpen = true;
}

AudioEngine::~AudioEngine() {
  if (deviceOpen) {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  for (auto& [file, chunk] : chunks) Mix_FreeChunk(asChunk(chunk));
  for (auto& [file, music] : musics) Mix_FreeMusic(asMusic(music));
  if (deviceOpen) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioEngine::reportOnce(const std::string& file, const char* problem) {
  if (reported.insert(file).second) logWarning("AUDIO", "%s: %s", file.c_str(), problem);
}

std::string AudioEngine::resolve(const std::string& file) {
  const FileUtils* files = fileSource ? fileSource() : nullptr;
  std::error_code ignored;
  std::string path = files ? files->fullPathForFilename(file) : (path::isAbsolute(file) ? file : "");
  if (path.empty() || !(files ? files->isFileExist(path) : std::filesystem::is_regular_file(path, ignored))) {
    reportOnce(file, "no such sound file, nothing plays");
    return "";
  }
  return path;
}

void* AudioEngine::chunkFor(const std::string& file) {
  if (auto found = chunks.find(file); found != chunks.end()) return found->second;
  std::string path = resolve(file);
  // Without a device SDL_mixer cannot decode (it converts to the device's format), but a
  // missing file is still worth its log line.
  if (path.empty() || !deviceOpen) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    reportOnce(file, Mix_GetError());
    return nullptr;
  }
  chunks[file] = chunk;
  return chunk;
}

void* AudioEngine::musicFor(const std::string& file) {
  if (auto found = musics.find(file); found != musics.end()) return found->second;
  std::string path = resolve(file);
  if (path.empty() || !deviceOpen) return nullptr;
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  if (!music) {
    reportOnce(file, Mix_GetError());
    return nullptr;
  }
  musics[file] = music;
  return music;
}

bool AudioEngine::preloadEffect(const std::string& file) { return chunkFor(file) != nullptr; }

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  (void)pitch;  // SDL_mixer plays at the recorded pitch; the game asks only for 1
  Mix_Chunk* chunk = asChunk(chunkFor(file));
  if (!chunk) return INVALID_AUDIO_ID;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return INVALID_AUDIO_ID;  // every channel busy: this one is dropped
  channelStarts[static_cast<std::size_t>(channel)] = ++starts;
  Mix_Volume(channel, toMixerVolume(gain * effectsVolume));
  // Panning attenuates one side; centred sounds need no effect on the channel at all.
  if (pan == 0.0f) {
    Mix_SetPanning(channel, 255, 255);
  } else {
    float p = std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
  }
  return channel;
}

int AudioEngine::getPlayingCount(const std::string& file) const {
  auto found = chunks.find(file);
  if (!deviceOpen || found == chunks.end()) return 0;
  int playing = 0;
  for (int channel = 0; channel < CHANNELS; ++channel) {
    playing += Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == found->second &&
               Mix_FadingChannel(channel) != MIX_FADING_OUT;
  }
  return playing;
}

void AudioEngine::fadeOutOldestCopy(const std::string& file) {
  auto found = chunks.find(file);
  if (!deviceOpen || found == chunks.end()) return;
  int oldest = -1;
  for (int channel = 0; channel < CHANNELS; ++channel) {
    const bool copy = Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == found->second &&
                      Mix_FadingChannel(channel) != MIX_FADING_OUT;
    if (copy && (oldest < 0 || channelStarts[static_cast<std::size_t>(channel)] <
                                   channelStarts[static_cast<std::size_t>(oldest)]))
      oldest = channel;
  }
  if (oldest >= 0) Mix_FadeOutChannel(oldest, kFadeOutMs);
}

void AudioEngine::stopEffect(int audioId) {
  if (deviceOpen && audioId >= 0 && audioId < CHANNELS) Mix_HaltChannel(audioId);
}

void AudioEngine::stopAllEffects() {
  if (deviceOpen) Mix_HaltChannel(-1);
}

void AudioEngine::unloadEffect(const std::string& file) {
  auto found = chunks.find(file);
  if (found == chunks.end()) return;
  // A chunk may not be freed while a channel plays it.
  for (int channel = 0; channel < CHANNELS; ++channel) {
    if (Mix_GetChunk(channel) == found->second && Mix_Playing(channel)) Mix_HaltChannel(channel);
  }
  Mix_FreeChunk(asChunk(found->second));
  chunks.erase(found);
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume = std::clamp(volume, 0.0f, 1.0f);
  if (deviceOpen) Mix_Volume(-1, toMixerVolume(effectsVolume));
}

bool AudioEngine::preloadBackgroundMusic(const std::string& file) { return musicFor(file) != nullptr; }

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  Mix_Music* music = asMusic(musicFor(file));
  if (!music) return;
  Mix_VolumeMusic(toMixerVolume(musicVolume));
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
    reportOnce(file, Mix_GetError());
    return;
  }
  currentMusic = file;
}

void AudioEngine::stopBackgroundMusic() {
  if (deviceOpen) Mix_HaltMusic();
  currentMusic.clear();
}

bool AudioEngine::isBackgroundMusicPlaying() const { return deviceOpen && Mix_PlayingMusic() != 0; }

void AudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (deviceOpen) Mix_VolumeMusic(toMixerVolume(musicVolume));
}

void AudioEngine::pauseAll() {
  if (!deviceOpen) return;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void AudioEngine::resumeAll() {
  if (!deviceOpen) return;
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

bool AudioEngine::isEffectLoaded(const std::string& file) const { return chunks.count(file) != 0; }

bool AudioEngine::isMusicLoaded(const std::string& file) const { return musics.count(file) != 0; }

}  // namespace engine
