/*
 * Draws the interface's pictograms, coloured emblems and skill medallions as Cairo vector paths,
 * placed round a centre (cx, cy) and scaled by a size s. Point lists hold offsets as fractions of
 * s; shape and blob turn them into path functions, which paint, pictogramFill and pictogramStroke
 * replay to lay down outline and colour. Pictures are built back to front on one shared context,
 * so a later call covers an earlier one and swapping calls changes what shows. Drawing done
 * directly with Cairo begins with cairo_new_path, so no leftover path is painted with it, and
 * changed transforms, clips and fill rules are put back for the next caller.
 */
#include "guigen/Icons.h"

#include <cmath>
#include <vector>

#include "guigen/GuiDraw.h"

namespace guigen {

using artgen::darker;
using artgen::hex;
using artgen::lightOf;
using artgen::setColour;

namespace {

constexpr double kPi = M_PI;

// A closed polygon relative to the icon's centre, in units of its size.
artgen::PathFn shape(double cx, double cy, double s, std::vector<Pt> points) {
  // The closure copies the points and the placement, because the parameter is gone by the time the
  // path is replayed.
  return [=](cairo_t* cr) {
    std::vector<Pt> scaled;
    // With cx = 48 and s = 90, an x of 0.3 lands at 48 + 27 = 75. Negative y is above the centre,
    // as y runs down.
    for (Pt p : points) scaled.push_back(Pt{cx + p.x * s, cy + p.y * s});
    artgen::polyPath(cr, scaled);
  };
}

// Scales points exactly as shape does, but joins them through blobPath. The play triangle and the
// star emblems pass a tension of 0.2 to 0.25 in place of the default.
artgen::PathFn blob(double cx, double cy, double s, std::vector<Pt> points, double tension = 1.0) {
  return [=](cairo_t* cr) {
    std::vector<Pt> scaled;
    for (Pt p : points) scaled.push_back(Pt{cx + p.x * s, cy + p.y * s});
    artgen::blobPath(cr, scaled, tension);
  };
}

// Unlike shape and blob, this takes its radius in pixels, so callers multiply by s themselves.
artgen::PathFn circle(double cx, double cy, double r) {
  return [=](cairo_t* cr) {
    // cairo_arc draws a line from the current point to the start of the arc if there is one; a new
    // sub-path prevents that when the circle follows other geometry.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
  };
}

// A star with `points` tips between radii inner and outer, first tip straight up.
std::vector<Pt> starPoints(int points, double inner, double outer, double turn = 0) {
  // The result is in units of the icon's size, centred on the origin, so it has to go through
  // shape or blob before drawing. `turn` is in radians.
  std::vector<Pt> out;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate at steps of pi / points: five tips give 10 vertices 36 degrees
    // apart, starting at -90 degrees, which is up because y runs down.
    const double a = -kPi / 2 + turn + i * kPi / points;
    // Even indices are the tips. emblemSheriffStar relies on this when it steps through the list
    // by two.
    const double r = i % 2 == 0 ? outer : inner;
    out.push_back(Pt{std::cos(a) * r, std::sin(a) * r});
  }
  return out;
}

// Lays a translucent white ellipse over a finished shape as a highlight. Both radii must be
// non-zero, since Cairo rejects a scale of zero and puts the context in an error state.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // The transform is undone before filling, yet the ellipse survives: Cairo stores path points
  // already transformed, and save and restore do not touch the path.
  cairo_restore(cr);
  setColour(cr, hex(0xffffff), alpha);
  cairo_fill(cr);
}

// A round medallion for a skill: a rim and a coloured face.
void medallion(cairo_t* cr, double cx, double cy, double s, Rgb colour) {
  // The gold disc is drawn first and the coloured face, at 0.82 of its radius, on top, leaving a
  // visible rim. For s = 100 the radii are 47 and about 38.5.
  const double r = s * 0.47;
  paint(cr, circle(cx, cy, r), hex(0xe8c15a), kOutline);
  // The gradient starts from a small circle up and to the left, so the face looks lit from there.
  // It ends at 0.84 r, just outside the face's 0.82 r, so the darkest colour falls at the edge.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r * 0.84);
  const Rgb light = lightOf(colour, 0.35), dark = darker(colour, 0.7);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern as its source, so this only gives up the
  // local one.
  cairo_pattern_destroy(g);
  setColour(cr, artgen::ink::outline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// A finger and the back of a hand, pointing up, its tip at (tx, ty).
void hand(cairo_t* cr, double tx, double ty, double s) {
  // All the parts go into one path, so the rim is stroked round them together and the fill then
  // covers the seams where they overlap. The hand hangs below its tip, the palm ending at ty +
  // 0.72 s.
  pictogramFill(
      cr,
      [=](cairo_t* c) {
        // Index finger.
        roundRect(c, tx - s * 0.09, ty, s * 0.18, s * 0.5, s * 0.09);
        // Palm with the folded fingers.
        roundRect(c, tx - s * 0.1, ty + s * 0.3, s * 0.42, s * 0.42, s * 0.14);
        // Thumb.
        roundRect(c, tx - s * 0.26, ty + s * 0.38, s * 0.2, s * 0.13, s * 0.065);
      },
      ui::icon, s * 0.04);
  // Knuckle lines.
  cairo_new_path(cr);
  // The lines stand at tx + 0.1 s and tx + 0.2 s. The first is just right of the index finger,
  // whose edge is at 0.09 s, and both lie inside the palm, which ends at 0.32 s.
  for (int i = 0; i < 2; ++i) {
    const double x = tx + s * (0.1 + 0.1 * i);
    cairo_move_to(cr, x, ty + s * 0.32);
    cairo_line_to(cr, x, ty + s * 0.44);
  }
  setColour(cr, artgen::ink::outline, 0.6);
  cairo_set_line_width(cr, s * 0.025);
  cairo_stroke(cr);
}

}  // namespace

// --- pictograms ---

void iconPause(cairo_t* cr, double cx, double cy, double s) {
  // The bars mirror each other about cx, from 0.07 s to 0.27 s on either side, which leaves a gap
  // of 0.14 s.
  pictogramFill(cr, [=](cairo_t* c) {
    roundRect(c, cx - s * 0.27, cy - s * 0.31, s * 0.2, s * 0.62, s * 0.06);
    roundRect(c, cx + s * 0.07, cy - s * 0.31, s * 0.2, s * 0.62, s * 0.06);
  });
}

// The arrow is modelled pointing right, so 0 degrees is right and, with y down, positive angles
// turn it clockwise: 90 points down and 180 left. The movement pad counts on this when it passes i
// * 90.
void iconArrow(cairo_t* cr, double cx, double cy, double s, double degrees) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, degrees * kPi / 180);
  // The shape is centred on the origin because the translation already carries the position;
  // passing cx and cy here would move it twice.
  pictogramFill(cr, shape(0, 0, s,
                          {{-0.36, -0.11},
                           {0.02, -0.11},
                           {0.02, -0.3},
                           {0.38, 0},
                           {0.02, 0.3},
                           {0.02, 0.11},
                           {-0.36, 0.11}}));
  cairo_restore(cr);
}

