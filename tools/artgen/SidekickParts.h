#pragma once
// Drawing pieces shared by the sidekick rigs: skins that run over several bones, eyes, and
// legs whose feet stay flat on the ground. Internal to the sidekick rig files.

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "artgen/Draw.h"
#include "artgen/Puppet.h"

namespace artgen::sidekick {

using P2 = PartContext::Pt2;

inline constexpr double kLine = weight::large;

// The far-side tone of a colour (limbs on the other side of the body).
Rgb farTone(Rgb c);

struct Skin {
  std::string bone;
  double x, y;
};
// The points of several bones, in the space of the part being drawn.
std::vector<Pt> skinPoints(const PartContext& ctx, const std::vector<Skin>& pts);
void eye(cairo_t* cr, const PartContext& ctx, double x, double y, double r, Rgb lid);

// A leg of two segments; the lower one ends in a foot that stays flat on the ground (a
// clawed foot `footLen` long, or a round one when footLen is 0).
void drawLegUpper(cairo_t* cr, double len, double r0, double r1, Rgb c);
void drawLegLower(cairo_t* cr, const PartContext& ctx, double len, double r0, double r1, Rgb c,
                  double footLen, bool claws);
// Two legs (near "N" and far "F") hanging straight down from (x, y) of `parent`.
void addLegs(Puppet& p, const std::string& prefix, const std::string& parent, double x, double y,
             double upper, double farShift);

std::shared_ptr<Puppet> buildVelociraptor();
std::shared_ptr<Puppet> buildTriceratops();
std::shared_ptr<Puppet> buildAnkylosaurus();
std::shared_ptr<Puppet> buildStegosaurus();
std::shared_ptr<Puppet> buildFlyer(bool pteranodon);

}  // namespace artgen::sidekick
