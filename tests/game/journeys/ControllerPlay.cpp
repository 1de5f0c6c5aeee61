// The real game in a window, played with a game controller only: a virtual joystick of SDL's
// own, worked by commands read one a line from the standard input, so that a person (or a
// script) can play it without a physical controller and look at what it shows.
//
//   controller_play [WIDTHxHEIGHT] < commands
//
//   press BUTTON [FRAMES]   down for FRAMES frames (1), then up for one frame
//   hold BUTTON | release BUTTON
//   stick X Y               the left stick, each −32768..32767
//   wait FRAMES             frames at 1/60 s
//   shot FILE.png           the last frame drawn
//   quit
//
// BUTTON is a, b, x, y, start, back, up, down, left or right. Each command prints what the
// game shows then: the screen and whether the game was asked to quit.

#include <SDL.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <typeinfo>

#include "engine/app/Application.h"
#include "game/core/GameState.h"
#include "game/play/harness/GameHarness.h"

namespace {

const std::map<std::string, int> kButtons = {
    {"a", SDL_CONTROLLER_BUTTON_A},         {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},         {"y", SDL_CONTROLLER_BUTTON_Y},
    {"start", SDL_CONTROLLER_BUTTON_START}, {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},  {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

int buttonOf(const std::string& name) {
  const auto found = kButtons.find(name);
  return found == kButtons.end() ? -1 : found->second;
}

}  // namespace

int main(int argc, char** argv) {
  GameHarness::Options options;
  options.videoDriver = "x11";
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &options.windowWidth, &options.windowHeight) != 2) {
    std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT] < commands\n", argv[0]);
    return 2;
  }
  GameHarness game(options);
  if (!game.isBooted() || !game.attachVirtualController()) {
    std::fprintf(stderr, "the game or the virtual controller does not start\n");
    return 1;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command.empty() || command[0] == '#') continue;
    if (command == "quit") break;
    if (command == "wait") {
      int frames = 0;
      words >> frames;
      game.step(frames);
    } else if (command == "press" || command == "hold" || command == "release") {
      std::string name;
      int frames = 1;
      words >> name >> frames;
      const int button = buttonOf(name);
      if (button < 0) {
        std::printf("no button %s\n", name.c_str());
        continue;
      }
      if (command != "release") game.virtualButton(button, true);
      if (command == "press") {
        game.step(frames);
        game.virtualButton(button, false);
      }
      game.step();
    } else if (command == "stick") {
      int x = 0;
      int y = 0;
      words >> x >> y;
      game.virtualAxis(SDL_CONTROLLER_AXIS_LEFTX, x);
      game.virtualAxis(SDL_CONTROLLER_AXIS_LEFTY, y);
      game.step();
    } else if (command == "shot") {
      std::string file;
      words >> file;
      if (!game.saveScreenshot(file)) std::printf("no picture\n");
    } else {
      std::printf("no command %s\n", command.c_str());
      continue;
    }
    GameState* screen = game.getScreen();
    std::printf("%s: %s%s\n", line.c_str(), screen ? typeid(*screen).name() : "(none)",
                game.getApplication().isQuitRequested() ? ", quit asked" : "");
    std::fflush(stdout);
    if (game.getApplication().isQuitRequested()) break;
  }
  return 0;
}