void iconBack(cairo_t* cr, double cx, double cy, double s) {
  pictogramStroke(
      cr,
      [=](cairo_t* c) {
        // The half circle has its centre at y = 0.06 s and radius 0.2 s, so it starts at -0.14 s
        // and ends at 0.26 s, exactly the heights of the two straight arms. Changing one of these
        // values means changing the others.
        cairo_move_to(c, cx - s * 0.08, cy - s * 0.14);
        cairo_line_to(c, cx + s * 0.06, cy - s * 0.14);
        cairo_arc(c, cx + s * 0.06, cy + s * 0.06, s * 0.2, -kPi / 2, kPi / 2);
        cairo_line_to(c, cx - s * 0.16, cy + s * 0.26);
      },
      s * 0.14);
  // The head comes second so that it covers the blunt start of the stroke. Its tip lies at y =
  // -0.14 s, in line with the upper arm.
  pictogramFill(cr, shape(cx, cy, s, {{-0.4, -0.14}, {-0.08, -0.38}, {-0.08, 0.1}}));
}

void iconSpeaker(cairo_t* cr, double cx, double cy, double s) {
  pictogramFill(
      cr, shape(cx, cy, s,
                {{-0.38, -0.12}, {-0.2, -0.12}, {0.02, -0.32}, {0.02, 0.32}, {-0.2, 0.12}, {-0.38, 0.12}}));
  // Two sound waves share a centre just right of the cone, with radii 0.16 s and 0.30 s, each
  // spanning about 53 degrees above and below the horizontal.
  for (int i = 0; i < 2; ++i) {
    const double r = s * (0.16 + 0.14 * i);
    pictogramStroke(
        cr, [=](cairo_t* c) { cairo_arc(c, cx + s * 0.04, cy, r, -kPi / 3.4, kPi / 3.4); }, s * 0.07);
  }
}

void iconNote(cairo_t* cr, double cx, double cy, double s) {
  pictogramFill(cr, [=](cairo_t* c) {
    // Each head is a unit circle squashed and tilted about 20 degrees, its right end raised. The
    // new sub-path keeps the second head from being joined to the first by a line.
    for (double dx : {-0.22, 0.2}) {
      cairo_new_sub_path(c);
      cairo_save(c);
      cairo_translate(c, cx + s * dx, cy + s * 0.24);
      cairo_rotate(c, -0.35);
      cairo_scale(c, s * 0.13, s * 0.095);
      cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
      cairo_restore(c);
      cairo_close_path(c);
    }
    // Stems and the beam joining them.
    cairo_rectangle(c, cx - s * 0.12, cy - s * 0.3, s * 0.07, s * 0.54);
    // The right stem starts 0.08 s higher than the left to meet the sloping beam, and ends at 0.22
    // s against the left one's 0.24 s, so both run into their heads.
    cairo_rectangle(c, cx + s * 0.3, cy - s * 0.38, s * 0.07, s * 0.6);
    // The beam climbs 0.1 s from left to right and stays 0.15 s thick at both ends.
    artgen::polyPath(c, {{cx - s * 0.12, cy - s * 0.3},
                         {cx + s * 0.37, cy - s * 0.4},
                         {cx + s * 0.37, cy - s * 0.25},
                         {cx - s * 0.12, cy - s * 0.15}});
  });
}

// Both arms of the tick form one polyline, so the corner is a line join and not two overlapping
// ends.
void iconCheck(cairo_t* cr, double cx, double cy, double s) {
  pictogramStroke(
      cr,
      [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.3, cy + s * 0.02);
        cairo_line_to(c, cx - s * 0.08, cy + s * 0.24);
        cairo_line_to(c, cx + s * 0.32, cy - s * 0.24);
      },
      s * 0.16);
}

void iconCross(cairo_t* cr, double cx, double cy, double s) {
  pictogramStroke(
      cr,
      [=](cairo_t* c) {
        // Both bars belong to one path, so their rims are laid down before either gets its colour.
        // Two separate calls would draw the second bar's rim across the first.
        cairo_move_to(c, cx - s * 0.24, cy - s * 0.24);
        cairo_line_to(c, cx + s * 0.24, cy + s * 0.24);
        cairo_move_to(c, cx + s * 0.24, cy - s * 0.24);
        cairo_line_to(c, cx - s * 0.24, cy + s * 0.24);
      },
      s * 0.16);
}

void iconPlus(cairo_t* cr, double cx, double cy, double s) {
  pictogramStroke(
      cr,
      [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.28, cy);
        cairo_line_to(c, cx + s * 0.28, cy);
        cairo_move_to(c, cx, cy - s * 0.28);
        cairo_line_to(c, cx, cy + s * 0.28);
      },
      s * 0.17);
}

