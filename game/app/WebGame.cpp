#include "game/app/WebGame.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/FatalMessage.h"
#include "engine/io/FileUtils.h"
#include "game/app/AppDelegate.h"
#include "game/app/CommandLine.h"
#include "game/app/DesktopGame.h"
#include "game/app/WebContent.h"

extern "C" void stompolis_page_cannot_start(const char* title, const char* message);  // web/page.js

namespace {

constexpr const char* kCannotStart = "Stompolis cannot start";
// The one reason the launch fails in a page: the canvas gives no WebGL context.
constexpr const char* kNoWebGL =
    "This browser gives the game no WebGL, which it draws with. Turn on WebGL (or hardware "
    "acceleration) in the browser's settings, or play in another browser.";

// Said on the page in place of the game (index.html's Module.cannotStart), and on the console.
void cannotStart(const std::string& message) {
  engine::showFatalMessage(kCannotStart, message);
  stompolis_page_cannot_start(kCannotStart, message.c_str());
}

}  // namespace

int runWebGame() {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  files->setWritableFolderName(kWritableFolderName);
  if (std::string problem = startStreamedContent(kWebContentFolder); !problem.empty()) {
    cannotStart(problem);
    return 1;
  }
  files->setContentRoot(kWebContentFolder);

  // The frame loop runs on after this function has left (the browser calls it back), so the
  // game and its application live as long as the page.
  static AppDelegate game{LaunchOptions{}};
  static engine::Application application(game);
  const int exitCode = application.run();
  if (exitCode != 0) cannotStart(kNoWebGL);
  return exitCode;
}
