// The desktop: DesktopHost stands in for the activity, and the save folder is on disk.
#include "game/app/DesktopHost.h"
#include "game/app/HostServices.h"

std::unique_ptr<PlatformHost> createLocalHost(SessionSlot<LanguageManager>& texts) {
  return std::make_unique<DesktopHost>(texts);
}

void openSaveStorage() {}

bool hostLetsPlayerQuit() { return true; }
