#pragma once
// The rigs of the six sidekick dinosaurs, all built facing right (the game's sidekick
// pictures face right) with the feet on the origin, and the Gigantoraptor's egg.
//
// Walkers (Velociraptor on two legs; Triceratops, Ankylosaurus and Stegosaurus on four)
// share the bones: root (hips), body, neck, head, jaw, tail1…tail3 and the legs hindN/F
// (upper "U", lower "L") and foreN/F. Flyers (Pteranodon, Dimorphodon): root, neck, head,
// jaw, tail, wingN/F (arm "U", hand "L") and legN/F. Pose channels are the bone names in
// degrees plus "blink", "roll" (the Stegosaurus's spin, 0 … 1 for one turn; the body is
// drawn curled into a ball) and "<bone>.x/.y" shifts.

#include <cairo.h>

#include <memory>

#include "artgen/Puppet.h"

namespace artgen {

enum class Sidekick { VELOCIRAPTOR, TRICERATOPS, PTERANODON, ANKYLOSAURUS, DIMORPHODON, STEGOSAURUS };

std::shared_ptr<Puppet> buildSidekick(Sidekick kind);

// The egg, in picture space (y down), `w` × `h`, standing at 30 % of the height (where the
// game anchors it); `tilt` in radians rocks it on its base, `crack` (0 … 1) splits it.
void drawEgg(cairo_t* cr, int w, int h, double tilt, double crack);

}  // namespace artgen
