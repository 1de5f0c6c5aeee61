#pragma once

#include <memory>

#include "game/core/SessionSlot.h"

class LanguageManager;
class PlatformHost;

// What differs between the hosts the game runs in, chosen by the build (one source file per
// host; the desktop's and the browser's):
// - the stand-in for the platform's activity where there is no Java one;
// - where the save folder is kept: the disk as it is, or the browser's storage, which must be
//   loaded (GS_Loading waits for FileUtils' writable storage to be ready) before the profile
//   is read;
// - whether the player quits the game from its menu: a desktop window is closed by the game,
//   a browser tab is not.
std::unique_ptr<PlatformHost> createLocalHost(SessionSlot<LanguageManager>& texts);
void openSaveStorage();
bool hostLetsPlayerQuit();
