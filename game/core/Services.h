#pragma once

#include "game/core/SessionSlot.h"

class AndroidPlatformHelper;
class AnimatePacker3;
class GameData;
class GameLevel;
class HostRequests;
class ItemFactory;
class LanguageManager;
class MyCamera;
class ParticleManager;
class PlayerInfo;
class ScreenNavigator;
class SimpleSoundManager;

// What the game session hands a screen or a pop-up when it is made, instead of the screen
// reaching for instances of its own: the profile, the catalogue, the content services, the
// level's services and the screen seams. The session owns every one and outlives every
// screen; a slot makes its service on first use (`services.profile->getGold()`), and the
// gameplay screen resets the level, the camera and the pickups' slots for every level.
struct Services {
  SessionSlot<PlayerInfo>& profile;
  SessionSlot<GameData>& catalogue;
  SessionSlot<LanguageManager>& texts;
  SessionSlot<SimpleSoundManager>& sounds;
  SessionSlot<ParticleManager>& particles;
  SessionSlot<AnimatePacker3>& animations;
  SessionSlot<ItemFactory>& items;
  SessionSlot<MyCamera>& camera;
  SessionSlot<GameLevel>& level;
  ScreenNavigator& navigator;
  HostRequests& host;
  // The bridge to the host's platform (its rewarded videos, sharing, rating).
  SessionSlot<AndroidPlatformHelper>& hostBridge;
};
