// Boards, plates, slots and ribbons the screens are built on (all sliced by the layouts),
// and the small marks and money icons they carry.

#include <cmath>

#include "guigen/Catalogue.h"
#include "guigen/GuiDraw.h"
#include "guigen/Icons.h"

namespace guigen {

using artgen::hex;
using artgen::setColour;

void addBoards(Catalogue& gui) {
  // Wooden board: slice with borders 64 (bottom 72, with the shadow).
  gui.frame("gui/board_wood.png", 200, 200, [](cairo_t* cr) { drawWoodBoard(cr, 200, 200); });
  // Steel plate of the head-up display and the pop-up headers: borders 40.
  gui.frame("gui/plate_steel.png", 120, 120, [](cairo_t* cr) { drawSteelPlate(cr, 120, 120); });
  // A dark slot for numbers and for texts over busy pictures: borders 24.
  gui.frame("gui/slot.png", 80, 56, [](cairo_t* cr) { drawSlot(cr, 1, 1, 78, 54, 16); });
  // A dark capsule behind counters over the city: borders 28.
  gui.frame("gui/pill.png", 120, 58, [](cairo_t* cr) {
    cairo_new_path(cr);
    roundRect(cr, 1.5, 1.5, 117, 55, 27.5);
    setColour(cr, ui::slot, 0.62);
    cairo_fill_preserve(cr);
    setColour(cr, artgen::ink::outline, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 8);
    cairo_line_to(cr, 92, 8);
    setColour(cr, hex(0xffffff), 0.18);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  });
  // Title ribbon: slice with side borders 112 (the tails), height fixed.
  gui.frame("gui/ribbon.png", 440, 86, [](cairo_t* cr) { drawRibbon(cr, 440, 86, hex(0xd8443a)); });
  // A full-screen shade for pop-ups is a panel colour; the pop-ups' edges need nothing more.
}

void addMoneyAndMarks(Catalogue& gui) {
  gui.frame("gui/gui_coin.png", 52, 52, [](cairo_t* cr) { emblemCoin(cr, 26, 26, 48); });
  gui.frame("gui/gui_diamond.png", 56, 50, [](cairo_t* cr) { emblemDiamond(cr, 28, 26, 52); });
  gui.frame("gui/icon_heart.png", 64, 60, [](cairo_t* cr) { emblemHeart(cr, 32, 30, 58); });
  gui.frame("gui/icon_trophy.png", 64, 64, [](cairo_t* cr) { emblemTrophy(cr, 32, 32, 58); });
  gui.frame("gui/icon_flag.png", 64, 64, [](cairo_t* cr) { emblemFlag(cr, 32, 32, 58); });
  gui.frame("gui/icon_footprint.png", 64, 64, [](cairo_t* cr) { emblemFootprint(cr, 32, 34, 60); });

  // Struck through: over the sound and music buttons while they are off.
  gui.frame("gui/mark_off.png", 96, 96, [](cairo_t* cr) {
    pictogramStroke(
        cr,
        [](cairo_t* c) {
          cairo_move_to(c, 16, 16);
          cairo_line_to(c, 80, 80);
        },
        12, tone::red.face, 4);
  });

  // The chosen language: a gold frame round its card with a tick in the corner.
  gui.frame("gui/lang_highlight.png", 196, 136, [](cairo_t* cr) {
    for (int i = 3; i >= 1; --i) {
      cairo_new_path(cr);
      roundRect(cr, 8 - i * 2, 8 - i * 2, 180 + i * 4, 120 + i * 4, 26 + i * 2);
      setColour(cr, ui::glowGold, 0.16 * i);
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
    roundRect(cr, 8, 8, 180, 120, 24);
    setColour(cr, artgen::ink::outline);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColour(cr, ui::glowGold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    paint(
        cr, [](cairo_t* c) { cairo_arc(c, 176, 22, 17, 0, 2 * M_PI); }, tone::green.face, 3);
    iconCheck(cr, 176, 22, 26);
  });

  // Upgrade level marks: a lit cell and an empty one.
  gui.frame("gui/UpgradePopup/gui_upgrade_fill.png", 30, 38, [](cairo_t* cr) {
    paint(
        cr, [](cairo_t* c) { roundRect(c, 2, 2, 26, 34, 7); }, hex(0x8be04a), 3);
    cairo_new_path(cr);
    roundRect(cr, 7, 6, 8, 14, 4);
    setColour(cr, hex(0xffffff), 0.55);
    cairo_fill(cr);
  });
  gui.frame("gui/UpgradePopup/gui_upgrade_empty.png", 30, 38,
            [](cairo_t* cr) { drawSlot(cr, 2, 2, 26, 34, 7, 0.85); });

  gui.frame("gui/five_stars.png", 330, 72, [](cairo_t* cr) {
    for (int i = 0; i < 5; ++i) {
      const double lift = i == 2 ? -6 : (i == 1 || i == 3 ? -2 : 2);
      emblemStar(cr, 35 + i * 65, 38 + lift, i == 2 ? 66 : 58);
    }
  });
}

}  // namespace guigen
