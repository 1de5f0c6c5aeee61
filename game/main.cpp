// The desktop entry point: the engine's application loop with the game's delegate.
#include "app/AppDelegate.h"
#include "app/Application.h"
#include "io/UserDefault.h"

int main() {
  AppDelegate game;
  int exitCode = engine::Application(game).run();
  // Writes whatever the profile still holds in memory.
  engine::UserDefault::destroyInstance();
  return exitCode;
}
