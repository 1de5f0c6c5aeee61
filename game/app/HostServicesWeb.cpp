// The browser: the web host stands in for the activity, and the save folder, in memory, is
// kept in the browser's storage.
#include "engine/app/Director.h"
#include "engine/io/BrowserStorage.h"
#include "engine/io/FileUtils.h"
#include "game/app/HostServices.h"
#include "game/app/WebHost.h"

std::unique_ptr<PlatformHost> createLocalHost(SessionSlot<LanguageManager>& texts) {
  return std::make_unique<WebHost>(texts);
}

void openSaveStorage() {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  files->getWritableStorage().open(engine::createBrowserStorage(), files->getWritablePath());
}

// A page is left by closing its tab; a game that stopped itself would leave a dead page.
bool hostLetsPlayerQuit() { return false; }