void iconPlay(cairo_t* cr, double cx, double cy, double s) {
  // The tip reaches 0.34 s to the right but the base only 0.22 s to the left, because a triangle
  // centred by its bounds looks shifted towards its base.
  pictogramFill(cr, blob(cx, cy, s, {{-0.22, -0.32}, {0.34, 0}, {-0.22, 0.32}}, 0.25));
}

void iconJaw(cairo_t* cr, double cx, double cy, double s) {
  // The mouth, then the jaws with their rows of teeth.
  paint(cr,
        blob(cx, cy, s, {{-0.36, -0.04}, {0.0, -0.2}, {0.38, -0.08}, {0.36, 0.1}, {0.0, 0.2}, {-0.34, 0.08}}),
        artgen::ink::mouth, 3);
  // The outline runs from the left over the top to the right end, so the teeth must be added from
  // right to left; the other direction would make the polygon cross itself.
  std::vector<Pt> upper = {{-0.44, -0.02}, {-0.4, -0.3}, {0.0, -0.42}, {0.44, -0.26}, {0.46, -0.06}};
  for (int i = 0; i < 5; ++i) {
    // Each step adds a gum point and then a tooth tip 0.09 further left. The first pair is at x =
    // 0.36 and 0.27, the last at -0.36 and -0.45.
    const double x = 0.36 - i * 0.18;
    upper.push_back(Pt{x, -0.1});
    upper.push_back(Pt{x - 0.09, 0.06});
  }
  upper.push_back(Pt{-0.44, -0.06});
  pictogramFill(cr, shape(cx, cy, s, upper));
  std::vector<Pt> lower = {{-0.4, 0.12}, {-0.3, 0.36}, {0.05, 0.42}, {0.4, 0.28}, {0.42, 0.12}};
  for (int i = 0; i < 4; ++i) {
    // The lower tips rise to -0.02 while the upper ones come down to 0.06, so the rows interlock.
    // This jaw is drawn last and covers the upper teeth where they meet.
    const double x = 0.32 - i * 0.18;
    lower.push_back(Pt{x, 0.12});
    lower.push_back(Pt{x - 0.09, -0.02});
  }
  lower.push_back(Pt{-0.4, 0.1});
  pictogramFill(cr, shape(cx, cy, s, lower));
}

void iconJump(cairo_t* cr, double cx, double cy, double s) {
  // An arrow leaping up off the ground, with the dust it leaves.
  pictogramStroke(
      cr,
      [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.34, cy + s * 0.38);
        cairo_line_to(c, cx + s * 0.34, cy + s * 0.38);
      },
      s * 0.07);
  // `side` mirrors the dust about cx. The streaks begin at 0.18 s, clear of the arrow's shaft,
  // which is only 0.1 s wide on each side.
  for (double side : {-1.0, 1.0}) {
    pictogramStroke(
        cr,
        [=](cairo_t* c) {
          cairo_move_to(c, cx + side * s * 0.18, cy + s * 0.26);
          cairo_line_to(c, cx + side * s * 0.3, cy + s * 0.18);
        },
        s * 0.05);
  }
  pictogramFill(cr, shape(cx, cy, s,
                          {{-0.1, 0.26},
                           {-0.1, -0.04},
                           {-0.28, -0.04},
                           {0.0, -0.4},
                           {0.28, -0.04},
                           {0.1, -0.04},
                           {0.1, 0.26}}));
}

void iconTap(cairo_t* cr, double cx, double cy, double s) {
  // The angles from pi to 2 pi pass through the top of the circle, so these are ripples above the
  // fingertip, with radii 0.1 s and 0.2 s.
  for (int i = 0; i < 2; ++i) {
    pictogramStroke(
        cr,
        [=](cairo_t* c) { cairo_arc(c, cx - s * 0.05, cy - s * 0.28, s * (0.1 + 0.1 * i), kPi, 2 * kPi); },
        s * 0.04, ui::icon, s * 0.025);
  }
  // The hand follows the ripples so that the finger covers them. Its tip sits 0.02 s below their
  // common centre; the two positions have to move together.
  hand(cr, cx - s * 0.05, cy - s * 0.26, s);
}

void iconSwipe(cairo_t* cr, double cx, double cy, double s) {
  pictogramStroke(
      cr,
      [=](cairo_t* c) {
        // The trail bends from the left up to (0.28, -0.36), which lies inside the arrowhead drawn
        // next, so the end of the stroke is hidden.
        cairo_move_to(c, cx - s * 0.36, cy - s * 0.02);
        cairo_curve_to(c, cx - s * 0.2, cy - s * 0.34, cx + s * 0.1, cy - s * 0.42, cx + s * 0.28,
                       cy - s * 0.36);
      },
      s * 0.07, ui::glowGold, s * 0.03);
  pictogramFill(cr, shape(cx, cy, s, {{0.22, -0.46}, {0.42, -0.34}, {0.22, -0.24}}), ui::glowGold, s * 0.03);
  // At 0.9 of the size, the hand goes on last, over the trail.
  hand(cr, cx - s * 0.04, cy - s * 0.14, s * 0.9);
}

void iconPad(cairo_t* cr, double cx, double cy, double s) {
  // `a` is half an arm's width and `b` half the length of a bar, so the cross is two bars of 0.28
  // s by 0.84 s.
  const double a = s * 0.14, b = s * 0.42;
  pictogramFill(cr, [=](cairo_t* c) {
    roundRect(c, cx - a, cy - b, 2 * a, 2 * b, s * 0.05);
    roundRect(c, cx - b, cy - a, 2 * b, 2 * a, s * 0.05);
  });
  // Arrow marks on the four arms.
  cairo_new_path(cr);
  // Each mark is modelled on the right arm and rotated into place. The path outlives
  // cairo_restore, so the four triangles collect in it and a single fill paints them.
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * kPi / 2);
    cairo_move_to(cr, s * 0.3, 0);
    cairo_line_to(cr, s * 0.2, -s * 0.07);
    cairo_line_to(cr, s * 0.2, s * 0.07);
    cairo_close_path(cr);
    cairo_restore(cr);
  }
  setColour(cr, artgen::ink::outline, 0.55);
  cairo_fill(cr);
}

