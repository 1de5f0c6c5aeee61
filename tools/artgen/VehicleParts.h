#pragma once
// Drawing pieces shared by the cars, the armoured vehicles and the aircraft: wheels, windows,
// lights and bolts, in the picture's own pixel space (y down).

#include <cairo.h>

#include <string>

#include "artgen/Bake.h"
#include "artgen/Draw.h"
#include "artgen/StrokeFont.h"

namespace artgen {

// A tyre with its hub; `turn` (radians) spins the hub's bolts so rolling shows.
void drawWheel(cairo_t* cr, double cx, double cy, double r, double turn, Rgb hub = paint::hubcap);
// A window pane with the glint of the sky on it.
void drawGlass(cairo_t* cr, const PathFn& shape, Rgb tint = paint::glass);
// A round light with its glow.
void drawLamp(cairo_t* cr, double cx, double cy, double r, Rgb colour);
void drawBolt(cairo_t* cr, double cx, double cy, double r = 1.6);

// The look of a word painted on a vehicle: cap height, rim and stroke weight, in pixels.
Lettering letteringStyle(double height, double outline, double weight, Rgb fill = ink::white);

// A word painted on a vehicle, in a frame of its own centred on the middle of its capitals:
// the game mirrors a body that drives the other way and lays the word over it unmirrored.
void addLettering(Bake& bake, const std::string& sheet, const std::string& frame, const std::string& text,
                  const Lettering& style);

}  // namespace artgen
