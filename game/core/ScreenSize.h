#pragma once

// The four sizes every screen is laid out with. The design size is fixed; the window size
// is the device's view in pixels, set once at launch (AppDelegate) and read everywhere.
extern int DESIGN_SIZE_WIDTH;
extern int DESIGN_SIZE_HEIGHT;
extern int WINDOW_SIZE_WIDTH;
extern int WINDOW_SIZE_HEIGHT;