// --- emblems ---

void emblemCoin(cairo_t* cr, double cx, double cy, double s) {
  // The darker disc is shifted down and right, and the face is 6% smaller, so a crescent of edge
  // shows and gives the coin its thickness.
  const double r = s * 0.46;
  // The coin's edge, then its face.
  paint(cr, circle(cx + s * 0.02, cy + s * 0.03, r), hex(0xb8821e), kIconOutline);
  paint(cr, circle(cx, cy, r * 0.94), artgen::paint::gold, kIconOutline);
  // The engraved ring has a radius of about 0.30 s. The footprint is drawn at half size and its
  // toes reach about 0.2 s from its centre, so it fits inside.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.66, 0, 2 * kPi);
  setColour(cr, hex(0xb8821e), 0.9);
  cairo_set_line_width(cr, s * 0.05);
  cairo_stroke(cr);
  // A three-toed print struck into the face.
  emblemFootprint(cr, cx, cy + s * 0.02, s * 0.5);
  gloss(cr, cx - r * 0.35, cy - r * 0.45, r * 0.28, r * 0.14, 0.55);
}

void emblemDiamond(cairo_t* cr, double cx, double cy, double s) {
  const Rgb gem = hex(0x4fd3f2);
  // `w` is half the width; the other three are heights relative to cy, negative upwards. For s =
  // 100 they give w = 48, top = -30, girdle = -8 and tip = 40.
  const double w = s * 0.48, top = -s * 0.3, girdle = -s * 0.08, tip = s * 0.4;
  auto at = [&](double x, double y) { return Pt{cx + x, cy + y}; };
  paint(
      cr,
      [&](cairo_t* c) {
        artgen::polyPath(c,
                         {at(-w * 0.55, top), at(w * 0.55, top), at(w, girdle), at(0, tip), at(-w, girdle)});
      },
      gem, kIconOutline);
  // Facets.
  auto facet = [&](std::vector<Pt> pts, Rgb colour, double alpha) {
    cairo_new_path(cr);
    artgen::polyPath(cr, pts);
    setColour(cr, colour, alpha);
    cairo_fill(cr);
  };
  // The facets share corners, so a moved corner must be changed in each list that uses it.
  // Whitening the upper left and darkening the lower middle and right suggests light from the
  // upper left; the lower left keeps the gem's own colour.
  facet({at(-w * 0.55, top), at(-w * 0.15, top), at(-w * 0.38, girdle), at(-w, girdle)}, hex(0xffffff), 0.45);
  facet({at(-w * 0.38, girdle), at(w * 0.38, girdle), at(0, tip)}, hex(0x1f8fc0), 0.35);
  facet({at(w * 0.38, girdle), at(w, girdle), at(0, tip)}, hex(0x16668f), 0.45);
  cairo_new_path(cr);
  for (Pt p : {at(-w * 0.15, top), at(w * 0.15, top)}) {
    cairo_move_to(cr, p.x, p.y);
    // The side of the centre decides which girdle corner the line runs to, so each line slopes
    // outwards along the edge of a facet.
    cairo_line_to(cr, p.x < cx ? at(-w * 0.38, girdle).x : at(w * 0.38, girdle).x, cy + girdle);
  }
  cairo_move_to(cr, cx - w, cy + girdle);
  cairo_line_to(cr, cx + w, cy + girdle);
  setColour(cr, artgen::ink::outline, 0.55);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // A glint.
  cairo_new_path(cr);
  artgen::polyPath(cr, {at(-w * 0.5, top + s * 0.05), at(-w * 0.35, top - s * 0.02),
                        at(-w * 0.25, top + s * 0.05), at(-w * 0.35, top + s * 0.12)});
  setColour(cr, hex(0xffffff));
  cairo_fill(cr);
}

void emblemHeart(cairo_t* cr, double cx, double cy, double s) {
  paint(
      cr,
      [=](cairo_t* c) {
        // The outline starts at the bottom tip, climbs the left lobe to the notch at -0.2 s and
        // returns down the right. The right half repeats the left control points in reverse with x
        // negated, so edits must be made on both sides.
        cairo_move_to(c, cx, cy + s * 0.4);
        cairo_curve_to(c, cx - s * 0.12, cy + s * 0.26, cx - s * 0.46, cy + s * 0.06, cx - s * 0.44,
                       cy - s * 0.14);
        cairo_curve_to(c, cx - s * 0.42, cy - s * 0.42, cx - s * 0.06, cy - s * 0.44, cx, cy - s * 0.2);
        cairo_curve_to(c, cx + s * 0.06, cy - s * 0.44, cx + s * 0.42, cy - s * 0.42, cx + s * 0.44,
                       cy - s * 0.14);
        cairo_curve_to(c, cx + s * 0.46, cy + s * 0.06, cx + s * 0.12, cy + s * 0.26, cx, cy + s * 0.4);
        cairo_close_path(c);
      },
      hex(0xe8384a), kIconOutline);
  gloss(cr, cx - s * 0.22, cy - s * 0.18, s * 0.1, s * 0.07, 0.6);
}

void emblemStar(cairo_t* cr, double cx, double cy, double s) {
  // A five-pointed star reaches 0.48 s up but only 0.48 * cos(36°), about 0.39 s, down. Lowering
  // the centre by 0.03 s brings the two extents closer, to 0.45 s and 0.42 s.
  paint(cr, blob(cx, cy + s * 0.03, s, starPoints(5, 0.21, 0.48), 0.25), hex(0xffcf2e), kIconOutline);
  gloss(cr, cx - s * 0.08, cy - s * 0.1, s * 0.08, s * 0.05, 0.6);
}

