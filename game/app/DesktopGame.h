#pragma once

#include "game/app/CommandLine.h"

// The name of the game's folder in the per-user data folder.
constexpr const char* kWritableFolderName = "Stompolis";

// Runs the game on the desktop as `options` ask: the save folder, the content folder found
// beside the executable (and checked: a broken installation stops here with one message),
// then the window and the frame loop until the player quits. Returns the exit status: 0
// after a normal end, 1 when the game cannot start, CommandLine::kUsageError when the save
// folder asked for cannot be used.
int runDesktopGame(const LaunchOptions& options);
