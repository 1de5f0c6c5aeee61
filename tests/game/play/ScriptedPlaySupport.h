#pragma once

// The money loop's names for the first steps every scripted play shares.

#include "game/play/harness/ScriptedPlay.h"

namespace scriptedplay {

using ::reachMenu;
inline void playFromTheMenu(GameHarness& game) { ::playFromMenu(game); }
inline void playFromTheDinoSelect(GameHarness& game) { ::playFromDinoSelect(game); }

}  // namespace scriptedplay
