#pragma once
// The six main dinosaurs for pictures outside their packs (the splash screen, the contact
// sheet): any frame of any action drawn in the caller's space, y up, feet on the origin,
// facing right.

#include <cairo.h>

#include <string>

namespace artgen {

// False (nothing drawn) when the dinosaur or the action is unknown.
bool drawMainDinosaur(cairo_t* cr, const std::string& dino, const std::string& action, int frame);

}  // namespace artgen
