#pragma once
// Pictograms and emblems of the interface. Each draws centred on (cx, cy) inside a square
// of side s, in device space (y down). Pictograms are white with a dark rim, for button
// faces; emblems are coloured in the world's two-tone style.

#include <cairo.h>

namespace guigen {

// --- pictograms (white on a button face) ---
void iconPause(cairo_t* cr, double cx, double cy, double s);
// An arrow pointing in `degrees` (0 right, 90 down, 180 left, 270 up).
void iconArrow(cairo_t* cr, double cx, double cy, double s, double degrees);
// The bent arrow of "back".
void iconBack(cairo_t* cr, double cx, double cy, double s);
void iconSpeaker(cairo_t* cr, double cx, double cy, double s);
void iconNote(cairo_t* cr, double cx, double cy, double s);
void iconCheck(cairo_t* cr, double cx, double cy, double s);
void iconCross(cairo_t* cr, double cx, double cy, double s);
void iconPlus(cairo_t* cr, double cx, double cy, double s);
void iconPlay(cairo_t* cr, double cx, double cy, double s);
// An open jaw with teeth (the bite button).
void iconJaw(cairo_t* cr, double cx, double cy, double s);
// A curved upward arrow over a ground line (the jump button).
void iconJump(cairo_t* cr, double cx, double cy, double s);
// A finger tapping, with its ripple.
void iconTap(cairo_t* cr, double cx, double cy, double s);
// A finger swiping up and sideways.
void iconSwipe(cairo_t* cr, double cx, double cy, double s);
// A direction pad.
void iconPad(cairo_t* cr, double cx, double cy, double s);

// --- emblems (coloured) ---
void emblemCoin(cairo_t* cr, double cx, double cy, double s);
void emblemDiamond(cairo_t* cr, double cx, double cy, double s);
void emblemHeart(cairo_t* cr, double cx, double cy, double s);
void emblemStar(cairo_t* cr, double cx, double cy, double s);
void emblemGift(cairo_t* cr, double cx, double cy, double s);
// A wooden crate; `question` paints a question mark on it (a box not yet opened).
void emblemCrate(cairo_t* cr, double cx, double cy, double s, bool question);
// A supply box with a ribbon (the mini game's reward box).
void emblemMysteryBox(cairo_t* cr, double cx, double cy, double s);
void emblemTrophy(cairo_t* cr, double cx, double cy, double s);
void emblemFlag(cairo_t* cr, double cx, double cy, double s);
// A tower block with cracks (destroy every building).
void emblemBuilding(cairo_t* cr, double cx, double cy, double s);
// An explosion burst (reach a destruction score).
void emblemBurst(cairo_t* cr, double cx, double cy, double s);
// The sheriff's star (survive the waves until the sheriff falls).
void emblemSheriffStar(cairo_t* cr, double cx, double cy, double s);
// A dinosaur footprint (the endless city, the mini game's distance).
void emblemFootprint(cairo_t* cr, double cx, double cy, double s);

// --- skills (coloured, on a medallion) ---
void skillCharge(cairo_t* cr, double cx, double cy, double s);
void skillMeteor(cairo_t* cr, double cx, double cy, double s);
void skillFire(cairo_t* cr, double cx, double cy, double s);
void skillShock(cairo_t* cr, double cx, double cy, double s);
void skillFrost(cairo_t* cr, double cx, double cy, double s);
void skillEgg(cairo_t* cr, double cx, double cy, double s);

}  // namespace guigen
