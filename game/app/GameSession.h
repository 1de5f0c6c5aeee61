#pragma once

#include "game/core/HostRequests.h"
#include "game/core/ScreenNavigator.h"
#include "game/core/Services.h"
#include "game/core/SessionSlot.h"

class AndroidPlatformHelper;

// One run of the game. The session owns the game's services — the profile, the catalogue,
// the texts, the sounds, the particles, the animation packs, the host bridge, the screen
// navigator and the host requests, and the running level with its camera and pickups — and
// hands the screens what they use (`services()`). The app delegate makes it at launch and
// drops it when the game ends; tests make one per case.
//
// While it lives its slots are the current ones, so the few places that are not handed a
// service (the rules' `getInstance` shims, the host's native callbacks) find its instances.
// Dropping it ends the run in order: the host bridge first, while the scene and the
// scheduler its video uses are there; then a screen still up leaves (the engine is purged
// with it), while everything its exit may still use (saving the profile, say) exists; then
// the level, its camera and its pickups; the content services; the catalogue and the
// profile; last the settings store writes what is pending. The next session starts as a
// first launch.
class GameSession {
 public:
  GameSession();
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  const Services& services() const { return handedDown; }
  ScreenNavigator& getNavigator() { return navigator; }
  HostRequests& getHostRequests() { return hostRequests; }
  SessionSlot<AndroidPlatformHelper>& getHostBridge() { return hostBridge; }

 private:
  SessionSlot<PlayerInfo> profile;
  SessionSlot<GameData> catalogue;
  SessionSlot<LanguageManager> texts;
  SessionSlot<SimpleSoundManager> sounds;
  SessionSlot<ParticleManager> particles;
  SessionSlot<AnimatePacker3> animations;
  SessionSlot<AndroidPlatformHelper> hostBridge;
  SessionSlot<MyCamera> camera;
  SessionSlot<ItemFactory> items;
  SessionSlot<GameLevel> level;
  ScreenNavigator navigator;
  HostRequests hostRequests;
  Services handedDown;
};
