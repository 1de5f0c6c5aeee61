// The desktop entry point: the engine's application loop with the game's delegate.
#include "engine/app/Application.h"
#include "engine/io/UserDefault.h"
#include "game/app/AppDelegate.h"

int main() {
  AppDelegate game;
  int exitCode = engine::Application(game).run();
  // Writes whatever the profile still holds in memory.
  engine::UserDefault::destroyInstance();
  return exitCode;
}
