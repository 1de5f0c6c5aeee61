#include "game/app/GameSession.h"

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/io/UserDefault.h"
#include "engine/ui/LayoutReader.h"
#include "game/app/AndroidPlatformHelper.h"
#include "game/app/GS_Loading.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/content/ParticleManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/GameState.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/play/GameLevel.h"
#include "game/world/ItemFactory.h"
#include "game/world/MyCamera.h"

GameSession::GameSession()
    : handedDown{profile, catalogue, texts, sounds,    particles,   animations,
                 items,   camera,    level, navigator, hostRequests, hostBridge} {
  // The profile reads the catalogue's levels and upgrade values; the sounds obey the
  // profile's switches.
  profile.makeWith(catalogue);
  sounds.makeWith(profile);
}

GameSession::~GameSession() {
  // The host bridge first, while the scene its video shows over and the scheduler its
  // timers run on still exist.
  hostBridge.reset();
  // The money picked up in a level or an endless run still going is the player's.
  if (loadFinished && profile.has()) profile->saveUnsavedMoney();
  // Then a screen still up, and the engine with it: leaving may still save the profile or
  // free the level.
  engine::Director* director = engine::Director::getInstance();
  const bool screenUp = director->getRunningScene() || director->getNextScene();
  // The purge also writes the settings store the Director holds.
  if (screenUp) {
    engine::Director::purgeDirector();
    director = nullptr;
  }
  // A screen made but never run goes too, while the services it was handed are still here.
  engine::AutoreleasePool::getInstance().clear();
  GameState::sCurrentGS = nullptr;
  // The layouts' texts came from this session's language.
  engine::ui::LayoutReader::setTextResolver(nullptr);
  level.reset();
  items.reset();
  camera.reset();
  animations.reset();
  particles.reset();
  sounds.reset();
  engine::AudioEngine::destroyInstance();
  texts.reset();
  catalogue.reset();
  profile.reset();
  // Writes whatever the profile left pending (the purge above already did).
  if (director) director->resetUserDefault();
  loadFinished = false;
}