void emblemGift(cairo_t* cr, double cx, double cy, double s) {
  const Rgb box = hex(0xe0474c), ribbon = hex(0xffd23f);
  // Bow loops.
  for (double side : {-1.0, 1.0}) {
    // The loops are painted first because their feet at -0.2 s must disappear behind the lid,
    // whose top is at -0.22 s.
    paint(cr, blob(cx, cy, s, {{0, -0.2}, {side * 0.2, -0.44}, {side * 0.34, -0.3}, {side * 0.12, -0.2}}),
          ribbon, kIconOutline);
  }
  paint(
      cr, [=](cairo_t* c) { roundRect(c, cx - s * 0.38, cy - s * 0.04, s * 0.76, s * 0.44, s * 0.05); }, box,
      kIconOutline);
  // The lid ends at -0.02 s, slightly below the box's top edge at -0.04 s, so no gap opens between
  // them.
  paint(
      cr, [=](cairo_t* c) { roundRect(c, cx - s * 0.44, cy - s * 0.22, s * 0.88, s * 0.2, s * 0.05); },
      lightOf(box, 0.1), kIconOutline);
  // The ribbon comes last and runs from the lid's top to the box's bottom: -0.22 s + 0.62 s = 0.40
  // s.
  paint(
      cr, [=](cairo_t* c) { cairo_rectangle(c, cx - s * 0.07, cy - s * 0.22, s * 0.14, s * 0.62); }, ribbon,
      2.5);
}

void emblemCrate(cairo_t* cr, double cx, double cy, double s, bool question) {
  const Rgb wood = hex(0xc48a45);
  // `h` is half the side of the crate; the frame, planks and nails are all measured from it.
  const double h = s * 0.44;
  paint(
      cr, [=](cairo_t* c) { roundRect(c, cx - h, cy - h, 2 * h, 2 * h, s * 0.05); }, wood, kOutline);
  // Planks and the frame with its cross brace.
  cairo_new_path(cr);
  // Three lines at quarter heights divide the front into four planks.
  for (int i = 1; i < 4; ++i) {
    const double y = cy - h + i * (2 * h / 4);
    cairo_move_to(cr, cx - h, y);
    cairo_line_to(cr, cx + h, y);
  }
  setColour(cr, darker(wood, 0.6), 0.7);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  const double f = s * 0.11;
  cairo_new_path(cr);
  // Two nested rectangles in one path, filled by the even-odd rule, colour only the band between
  // them, so the planks stay visible in the middle. The preserved path then outlines both edges of
  // the band.
  roundRect(cr, cx - h, cy - h, 2 * h, 2 * h, s * 0.05);
  roundRect(cr, cx - h + f, cy - h + f, 2 * (h - f), 2 * (h - f), s * 0.02);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColour(cr, darker(wood, 0.78));
  cairo_fill_preserve(cr);
  setColour(cr, artgen::ink::outline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // The fill rule is part of the context's state and would affect later fills, so the default is
  // restored.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  if (!question) {
    // The brace runs from upper left to lower right and ends at 0.33 s, the same as h - f = 0.44 s
    // - 0.11 s, so it just meets the frame's inner corners.
    paint(cr, shape(cx, cy, s, {{-0.33, -0.26}, {-0.26, -0.33}, {0.33, 0.26}, {0.26, 0.33}}),
          darker(wood, 0.78), 2.5);
  }
  // Nails in the corners.
  for (double dx : {-1.0, 1.0})
    for (double dy : {-1.0, 1.0}) {
      cairo_new_path(cr);
      // h - f / 2 is the middle of the frame's band, so the nails stay centred on it if the
      // frame's width changes.
      cairo_arc(cr, cx + dx * (h - f / 2), cy + dy * (h - f / 2), s * 0.022, 0, 2 * kPi);
      setColour(cr, artgen::ink::outline);
      cairo_fill(cr);
    }
  if (question) {
    pictogramStroke(
        cr,
        [=](cairo_t* c) {
          // The hook sweeps 225 degrees clockwise, from 189 degrees at the left over the top to
          // the lower right. The line then leads back to the centre, above the separately drawn
          // dot.
          cairo_arc(c, cx, cy - s * 0.08, s * 0.12, kPi * 1.05, kPi * 2.3);
          cairo_line_to(c, cx, cy + s * 0.09);
        },
        s * 0.08, hex(0xffe37a), s * 0.03);
    pictogramFill(cr, circle(cx, cy + s * 0.2, s * 0.045), hex(0xffe37a), s * 0.03);
  }
}

void emblemMysteryBox(cairo_t* cr, double cx, double cy, double s) {
  const Rgb box = hex(0x3f86d9), ribbon = hex(0xffd23f);
  paint(
      cr, [=](cairo_t* c) { roundRect(c, cx - s * 0.4, cy - s * 0.12, s * 0.8, s * 0.5, s * 0.05); }, box,
      kOutline);
  // The lid spans -0.3 s to -0.1 s and overlaps the box, which begins at -0.12 s.
  paint(
      cr, [=](cairo_t* c) { roundRect(c, cx - s * 0.46, cy - s * 0.3, s * 0.92, s * 0.2, s * 0.05); },
      lightOf(box, 0.12), kOutline);
  paint(
      cr, [=](cairo_t* c) { cairo_rectangle(c, cx - s * 0.08, cy - s * 0.3, s * 0.16, s * 0.68); }, ribbon,
      2.5);
  // Here the bow comes after the lid: its feet lie on the lid's top edge at -0.3 s and stay
  // visible, whereas emblemGift hides them.
  for (double side : {-1.0, 1.0}) {
    paint(cr, blob(cx, cy, s, {{0, -0.3}, {side * 0.18, -0.5}, {side * 0.3, -0.38}, {side * 0.1, -0.3}}),
          ribbon, kIconOutline);
  }
  pictogramStroke(
      cr,
      [=](cairo_t* c) {
        // x = 0.24 s is halfway between the ribbon's edge at 0.08 s and the box's edge at 0.4 s,
        // which centres the mark on the right panel.
        cairo_arc(c, cx + s * 0.24, cy + s * 0.05, s * 0.06, kPi, kPi * 2.3);
        cairo_line_to(c, cx + s * 0.24, cy + s * 0.16);
      },
      s * 0.035, ui::icon, s * 0.02);
}

