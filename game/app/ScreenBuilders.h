#pragma once

// Tells the screen navigator who builds each screen. The app is the only layer that knows
// every screen; it installs them once at launch (and tests that boot part of the game call
// it the same way).
void installScreenBuilders();
