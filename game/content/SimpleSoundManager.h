#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include "game/core/SessionSlot.h"

class PlayerInfo;

// The game's sound effects and music by short name (a singleton): a sound named N is the
// file "sound/N.mp3". Creating the manager preloads every effect the game plays and the
// gameplay music, so that no sound stalls a frame the first time it is heard.
//
// Playing obeys the player's switches in the profile at the moment of the call: with
// sound off an effect is not started at all, with music off `playMusic` does nothing
// (and leaves music that already plays alone). `stopMusic` always stops.
//
// Each effect follows its rule in the mix (SoundMix.h): its gain, at most one start a frame,
// a cap on the copies heard at once and, for some, a least time between two starts.
class SimpleSoundManager {
 public:
  // The effects preloaded at creation, in their order; the music is "background".
  static constexpr const char* kPreloadedEffects[] = {
      "click",           "dino_idle_1",    "dino_idle_2",         "dino_idle_3",
      "dino_attack_1",   "dino_attack_2",  "dino_attack_3",       "explosion_1",
      "explosion_2",     "helicopter_gun", "helicopter_hovering", "machine_shoot_1",
      "machine_shoot_2", "man_yell_1",     "woman_yell",          "police_shoot",
      "solider_shoot",   "tank_shoot",     "building_falldown",   "dino_hitground",
      "dino_roar"};
  static constexpr const char* kPreloadedMusic = "background";

  // The current game session's instance, made on first use; destroyInstance deletes it.
  static SimpleSoundManager* getInstance();
  static void destroyInstance();

  // "sound/" + name + ".mp3".
  static std::string getFileName(const std::string& name);

  // The gain an effect plays at, before the effects volume.
  static float getEffectGain(const std::string& name);

  void preloadEffect(const std::string& name);
  void preloadMusic(const std::string& name);

  // Plays the effect once, unless sound is switched off or its rule in the mix holds it
  // back. A second call in the same frame starts nothing and gives the id of the copy the
  // first one started. Returns the engine's id of the playing sound, or -1 when nothing plays.
  int playEffect(const std::string& name);
  // Told the name of every effect `playEffect` starts (none while sound is off), before the
  // audio engine plays it: how a test hears which effects the game asked for. Empty by
  // default; the game itself never sets it.
  using EffectListener = std::function<void(const std::string& name)>;
  void setEffectListener(EffectListener listener) { effectListener = std::move(listener); }
  // Starts the music, looping, unless music is switched off.
  void playMusic(const std::string& name);
  void playMusicIntro() { playMusic("intro"); }
  void playMusicBoss() { playMusic("music_boss"); }
  // The menus' music, unless it plays already (it goes on from one menu to the next) or
  // music is switched off.
  void playMenuMusic();
  // Stops the music (it stays loaded); whatever the switches say.
  void stopMusic();

 private:
  friend class SessionSlot<SimpleSoundManager>;
  // The profile of the same session: its sound and music switches.
  explicit SimpleSoundManager(SessionSlot<PlayerInfo>& profile);

  SessionSlot<PlayerInfo>& profile;

  EffectListener effectListener;
  // The last start of each effect asked for: its frame and the copy it started.
  struct LastStart {
    std::uint64_t frame = 0;
    int audioId = -1;
  };
  std::map<std::string, LastStart> lastStarts;
};