void emblemTrophy(cairo_t* cr, double cx, double cy, double s) {
  const Rgb gold = artgen::paint::gold;
  for (double side : {-1.0, 1.0}) {
    pictogramStroke(
        cr,
        [=](cairo_t* c) {
          // cairo_arc runs towards increasing angles, so the sides need different ranges: -90 to
          // 90 degrees bulges right and 90 to 270 bulges left. The cup is painted afterwards and
          // covers the inner ends.
          cairo_arc(c, cx + side * s * 0.28, cy - s * 0.18, s * 0.12, side > 0 ? -kPi / 2 : kPi / 2,
                    side > 0 ? kPi / 2 : 1.5 * kPi);
        },
        s * 0.06, gold, 2.5);
  }
  paint(
      cr,
      [=](cairo_t* c) {
        // The cup narrows from 0.3 s at the brim to a stem 0.06 s to each side, which stops at
        // 0.24 s, where the plinth begins.
        cairo_move_to(c, cx - s * 0.3, cy - s * 0.36);
        cairo_line_to(c, cx + s * 0.3, cy - s * 0.36);
        cairo_curve_to(c, cx + s * 0.3, cy + s * 0.02, cx + s * 0.12, cy + s * 0.1, cx + s * 0.06,
                       cy + s * 0.12);
        cairo_line_to(c, cx + s * 0.06, cy + s * 0.24);
        cairo_line_to(c, cx - s * 0.06, cy + s * 0.24);
        cairo_line_to(c, cx - s * 0.06, cy + s * 0.12);
        cairo_curve_to(c, cx - s * 0.12, cy + s * 0.1, cx - s * 0.3, cy + s * 0.02, cx - s * 0.3,
                       cy - s * 0.36);
        cairo_close_path(c);
      },
      gold, kIconOutline);
  paint(
      cr, [=](cairo_t* c) { roundRect(c, cx - s * 0.24, cy + s * 0.24, s * 0.48, s * 0.16, s * 0.04); },
      hex(0x8a5227), kIconOutline);
  gloss(cr, cx - s * 0.14, cy - s * 0.2, s * 0.05, s * 0.1, 0.55);
}

void emblemFlag(cairo_t* cr, double cx, double cy, double s) {
  paint(
      cr, [=](cairo_t* c) { roundRect(c, cx - s * 0.36, cy - s * 0.42, s * 0.07, s * 0.84, s * 0.03); },
      hex(0x8c96a3), 2.5);
  // Five columns of 0.13 s make up the cloth's 0.65 s width. Four rows make 0.52 s, more than its
  // 0.46 s height, which leaves room for the waves.
  const double x0 = cx - s * 0.29, y0 = cy - s * 0.4, cw = s * 0.13, ch = s * 0.13;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0 + s * 0.2, y0 - s * 0.06, x0 + s * 0.45, y0 + s * 0.06, x0 + s * 0.65, y0);
  cairo_line_to(cr, x0 + s * 0.65, y0 + s * 0.46);
  cairo_curve_to(cr, x0 + s * 0.45, y0 + s * 0.52, x0 + s * 0.2, y0 + s * 0.4, x0, y0 + s * 0.46);
  cairo_close_path(cr);
  // cairo_clip consumes the path and the squares build another, so a copy is kept for the outline.
  // It has to be released with cairo_path_destroy.
  cairo_path_t* cloth = cairo_copy_path(cr);
  setColour(cr, ui::icon);
  cairo_fill_preserve(cr);
  // A clip can only be narrowed, so the save and restore pair is what removes it again after the
  // squares are filled.
  cairo_save(cr);
  cairo_clip(cr);
  setColour(cr, hex(0x2b2b30));
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 5; ++col)
      if ((row + col) % 2 == 0) cairo_rectangle(cr, x0 + col * cw, y0 - s * 0.04 + row * ch, cw, ch);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  // The outline is stroked once the clip is gone; inside it, the outer half of the line would be
  // cut off.
  cairo_append_path(cr, cloth);
  cairo_path_destroy(cloth);
  setColour(cr, artgen::ink::outline);
  cairo_set_line_width(cr, kIconOutline);
  cairo_stroke(cr);
}

// This and the other objective emblems are handed to modeMedallion as plain function pointers, so
// their parameter list must stay a context and three doubles.
void emblemBuilding(cairo_t* cr, double cx, double cy, double s) {
  const Rgb wall = hex(0xb9503a);
  paint(
      cr, [=](cairo_t* c) { cairo_rectangle(c, cx - s * 0.26, cy - s * 0.4, s * 0.52, s * 0.82); }, wall,
      kOutline);
  paint(
      cr, [=](cairo_t* c) { cairo_rectangle(c, cx - s * 0.3, cy - s * 0.46, s * 0.6, s * 0.08); },
      darker(wall, 0.8), kIconOutline);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 2; ++col) {
      // With s = 100 the columns start 17 left and 3 right of the centre, and the rows start at
      // -30, -13, 4 and 21.
      const double x = cx - s * 0.17 + col * s * 0.2, y = cy - s * 0.3 + row * s * 0.17;
      cairo_new_path(cr);
      cairo_rectangle(cr, x, y, s * 0.13, s * 0.1);
      // A single window, second row on the left, gets a pale yellow so that it looks lit.
      setColour(cr, row == 1 && col == 0 ? hex(0xffe7a0) : artgen::paint::window);
      cairo_fill_preserve(cr);
      setColour(cr, artgen::ink::outline);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  // A crack running down the wall and a chunk breaking off.
  pictogramStroke(
      cr,
      [=](cairo_t* c) {
        // The crack starts on the wall's right edge at 0.26 s and is drawn after the windows so
        // that it cuts across them. It is already in the outline colour, hence the rim of 0.
        cairo_move_to(c, cx + s * 0.26, cy - s * 0.18);
        cairo_line_to(c, cx + s * 0.08, cy - s * 0.08);
        cairo_line_to(c, cx + s * 0.16, cy + s * 0.04);
        cairo_line_to(c, cx - s * 0.04, cy + s * 0.18);
      },
      s * 0.035, artgen::ink::outline, 0);
  // The chunk begins at 0.28 s, just outside the wall, and shares its colour so that it reads as a
  // piece of it.
  paint(cr, shape(cx, cy, s, {{0.3, -0.08}, {0.44, -0.02}, {0.38, 0.1}, {0.28, 0.06}}), wall, kIconOutline);
}

