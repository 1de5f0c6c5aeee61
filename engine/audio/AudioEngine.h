#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class FileUtils;

// Sound effects and one stream of background music, on SDL_mixer. It is the audio device,
// of which a process has one, so it is a singleton; it outlives the Directors that come
// and go in tests, so it asks for the file utilities it resolves names with each time it
// loads (setFileSource).
//
// Files are content names ("sound/click.mp3") resolved through those file utilities, or
// absolute paths. Nothing here fails loudly: a file that is missing or does not decode plays
// nothing and is logged once ("AUDIO: <file>: …"); with no audio device at all (or
// SDL_AUDIODRIVER=dummy) every call works and nothing is heard.
class AudioEngine {
 public:
  static constexpr int INVALID_AUDIO_ID = -1;

  // Opens the audio device on first use.
  static AudioEngine* getInstance();
  // Stops everything, frees every sound and closes the device.
  static void destroyInstance();

  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Where content names are looked up: called at each load, so it may follow the file
  // utilities of whichever Director exists then. Without one (or when it gives none) only
  // absolute paths play.
  void setFileSource(std::function<const FileUtils*()> source) { fileSource = std::move(source); }

  // False when no audio device could be opened (everything is silent then).
  bool hasDevice() const { return deviceOpen; }

  // Decodes an effect now so the first play does not stall; true when it is ready.
  bool preloadEffect(const std::string& file);
  // Plays an effect once (or for ever when looping). Gain 0…1; pan −1 (left) … 1 (right);
  // pitch other than 1 is not supported and plays at 1. Returns the id of the playing
  // sound, or INVALID_AUDIO_ID when nothing plays (missing file, no device, all channels busy).
  int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                 float gain = 1.0f);
  // How many copies of the effect are playing now, not counting those fading out (0 for
  // one never loaded).
  int getPlayingCount(const std::string& file) const;
  // Fades out the copy of the effect that started first among those playing, over a few
  // milliseconds (cutting it dead would click); nothing when none plays.
  void fadeOutOldestCopy(const std::string& file);
  void stopEffect(int audioId);
  void stopAllEffects();
  // Frees a preloaded effect (stopping it where it plays).
  void unloadEffect(const std::string& file);
  // The volume all effects are scaled by, 0…1.
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return effectsVolume; }

  bool preloadBackgroundMusic(const std::string& file);
  // Starts the music (replacing what plays); looping plays it for ever.
  void playBackgroundMusic(const std::string& file, bool loop = true);
  // Stops the music; it stays loaded for the next play.
  void stopBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  // The file of the music last started and not stopped since; "" when none.
  const std::string& getBackgroundMusic() const { return currentMusic; }
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return musicVolume; }

  // The application went to the background / came back: everything pauses and resumes.
  void pauseAll();
  void resumeAll();

  // What the engine has loaded, for tests and the content check.
  bool isEffectLoaded(const std::string& file) const;
  bool isMusicLoaded(const std::string& file) const;

 private:
  AudioEngine();
  ~AudioEngine();

  // The full path of a content name; "" (logged once) when it does not exist.
  std::string resolve(const std::string& file);
  void reportOnce(const std::string& file, const char* problem);
  // The decoded chunk for the file, loading it if needed; none on failure.
  void* chunkFor(const std::string& file);
  void* musicFor(const std::string& file);

  std::function<const FileUtils*()> fileSource;
  bool deviceOpen = false;
  bool ownsAudioSubsystem = false;
  std::map<std::string, void*> chunks;  // Mix_Chunk*, by the name callers use
  std::map<std::string, void*> musics;  // Mix_Music*
  std::set<std::string> reported;       // files already logged
  std::string currentMusic;
  // The order in which the channels' sounds started (a count of every start).
  std::vector<std::uint64_t> channelStarts;
  std::uint64_t starts = 0;
  float effectsVolume = 1.0f;
  float musicVolume = 1.0f;
};

}  // namespace engine
