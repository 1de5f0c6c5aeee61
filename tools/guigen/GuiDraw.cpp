/*
 * Draws the shared parts of the interface with cairo: buttons, boards, plates, slots, ribbons,
 * glows and the outlined strokes of pictograms. Most shapes are built in the same order: a path is
 * filled, shaded inside a clip, then outlined once the clip is gone, so that the outline keeps its
 * full width. Both kinds of button go through one bevel routine that takes the outline as a
 * callback and returns the face, on which callers centre their icons. The cairo context is the
 * shared state: colours, line widths and joins set here often stay set after a call, so a caller
 * sets its own before drawing on.
 */
#include "guigen/GuiDraw.h"

#include <algorithm>
#include <cmath>

namespace guigen {

using artgen::darker;
using artgen::lightOf;
using artgen::setColour;

// Adds a closed rounded rectangle to the current path without painting it or clearing what is
// there, so two calls can form a ring under the even-odd rule.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is held to half the shorter side, or the corner arcs would overlap. A 117 by 55
  // capsule can have at most 27.5, which makes its ends half circles.
  r = std::max(0.0, std::min({r, w / 2, h / 2}));
  // Without a new sub-path, cairo would join the first arc to the previous point with a straight
  // line.
  cairo_new_sub_path(cr);
  // With y pointing down, the arcs run clockwise from the top right corner, and cairo adds the
  // straight sides between them.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

namespace {

// A vertical two-colour gradient as the source.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, g);
  // The context holds its own reference to the pattern, so ours can be released before the fill.
  cairo_pattern_destroy(g);
}

// Strokes the current path and clears it; a caller that still needs the shape has to build it
// again.
void strokeOutline(cairo_t* cr, double width) {
  setColour(cr, artgen::ink::outline);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void bolt(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // The light starts up and to the left of the centre, so the head looks domed.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r);
  const Rgb light = lightOf(colour, 0.6), dark = darker(colour, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  strokeOutline(cr, 2);
  // The screw's slot.
  cairo_move_to(cr, cx - r * 0.55, cy + r * 0.3);
  cairo_line_to(cr, cx + r * 0.55, cy - r * 0.3);
  setColour(cr, artgen::ink::outline, 0.7);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

// Face and lip of a button around a shape drawn by `shape(x, y, w, h)`.
Rect drawBevelled(cairo_t* cr, double w, double h, const Tone& tone, bool pressed, double lip,
                  const std::function<void(double, double, double, double)>& shape) {
  // Half the outline's width is kept free on each side, because a stroke is centred on its path
  // and would otherwise be cut at the picture's edge.
  const double o = kOutline / 2;
  const double faceH = h - 2 * o - lip;
  // A pressed face sinks until 3 units of lip are left: a lip of 8 moves it by 5. With a lip of 0
  // it stays in place and only the colours change.
  const double sink = pressed ? std::max(0.0, lip - 3) : 0;
  const Rect face{o, o + sink, w - 2 * o, faceH};
  const Rgb faceColour = pressed ? darker(tone.face, 0.86) : tone.face;
  const Rgb lipColour = pressed ? darker(tone.lip, 0.86) : tone.lip;

  if (pressed) {
    // Where the face sat before it sank: the rim of its socket.
    cairo_new_path(cr);
    shape(o, o, face.w, faceH);
    setColour(cr, artgen::ink::outline, 0.28);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
  }
  // Lip: the face's shape moved down to the bottom, and everything between.
  cairo_new_path(cr);
  // The sink cancels out here: the lip's shape starts at o + lip, pressed or not, so the button's
  // foot never moves and only the face does.
  shape(o, face.y + (lip - sink), face.w, faceH);
  cairo_rectangle(cr, o, face.cy(), face.w, lip - sink);
  setColour(cr, lipColour);
  cairo_fill(cr);
  // The path is built again without the rectangle, whose edges would otherwise be outlined too.
  cairo_new_path(cr);
  shape(o, face.y + (lip - sink), face.w, faceH);
  strokeOutline(cr, kOutline);

  // Face, lit from the top, with a glossy band.
  cairo_new_path(cr);
  shape(face.x, face.y, face.w, face.h);
  verticalGradient(cr, face.y, face.y + face.h, lightOf(faceColour, 0.22), faceColour);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // The band and the gloss below are cut to the face by this clip, which lasts until the restore.
  cairo_clip_preserve(cr);
  // A darker band along the bottom edge of the face gives it thickness.
  cairo_new_path(cr);
  // The face's shape moved up by 14% of its height, inside a larger rectangle: the even-odd rule
  // fills only what lies outside the moved shape, and the clip leaves the band at the bottom. On a
  // face 50 high the band is 7 deep.
  shape(face.x, face.y - face.h * 0.14, face.w, face.h);
  cairo_rectangle(cr, face.x - 10, face.y - 10, face.w + 20, face.h + 20);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColour(cr, darker(faceColour, 0.82));
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Gloss on the upper part.
  const double inset = std::min(face.w, face.h) * 0.12;
  cairo_new_path(cr);
  // On a face of 100 by 80 the inset is 9.6, so the gloss is 80.8 wide and runs from about 5.8 to
  // 39.4 below the top, ending just above the middle.
  shape(face.x + inset, face.y + inset * 0.6, face.w - 2 * inset, face.h * 0.42);
  setColour(cr, artgen::hex(0xffffff), pressed ? 0.16 : 0.30);
  cairo_fill(cr);
  cairo_restore(cr);
  // The outline comes after the restore, since the clip would have cut off its outer half.
  cairo_new_path(cr);
  shape(face.x, face.y, face.w, face.h);
  strokeOutline(cr, kOutline);
  // The returned face already includes the sink, so an icon placed by it moves down with the
  // button.
  return face;
}

}  // namespace

Rect drawButton(cairo_t* cr, double w, double h, const Tone& tone, bool pressed, double radius, double lip) {
  return drawBevelled(cr, w, h, tone, pressed, lip, [cr, radius](double x, double y, double bw, double bh) {
    roundRect(cr, x, y, bw, bh, radius);
  });
}

// The picture has to be size + lip high. The lip is taken off the height again in the bevel, which
// leaves a square face and so a true circle: size 100 with a lip of 8 needs 100 by 108.
Rect drawRoundButton(cairo_t* cr, double size, const Tone& tone, bool pressed, double lip) {
  return drawBevelled(cr, size, size + lip, tone, pressed, lip,
                      [cr](double x, double y, double bw, double bh) {
                        cairo_new_sub_path(cr);
                        // A unit circle is stretched to the box, so the same callback also gives
                        // the flat ellipse of the gloss. The scale is undone before any stroke;
                        // otherwise the outline would be scaled as well.
                        cairo_save(cr);
                        cairo_translate(cr, x + bw / 2, y + bh / 2);
                        cairo_scale(cr, bw / 2, bh / 2);
                        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                        cairo_restore(cr);
                        cairo_close_path(cr);
                      });
}

void drawWoodBoard(cairo_t* cr, double w, double h, double radius, double frame) {
  const double o = kOutline / 2;
  // Drop shadow inside the picture's lower edge, so boards sit on what is behind them.
  cairo_new_path(cr);
  // The shadow has the board's size but lies 4 to the right and 8 lower, so just those strips show
  // once the board covers it.
  roundRect(cr, o + 4, o + 8, w - 2 * o - 4, h - 2 * o - 8, radius);
  setColour(cr, artgen::ink::outline, 0.35);
  cairo_fill(cr);

  const double bw = w - 2 * o - 4, bh = h - 2 * o - 8;
  cairo_new_path(cr);
  roundRect(cr, o, o, bw, bh, radius);
  verticalGradient(cr, o, o + bh, lightOf(ui::woodDark, 0.18), darker(ui::woodDark, 0.85));
  cairo_fill_preserve(cr);
  strokeOutline(cr, kOutline);

  // The planks inside the frame.
  const double ix = o + frame, iy = o + frame, iw = bw - 2 * frame, ih = bh - 2 * frame;
  cairo_new_path(cr);
  // The inner corners are rounder by the frame's width less than the outer ones, which keeps the
  // frame even round the bend, but never ask for less than 6.
  roundRect(cr, ix, iy, iw, ih, std::max(6.0, radius - frame));
  verticalGradient(cr, iy, iy + ih, lightOf(ui::wood, 0.12), darker(ui::wood, 0.92));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Grain near the edges (the middle of a sliced board stretches, so it stays plain).
  setColour(cr, ui::grain, 0.22);
  cairo_set_line_width(cr, 1.5);
  // The lines lie 7 and 15 below the top of the planks and 9 and 17 above their bottom, at fixed
  // distances whatever the board's height.
  for (double y : {iy + 7.0, iy + 15.0, iy + ih - 9.0, iy + ih - 17.0}) {
    cairo_move_to(cr, ix + 12, y);
    cairo_curve_to(cr, ix + iw * 0.3, y - 2, ix + iw * 0.6, y + 2, ix + iw - 12, y);
  }
  cairo_stroke(cr);
  // The inner edge of the frame casts a shadow on the planks.
  cairo_new_path(cr);
  // Two outlines under the even-odd rule leave a ring. Its outer part is hidden by the clip; what
  // remains on the planks is 5 deep at the top and 2 wide at each side.
  roundRect(cr, ix - 6, iy - 6, iw + 12, ih + 12, radius);
  roundRect(cr, ix + 2, iy + 5, iw - 4, ih - 5, std::max(6.0, radius - frame));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColour(cr, artgen::ink::outline, 0.25);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_restore(cr);
  cairo_new_path(cr);
  roundRect(cr, ix, iy, iw, ih, std::max(6.0, radius - frame));
  strokeOutline(cr, 3);
  // A light line along the top of the frame.
  cairo_new_path(cr);
  cairo_move_to(cr, o + radius, o + 4.5);
  cairo_line_to(cr, o + bw - radius, o + 4.5);
  setColour(cr, lightOf(ui::woodDark, 0.5), 0.7);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  const double b = frame / 2 + o;
  // The bolts sit in the middle of the frame's width. The right and bottom ones are measured from
  // the board's own edges, not the picture's, which also hold the shadow.
  for (Pt p : {Pt{b, b}, Pt{bw + o - b + o, b}, Pt{b, bh + o - b + o}, Pt{bw + o - b + o, bh + o - b + o}})
    bolt(cr, p.x, p.y, std::max(4.0, frame * 0.32), artgen::hex(0xd9a845));
}

void drawSteelPlate(cairo_t* cr, double w, double h, double radius) {
  const double o = kOutline / 2;
  cairo_new_path(cr);
  roundRect(cr, o, o, w - 2 * o, h - 2 * o, radius);
  verticalGradient(cr, o, h - o, lightOf(ui::steel, 0.3), ui::steelDark);
  cairo_fill_preserve(cr);
  strokeOutline(cr, kOutline);
  const double i = 9;
  cairo_new_path(cr);
  // The inner panel leaves a rim 9 wide, and its corner radius shrinks by the same amount, down to
  // 4 at the least.
  roundRect(cr, o + i, o + i, w - 2 * o - 2 * i, h - 2 * o - 2 * i, std::max(4.0, radius - i));
  verticalGradient(cr, o + i, h - o - i, ui::steel, darker(ui::steel, 0.86));
  cairo_fill_preserve(cr);
  setColour(cr, darker(ui::steelDark, 0.8), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  const double b = o + i / 2 + 1;
  for (Pt p : {Pt{b, b}, Pt{w - b, b}, Pt{b, h - b}, Pt{w - b, h - b}}) bolt(cr, p.x, p.y, 3.6, ui::bolt);
}

// The alpha applies to the dark fill; the edge is drawn 0.1 stronger, up to fully opaque, so a
// slot at 0.85 gets an edge at 0.95.
void drawSlot(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha) {
  cairo_new_path(cr);
  roundRect(cr, x, y, w, h, radius);
  setColour(cr, ui::slot, alpha);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Recessed: shade along the top inside edge, a glint along the bottom.
  cairo_new_path(cr);
  roundRect(cr, x - 4, y - 4, w + 8, h + 8, radius);
  // Inside the clip the ring between the two outlines shades 4 units at the top and 1 at each
  // side.
  roundRect(cr, x + 1, y + 4, w - 2, h - 4, radius);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColour(cr, artgen::hex(0x000000), 0.35);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_restore(cr);
  cairo_new_path(cr);
  roundRect(cr, x, y, w, h, radius);
  setColour(cr, artgen::ink::outline, std::min(1.0, alpha + 0.1));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void drawRibbon(cairo_t* cr, double w, double h, Rgb colour) {
  // For the 440 by 86 ribbon a fifth of the width would be 88, so the tail is held to 70; the band
  // is about 67 high.
  const double tail = std::min(70.0, w * 0.2);
  const double band = h * 0.78;
  const Rgb dark = darker(colour, 0.62);
  // The two tails, behind the band and a little lower.
  for (int side = 0; side < 2; ++side) {
    const double x0 = side == 0 ? 2.0 : w - 2.0;
    // The direction mirrors the offsets: each tail is measured inwards from its own end of the
    // ribbon.
    const double dir = side == 0 ? 1.0 : -1.0;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, h - band - 0 + band * 0.28);
    cairo_line_to(cr, x0 + dir * tail, h - band + band * 0.28);
    cairo_line_to(cr, x0 + dir * tail, h - 2);
    cairo_line_to(cr, x0, h - 2);
    // This point makes the swallowtail notch, 38% of the way into the tail and about halfway up
    // it.
    cairo_line_to(cr, x0 + dir * tail * 0.38, h - 2 - (band * 0.72) / 2);
    cairo_close_path(cr);
    setColour(cr, dark);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 3);
    // The fold where the tail turns under the band.
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + dir * (tail - 2), h - band + band * 0.28);
    // The fold's tip reaches under the band: with a tail of 70 it ends at 88 on the left, while
    // the band starts at 84 and is drawn later, over it.
    cairo_line_to(cr, x0 + dir * (tail + 16), 2 + band);
    cairo_line_to(cr, x0 + dir * (tail - 2), 2 + band);
    cairo_close_path(cr);
    setColour(cr, darker(colour, 0.45));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2.5);
  }
  cairo_new_path(cr);
  cairo_rectangle(cr, tail - 2 + 16, 2, w - 2 * (tail - 2 + 16), band);
  verticalGradient(cr, 2, 2 + band, lightOf(colour, 0.2), darker(colour, 0.9));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 3.5);
  // Stitching along the band's edges.
  setColour(cr, lightOf(colour, 0.55), 0.8);
  cairo_set_line_width(cr, 1.6);
  const double dashes[] = {6, 5};
  cairo_set_dash(cr, dashes, 2, 0);
  for (double y : {2 + 6.0, 2 + band - 6}) {
    cairo_move_to(cr, tail + 20, y);
    cairo_line_to(cr, w - tail - 20, y);
  }
  cairo_stroke(cr);
  // The dash pattern belongs to the context, so it is cleared here; later strokes would come out
  // dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void softGlow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, alpha);
  // The glow drops faster near the centre than a straight fade: 45% of the way out it has 45% of
  // its strength, not 55%. The stops share one colour and differ in alpha alone, so the rim does
  // not darken.
  cairo_pattern_add_color_stop_rgba(g, 0.45, colour.r, colour.g, colour.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void rays(cairo_t* cr, double cx, double cy, double inner, double outer, int count, Rgb colour, double alpha,
          double turn) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, inner, cx, cy, outer);
  cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
  cairo_new_path(cr);
  // With 16 rays a step is 22.5 degrees. Each ray spans 44% of it at the inner radius, 9.9
  // degrees, and 32% at the outer one, 7.2 degrees.
  const double step = 2 * M_PI / count;
  for (int i = 0; i < count; ++i) {
    const double a = turn + i * step;
    cairo_move_to(cr, cx + std::cos(a - step * 0.22) * inner, cy + std::sin(a - step * 0.22) * inner);
    cairo_line_to(cr, cx + std::cos(a - step * 0.16) * outer, cy + std::sin(a - step * 0.16) * outer);
    cairo_line_to(cr, cx + std::cos(a + step * 0.16) * outer, cy + std::sin(a + step * 0.16) * outer);
    cairo_line_to(cr, cx + std::cos(a + step * 0.22) * inner, cy + std::sin(a + step * 0.22) * inner);
    cairo_close_path(cr);
  }
  // The rays form one path, so a single fill with one radial gradient fades them alike.
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void paint(cairo_t* cr, const artgen::PathFn& path, Rgb colour, double line) {
  artgen::paintShape(cr, path, colour, line);
}

void pictogramFill(cairo_t* cr, const artgen::PathFn& path, Rgb colour, double rim) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, artgen::ink::outline);
  cairo_set_line_width(cr, rim * 2);
  cairo_stroke_preserve(cr);
  setColour(cr, colour);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Draws an open line with a dark rim by stroking the same path twice, the wider dark stroke first.
// A width of 12 with a rim of 4 gives 20 of dark under 12 of colour, so 4 shows on each side and
// round the ends.
void pictogramStroke(cairo_t* cr, const artgen::PathFn& path, double width, Rgb colour, double rim) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, artgen::ink::outline);
  cairo_set_line_width(cr, width + rim * 2);
  cairo_stroke_preserve(cr);
  setColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  // The restore keeps the round joins and caps from leaking into the caller's later strokes.
  cairo_restore(cr);
}

}  // namespace guigen