void emblemBurst(cairo_t* cr, double cx, double cy, double s) {
  std::vector<Pt> outer;
  for (int i = 0; i < 20; ++i) {
    const double a = -kPi / 2 + i * kPi / 10;
    // Even steps are tips and odd ones notches, and each fourth step skips the 0.88 factor. The
    // radii therefore run 0.48, 0.264, 0.422, 0.264, giving five long tips alternating with five
    // short ones.
    const double r = (i % 2 == 0 ? 0.48 : 0.3) * (i % 4 == 0 ? 1.0 : 0.88);
    outer.push_back(Pt{std::cos(a) * r, std::sin(a) * r});
  }
  paint(cr, shape(cx, cy, s, outer), hex(0xff7a1e), kOutline);
  std::vector<Pt> inner;
  // The points are still offsets from the centre, so multiplying them shrinks the star evenly
  // about it: a long tip goes from 0.48 to about 0.30.
  for (Pt p : outer) inner.push_back(Pt{p.x * 0.62, p.y * 0.62});
  paint(cr, shape(cx, cy, s, inner), hex(0xffd84a), kIconOutline);
  paint(cr, circle(cx, cy, s * 0.1), hex(0xfff6c8), 2);
}

void emblemSheriffStar(cairo_t* cr, double cx, double cy, double s) {
  const Rgb gold = artgen::paint::gold;
  std::vector<Pt> star = starPoints(6, 0.24, 0.42);
  paint(cr, shape(cx, cy, s, star), gold, kOutline);
  // Stepping by two visits only the tips. A knob's centre lies at 0.42 * 1.04, about 0.437 s, and
  // its radius brings it to about 0.492 s, just within half the size before the outline.
  for (size_t i = 0; i < star.size(); i += 2)
    paint(cr, circle(cx + star[i].x * s * 1.04, cy + star[i].y * s * 1.04, s * 0.055), gold, 2.5);
  paint(cr, circle(cx, cy, s * 0.16), darker(gold, 0.85), 2.5);
  // The small star's tips reach 0.36 * 0.45 = 0.162 s, practically the edge of the 0.16 s disc
  // beneath it.
  paint(cr, blob(cx, cy, s * 0.36, starPoints(5, 0.2, 0.45), 0.2), lightOf(gold, 0.4), 1.5);
}

void emblemFootprint(cairo_t* cr, double cx, double cy, double s) {
  const Rgb print = hex(0x7a5318);
  cairo_new_path(cr);
  // The pad is laid out in pixels directly, without blob, and filled without an outline, so the
  // print looks pressed into whatever lies under it.
  artgen::blobPath(cr, {{cx - s * 0.18, cy + s * 0.06},
                        {cx, cy - s * 0.04},
                        {cx + s * 0.18, cy + s * 0.06},
                        {cx + s * 0.12, cy + s * 0.3},
                        {cx - s * 0.12, cy + s * 0.3}});
  setColour(cr, print, 0.85);
  cairo_fill(cr);
  // The angles are about -129, -90 and -51 degrees, so the toes fan out upwards around the middle
  // one. Each runs from 0.08 s to 0.4 s from the centre and tapers outwards.
  for (double a : {-2.25, -1.5708, -0.89}) {
    cairo_new_path(cr);
    artgen::taperPath(cr, Pt{cx + std::cos(a) * s * 0.08, cy + std::sin(a) * s * 0.08},
                      Pt{cx + std::cos(a) * s * 0.4, cy + std::sin(a) * s * 0.4}, s * 0.11, s * 0.05);
    setColour(cr, print, 0.85);
    cairo_fill(cr);
  }
}

// --- skills ---

void skillCharge(cairo_t* cr, double cx, double cy, double s) {
  medallion(cr, cx, cy, s, hex(0x4f9e32));
  // The three speed lines end together at -0.08 s, but the middle one starts 0.06 s further left
  // and is the longest.
  for (int i = 0; i < 3; ++i) {
    const double y = cy - s * 0.12 + i * s * 0.12;
    pictogramStroke(
        cr,
        [=](cairo_t* c) {
          cairo_move_to(c, cx - s * 0.3 + (i == 1 ? 0 : s * 0.06), y);
          cairo_line_to(c, cx - s * 0.08, y);
        },
        s * 0.045, ui::icon, 2);
  }
  // A charging horned arrowhead.
  pictogramFill(cr, shape(cx, cy, s, {{-0.06, -0.24}, {0.32, 0}, {-0.06, 0.24}, {0.04, 0}}), hex(0xffd84a),
                2.5);
}

