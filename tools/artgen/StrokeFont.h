#pragma once
// A small built-in stroke font for the words painted into the art (the title, the sheriff's
// label, crates, signs). Built in, so the baked pictures never depend on the fonts of the
// build machine.

#include <cairo.h>

#include <string>

#include "artgen/Look.h"

namespace artgen {

struct Lettering {
  double height = 40;    // cap height in pixels
  double weight = 0.22;  // stroke width as a fraction of the height
  double outline = 4;    // dark rim around the strokes; 0 for none
  double spacing = 1.0;  // advance multiplier
  Rgb fill = ink::white;
  Rgb rim = ink::outline;
  double slant = 0;  // shear to the right per unit of height
};

// Width of the text in pixels.
double textWidth(const std::string& text, const Lettering& style);
// Draws the text with its baseline's left end at (x, y) in device-like space (y down).
void drawText(cairo_t* cr, const std::string& text, double x, double y, const Lettering& style);
// Same, centred on x.
void drawTextCentred(cairo_t* cr, const std::string& text, double cx, double y, const Lettering& style);

}  // namespace artgen
