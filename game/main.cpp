// The desktop entry point: the engine's application loop with the game's delegate.
#include "app/AppDelegate.h"
#include "app/Application.h"

int main() {
  AppDelegate game;
  engine::Application application(game);
  return application.run();
}
