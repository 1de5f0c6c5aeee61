// The browser's entry point: no command line, the page is the window.
#include "game/app/WebGame.h"

int main() { return runWebGame(); }
