#pragma once

#include <memory>

#include "engine/app/Application.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/app/CommandLine.h"
#include "game/app/GameSession.h"

// The game's side of the application's life: the GL framebuffer it asks for, the design
// resolution, the game session and the first screen at launch, and the frame loop stopped
// while the game is in the background. The launch options shape the window it opens (size, fullscreen) and
// may end the run once the main menu is up.
class AppDelegate : public engine::ApplicationDelegate {
 public:
  explicit AppDelegate(LaunchOptions options = {});
  ~AppDelegate() override;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Ends the game session (made at launch): the screens leave, then the services go and the
  // profile is written. Called while the engine still runs, when the run is over; the
  // delegate's end does it too.
  void endSession() { session.reset(); }
  // The session of the running game; nullptr before the launch and after endSession.
  GameSession* getSession() const { return session.get(); }

  // With LaunchOptions::quitAtMenu: whether the main menu was drawn before the run ended.
  bool hasShownMenu() const { return menuShown && *menuShown; }

 private:
  // Ends the run in the frame after the main menu was first drawn.
  void quitOnceTheMenuIsDrawn();
  // With LaunchOptions::replayFile: once the content has loaded and the main menu is up, the
  // replay is watched instead (leaving it returns to the menu).
  void watchReplayOnceTheMenuIsUp();

  LaunchOptions options;
  std::unique_ptr<GameSession> session;
  // The scheduler's handle for the watch of quitOnceTheMenuIsDrawn; never drawn (a node unschedules
  // itself when it goes).
  engine::RefPtr<engine::Node> menuWatch;
  engine::RefPtr<engine::Node> replayWatch;
  std::shared_ptr<bool> menuShown;
};
