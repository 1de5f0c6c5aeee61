#include "game/app/WebGame.h"

#include "engine/app/Application.h"
#include "engine/app/FatalMessage.h"
#include "engine/io/FileUtils.h"
#include "game/app/AppDelegate.h"
#include "game/app/CommandLine.h"
#include "game/app/ContentFolder.h"
#include "game/app/DesktopGame.h"

int runWebGame() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setWritableFolderName(kWritableFolderName);
  if (std::string problem = ContentFolder::check(kWebContentFolder); !problem.empty()) {
    engine::showFatalMessage("Stompolis cannot start", problem);
    return 1;
  }
  files->setContentRoot(kWebContentFolder);

  // The frame loop runs on after this function has left (the browser calls it back), so the
  // game and its application live as long as the page.
  static AppDelegate game{LaunchOptions{}};
  static engine::Application application(game);
  return application.run();
}
