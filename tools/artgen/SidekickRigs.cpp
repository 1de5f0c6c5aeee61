/*
 * Turns a sidekick kind into its puppet by passing the choice on to the matching builder, and
 * separately paints the egg straight into a cairo context. The egg has no bones: its tilt and
 * crack arrive as plain numbers.
 */
#include "artgen/SidekickRigs.h"

#include <cmath>

#include "artgen/Draw.h"
#include "artgen/SidekickParts.h"

namespace artgen {

std::shared_ptr<Puppet> buildSidekick(Sidekick kind) {
  switch (kind) {
    case Sidekick::VELOCIRAPTOR: return sidekick::buildVelociraptor();
    case Sidekick::TRICERATOPS: return sidekick::buildTriceratops();
    case Sidekick::PTERANODON: return sidekick::buildFlyer(true);
    case Sidekick::ANKYLOSAURUS: return sidekick::buildAnkylosaurus();
    case Sidekick::DIMORPHODON: return sidekick::buildFlyer(false);
    case Sidekick::STEGOSAURUS: return sidekick::buildStegosaurus();
  }
  // Reached only by a value outside the enumerators, which then gets the Velociraptor instead of a
  // null pointer.
  return sidekick::buildVelociraptor();
}

void drawEgg(cairo_t* cr, int w, int h, double tilt, double crack) {
  // The game anchors the egg at 30 % of its height: the base of the shell sits there.
  const double cx = w / 2.0, base = h * 0.7;
  cairo_save(cr);
  cairo_translate(cr, cx, base);
  cairo_rotate(cr, tilt);
  // With y pointing down, the shell rises from 0 to -80 above its base. At h = 130 the base is at
  // 91 and the top at 11.
  auto egg = [](cairo_t* k) {
    blobPath(k, {{0, 0}, {24, -8}, {30, -40}, {18, -72}, {0, -80}, {-18, -72}, {-30, -40}, {-24, -8}}, 1.0);
  };
  paintShape(cr, egg, hex(0xf3ecd9), weight::large);
  withClip(cr, egg, [&] {
    // Starting from the same constant on each call keeps the spots in place from frame to frame.
    Dice d(3);
    for (int i = 0; i < 9; ++i)
      paintFlat(
          cr,
          [&](cairo_t* k) {
            ellipsePath(k, d.range(-24, 24), d.range(-74, -8), d.range(3, 6), d.range(2.5, 5));
          },
          hex(0x9ac46a), 0, 0.9);
  });
  // The spots cover the inner half of the first outline, so it is drawn again on top.
  strokeInk(cr, egg, weight::large);
  if (crack > 0) {
    strokeInk(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, -22, -44);
          cairo_line_to(k, -12, -50);
          cairo_line_to(k, -6, -42);
          cairo_line_to(k, 4, -52);
          cairo_line_to(k, 10, -44);
          // Only the last point depends on crack: 0.6 ends the line at x = 12, and 1 takes it to
          // 20.
          cairo_line_to(k, 20 * crack, -50);
        },
        2.0);
  }
  cairo_restore(cr);
}

}  // namespace artgen
