#pragma once

class GameSession;

// Tells the session's screen navigator who builds each screen, and the screens' seam to the
// host who answers their requests. The app is the only layer that knows every screen and the
// host; it installs them once at launch (and tests that boot part of the game call it the same way).
void installScreenBuilders(GameSession& session);