void skillMeteor(cairo_t* cr, double cx, double cy, double s) {
  medallion(cr, cx, cy, s, hex(0x3b4a8c));
  // The fiery trail, then the rock.
  cairo_new_path(cr);
  // Both flames start at the same point and stretch to the upper left; the yellow one is shorter
  // and narrower, so the orange shows round it. The rock painted afterwards hides their wide ends.
  artgen::taperPath(cr, Pt{cx + s * 0.08, cy + s * 0.08}, Pt{cx - s * 0.3, cy - s * 0.3}, s * 0.15, s * 0.03);
  setColour(cr, hex(0xff8a1e), 0.95);
  cairo_fill(cr);
  cairo_new_path(cr);
  artgen::taperPath(cr, Pt{cx + s * 0.08, cy + s * 0.08}, Pt{cx - s * 0.2, cy - s * 0.2}, s * 0.1, s * 0.02);
  setColour(cr, hex(0xffe45c));
  cairo_fill(cr);
  paint(cr,
        blob(cx + s * 0.1, cy + s * 0.1, s,
             {{-0.13, -0.06}, {0.0, -0.14}, {0.13, -0.05}, {0.12, 0.1}, {-0.04, 0.14}, {-0.14, 0.06}}),
        hex(0x8a6a52), kIconOutline);
  for (Pt p : {Pt{0.05, 0.06}, Pt{0.15, 0.12}}) {
    cairo_new_path(cr);
    // The craters are placed from the medallion's centre, not from the rock's, which lies at (0.1,
    // 0.1); moving the rock means moving them too.
    cairo_arc(cr, cx + p.x * s, cy + p.y * s, s * 0.025, 0, 2 * kPi);
    setColour(cr, hex(0x5a4434));
    cairo_fill(cr);
  }
}

void skillFire(cairo_t* cr, double cx, double cy, double s) {
  medallion(cr, cx, cy, s, hex(0x1f8a86));
  paint(cr,
        blob(cx, cy, s,
             {{0.0, -0.34},
              {0.14, -0.12},
              {0.24, 0.08},
              {0.16, 0.26},
              {0.0, 0.32},
              {-0.16, 0.26},
              {-0.24, 0.06},
              {-0.1, -0.06}},
             0.9),
        hex(0xff7a1e), kIconOutline);
  // The inner flame ends at 0.26 s, above the outer one's 0.32 s, so orange remains below it. Its
  // outline width of 0 keeps a dark line from separating the two.
  paint(cr,
        blob(cx, cy, s, {{0.0, -0.08}, {0.1, 0.08}, {0.08, 0.22}, {0.0, 0.26}, {-0.08, 0.22}, {-0.1, 0.1}},
             0.9),
        hex(0xffe45c), 0);
}

void skillShock(cairo_t* cr, double cx, double cy, double s) {
  medallion(cr, cx, cy, s, hex(0x7040b0));
  for (int i = 0; i < 3; ++i) {
    // The radii are 0.12 s, 0.22 s and 0.32 s around a source left of the centre, and each arc
    // opens 60 degrees up and down towards the right. The outermost is tinted pale blue.
    const double r = s * (0.12 + 0.1 * i);
    pictogramStroke(
        cr, [=](cairo_t* c) { cairo_arc(c, cx - s * 0.2, cy, r, -kPi / 3, kPi / 3); }, s * 0.055,
        i == 2 ? hex(0xb9f3ff) : ui::icon, 2.2);
  }
  paint(cr, circle(cx - s * 0.2, cy, s * 0.06), hex(0xffd84a), 2);
}

void skillFrost(cairo_t* cr, double cx, double cy, double s) {
  medallion(cr, cx, cy, s, hex(0x3a86c8));
  for (int i = 0; i < 3; ++i) {
    // Three bars through the centre, 60 degrees apart, give the six arms of the flake.
    const double a = i * kPi / 3;
    pictogramStroke(
        cr,
        [=](cairo_t* c) {
          const double dx = std::cos(a) * s * 0.3, dy = std::sin(a) * s * 0.3;
          cairo_move_to(c, cx - dx, cy - dy);
          cairo_line_to(c, cx + dx, cy + dy);
          // Little branches near both ends.
          for (double end : {-1.0, 1.0}) {
            const double bx = cx + end * dx * 0.62, by = cy + end * dy * 0.62;
            for (double side : {-1.0, 1.0}) {
              // Branches leave at 45 degrees to the arm; the far end adds half a turn so that its
              // branches point outwards too. For a = 0 the angles are -45 and 45 at one end, 135
              // and 225 at the other.
              const double b = a + end * 0 + side * kPi / 4 + (end < 0 ? kPi : 0);
              cairo_move_to(c, bx, by);
              cairo_line_to(c, bx + std::cos(b) * s * 0.1, by + std::sin(b) * s * 0.1);
            }
          }
        },
        s * 0.05, hex(0xe9fbff), 2);
  }
}

void skillEgg(cairo_t* cr, double cx, double cy, double s) {
  medallion(cr, cx, cy, s, hex(0xe09a24));
  paint(cr,
        blob(cx, cy + s * 0.04, s,
             {{0.0, -0.3}, {0.18, -0.14}, {0.22, 0.1}, {0.0, 0.26}, {-0.22, 0.1}, {-0.18, -0.14}}),
        hex(0xf4ead2), kIconOutline);
  for (Pt p : {Pt{-0.08, -0.08}, Pt{0.08, 0.04}, Pt{-0.04, 0.14}, Pt{0.1, -0.14}}) {
    cairo_new_path(cr);
    // The same 0.04 s shift that lowers the egg is added here, so the spots stay in place on its
    // shell.
    cairo_arc(cr, cx + p.x * s, cy + s * 0.04 + p.y * s, s * 0.028, 0, 2 * kPi);
    setColour(cr, hex(0x9a7a3a));
    cairo_fill(cr);
  }
  // The lit fuse on top.
  pictogramStroke(
      cr,
      [=](cairo_t* c) {
        // The fuse begins at -0.26 s, which is the top of the egg: 0.04 s - 0.3 s.
        cairo_move_to(c, cx, cy - s * 0.26);
        cairo_curve_to(c, cx + s * 0.04, cy - s * 0.34, cx + s * 0.12, cy - s * 0.32, cx + s * 0.14,
                       cy - s * 0.38);
      },
      s * 0.03, hex(0x5a4434), 1.5);
  // The spark is centred 0.01 s beyond the fuse's end at (0.14, -0.38), so moving the end of the
  // curve means moving this as well.
  rays(cr, cx + s * 0.15, cy - s * 0.39, s * 0.02, s * 0.1, 8, hex(0xffe45c), 1.0);
}

}  // namespace guigen
