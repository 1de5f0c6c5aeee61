#pragma once
// The rig of the six main dinosaurs: one skeleton (hips, chest, neck, head and jaw, three tail
// bones, two legs and two arms) dressed by a look that gives each dinosaur its own head,
// back (sail, ridge, feathers), proportions and colours. Built facing right, feet on the
// origin; legs are placed by foot targets and solved with inverse kinematics.
//
// Leg channels: "legN.x"/"legN.y" move the near foot from its stance spot (the ankle,
// world space), "legN.r" tilts the foot (degrees); the same with "legF" for the far foot.
// Free parameters read by the parts: "blink" (0 open … 1 shut), "fire" (mouth fire glow),
// "frost" (icy breath), "dead" (closed eyes and tongue out), "roar" (wide eyes).

#include <memory>

#include "artgen/Look.h"
#include "artgen/Puppet.h"

namespace artgen {

enum class DinoKind { TREX, GIGANOTO, SPINO, ACROCANTHO, YUTYRANNUS, GIGANTORAPTOR };

struct DinoLook {
  DinoKind kind = DinoKind::TREX;
  Rgb body, belly, marking, accent, accent2;
  double headLength = 80, headHeight = 46;
  double neckLength = 38, neckWidth = 26;
  double legScale = 1.0;
  double armScale = 1.0;
  double tailWidth = 30;
};

// Where the feet stand and the hips sit at rest (world space, y up, feet on y = 0).
struct DinoStance {
  double hipX = -10, hipY = 95;
  double nearFootX = 2, farFootX = -22, ankleY = 9;
};

DinoStance stanceOf(const DinoLook& look);
std::shared_ptr<Puppet> buildDino(const DinoLook& look);

}  // namespace artgen
