#pragma once

#include <memory>

#include "engine/app/Application.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/app/CommandLine.h"

// The game's side of the application's life: the GL framebuffer it asks for, the design
// resolution and the first screen at launch, and the frame loop stopped while the game is
// in the background. The launch options shape the window it opens (size, fullscreen) and
// may end the run once the main menu is up.
class AppDelegate : public engine::ApplicationDelegate {
 public:
  explicit AppDelegate(LaunchOptions options = {});

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // With LaunchOptions::quitAtMenu: whether the main menu was drawn before the run ended.
  bool hasShownMenu() const { return menuShown && *menuShown; }

 private:
  // Ends the run in the frame after the main menu was first drawn.
  void quitOnceTheMenuIsDrawn();

  LaunchOptions options;
  // The scheduler's handle for the watch of quitOnceTheMenuIsDrawn; never drawn (a node unschedules
  // itself when it goes).
  engine::RefPtr<engine::Node> menuWatch;
  std::shared_ptr<bool> menuShown;
};
