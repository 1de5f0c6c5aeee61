#pragma once

// Runs the game in a browser page: the content the page mounted at kWebContentFolder
// (checked: a broken build stops here with one message), then the canvas and the browser's
// frame loop. The page owns the game from then on: the call returns only when the game
// cannot start (with 1).
constexpr const char* kWebContentFolder = "/content";
int runWebGame();
