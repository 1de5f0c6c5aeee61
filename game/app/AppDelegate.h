#pragma once

#include "engine/app/Application.h"

// The game's side of the application's life: the GL framebuffer it asks for, the design
// resolution and the first screen at launch, and the frame loop stopped while the game is
// in the background.
class AppDelegate : public engine::ApplicationDelegate {
 public:
  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
