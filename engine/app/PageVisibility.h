#pragma once

namespace engine {

// The browser's page became hidden (another tab, the phone's home screen) or visible again:
// the Application's background and foreground, as a minimised window gives on the desktop.
// Only the web build has it (the page tells it through web/platform.js).
void setPageVisible(bool visible);

}  // namespace engine
