#pragma once

#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/content/ParticleManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/SessionSlot.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/world/ItemFactory.h"
#include "game/world/MyCamera.h"
#include "game/world/SessionMapServices.h"

// One test case's share of the game session, for the suites of the layers below the screens:
// the services of the layers the suite links, made with the fixture and dropped with it,
// newest first, so no case sees another's. (The screens' suites make the app's whole
// GameSession instead.)
struct DataSession {
  DataSession() { profile.makeWith(catalogue); }
  SessionSlot<PlayerInfo> profile;
  SessionSlot<GameData> catalogue;
};

struct ContentSession : DataSession {
  ContentSession() { sounds.makeWith(profile); }
  SessionSlot<LanguageManager> texts;
  SessionSlot<SimpleSoundManager> sounds;
  SessionSlot<ParticleManager> particles;
  SessionSlot<AnimatePacker3> animations;
};

// With the map's services over those slots, for the maps and units a suite makes.
struct WorldSession : ContentSession {
  SessionSlot<MyCamera> camera;
  SessionSlot<ItemFactory> items;
  SessionMapServices units{profile, catalogue, sounds, particles, animations, camera, items};
};
