// The jump mini game: the reward box (small as it flies to the counter, large to be
// opened) and the hand that says "tap".

#include "guigen/Catalogue.h"
#include "guigen/GuiDraw.h"
#include "guigen/Icons.h"

namespace guigen {

void addMiniGame(Catalogue& gui) {
  gui.picture("gui/mini_game/gui_box.png", 68, 64, [](cairo_t* cr) { emblemMysteryBox(cr, 34, 34, 60); });
  gui.frame("gui/mini_game/box_big.png", 176, 168, [](cairo_t* cr) {
    softGlow(cr, 88, 92, 86, ui::glowGold, 0.55);
    emblemMysteryBox(cr, 88, 92, 150);
  });
  gui.frame("gui/icon_tap.png", 120, 130, [](cairo_t* cr) { iconTap(cr, 60, 70, 110); });
}

}  // namespace guigen
