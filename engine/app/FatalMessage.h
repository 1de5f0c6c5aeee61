#pragma once

#include <string>

namespace engine {

// Where showFatalMessage told the user.
enum class FatalMessagePlace { MESSAGE_BOX, CONSOLE };

// Tells the user, once, why the application cannot go on: in a message box when there is a
// display to show one on, otherwise (no display, or a driver that shows nothing such as
// SDL's offscreen and dummy drivers, or a box that fails to open) as one block on standard
// error. Blocks until a box is closed. Needs no window and no initialised SDL.
FatalMessagePlace showFatalMessage(const std::string& title, const std::string& message);

}  // namespace engine
