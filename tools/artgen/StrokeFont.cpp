/*
 * Draws words as polylines: the strokes of each character are scaled, sheared and flipped to
 * y-down pixels, gathered into one Cairo path and stroked with a round pen. drawTextCentred finds
 * its left edge with textWidth and hands over to drawText, which repeats the stroking with wider
 * pens first so that the fill ends up on top. Measuring and drawing both use kAdvance and the
 * height / 6 scale, so a change to one must reach the other.
 */
#include "artgen/StrokeFont.h"

#include <map>
#include <vector>

#include "artgen/Draw.h"

namespace artgen {

namespace {

using Stroke = std::vector<Pt>;
using Glyph = std::vector<Stroke>;

// Glyphs on a 4 × 6 grid, y up, baseline at 0.
const std::map<char, Glyph>& glyphs() {
  // Built on the first call and kept for the whole run. Capitals, digits and ! - . have entries; a
  // space has none. The full stop is a stroke 0.1 long, which the round caps swell into a dot.
  static const std::map<char, Glyph> table = {
      {'A', {{{0, 0}, {0, 4}, {2, 6}, {4, 4}, {4, 0}}, {{0, 2.6}, {4, 2.6}}}},
      {'B',
       {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3.1}, {0, 3.1}},
        {{3, 3.1}, {4, 2.1}, {4, 1}, {3, 0}, {0, 0}}}},
      {'C', {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}}}},
      {'D', {{{0, 0}, {0, 6}, {2.5, 6}, {4, 4.5}, {4, 1.5}, {2.5, 0}, {0, 0}}}},
      {'E', {{{4, 6}, {0, 6}, {0, 0}, {4, 0}}, {{0, 3}, {3, 3}}}},
      {'F', {{{4, 6}, {0, 6}, {0, 0}}, {{0, 3}, {3, 3}}}},
      {'G', {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2.8}, {2.2, 2.8}}}},
      {'H', {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
      {'I', {{{1, 6}, {3, 6}}, {{2, 6}, {2, 0}}, {{1, 0}, {3, 0}}}},
      {'J', {{{4, 6}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}}},
      {'K', {{{0, 0}, {0, 6}}, {{4, 6}, {0, 2.4}}, {{1.4, 3.7}, {4, 0}}}},
      {'L', {{{0, 6}, {0, 0}, {4, 0}}}},
      {'M', {{{0, 0}, {0, 6}, {2, 3}, {4, 6}, {4, 0}}}},
      {'N', {{{0, 0}, {0, 6}, {4, 0}, {4, 6}}}},
      {'O', {{{1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}}}},
      {'P', {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}}},
      {'Q', {{{1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}}, {{2.6, 1.4}, {4, 0}}}},
      {'R', {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}, {{2.2, 3}, {4, 0}}}},
      {'S',
       {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 4}, {1, 3}, {3, 3}, {4, 2}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}}},
      {'T', {{{0, 6}, {4, 6}}, {{2, 6}, {2, 0}}}},
      {'U', {{{0, 6}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 6}}}},
      {'V', {{{0, 6}, {2, 0}, {4, 6}}}},
      {'W', {{{0, 6}, {1, 0}, {2, 3.5}, {3, 0}, {4, 6}}}},
      {'X', {{{0, 6}, {4, 0}}, {{0, 0}, {4, 6}}}},
      {'Y', {{{0, 6}, {2, 3}, {4, 6}}, {{2, 3}, {2, 0}}}},
      {'Z', {{{0, 6}, {4, 6}, {0, 0}, {4, 0}}}},
      {'0', {{{1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}}}},
      {'1', {{{1, 5}, {2, 6}, {2, 0}}, {{1, 0}, {3, 0}}}},
      {'2', {{{0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {0, 0}, {4, 0}}}},
      {'3',
       {{{0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {1.5, 3}},
        {{3, 3}, {4, 2}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}}},
      {'4', {{{3, 0}, {3, 6}, {0, 2}, {4, 2}}}},
      {'5', {{{4, 6}, {0, 6}, {0, 3.4}, {3, 3.4}, {4, 2.4}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}}},
      {'6', {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2.4}, {3, 3.4}, {0, 3.4}}}},
      {'7', {{{0, 6}, {4, 6}, {1.5, 0}}}},
      {'8',
       {{{1, 3},
         {0, 4},
         {0, 5},
         {1, 6},
         {3, 6},
         {4, 5},
         {4, 4},
         {3, 3},
         {1, 3},
         {0, 2},
         {0, 1},
         {1, 0},
         {3, 0},
         {4, 1},
         {4, 2},
         {3, 3}}}},
      {'9', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 3.6}, {1, 2.6}, {4, 2.6}}}},
      {'!', {{{2, 6}, {2, 2}}, {{2, 0.2}, {2, 0}}}},
      {'-', {{{0.6, 3}, {3.4, 3}}}},
      {'.', {{{2, 0.1}, {2, 0}}}},
  };
  return table;
}

// Glyphs are at most 4 wide, leaving 1.6 units between neighbours; the default weight takes 0.22 *
// 6 = 1.32 of them.
constexpr double kAdvance = 5.6;  // grid units per character, stroke width included

// Puts the whole text into one path and strokes it once. cairo_save does not cover the path, so cr
// should come in with none pending.
void strokeGlyphs(cairo_t* cr, const std::string& text, double x, double y, const Lettering& s, double width,
                  Rgb colour, double dy) {
  const double unit = s.height / 6.0;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  setColour(cr, colour);
  double pen = x;
  for (char c : text) {
    auto it = glyphs().find(c);
    if (it != glyphs().end()) {
      for (const Stroke& st : it->second) {
        for (size_t i = 0; i < st.size(); ++i) {
          // Slant shifts a point by its height above the baseline: with 0.2, the top at y = 6
          // moves 1.2 units right and the baseline stays put.
          const double gx = pen + (st[i].x + st[i].y * s.slant) * unit;
          const double gy = y + dy - st[i].y * unit;
          if (i == 0)
            cairo_move_to(cr, gx, gy);
          else
            cairo_line_to(cr, gx, gy);
        }
      }
    }
    // Characters without a glyph advance too, which is how a space gets its gap.
    pen += kAdvance * unit * s.spacing;
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

double textWidth(const std::string& text, const Lettering& s) {
  // size() is unsigned, so size() - 1 would wrap to a huge number here.
  if (text.empty()) return 0;
  const double unit = s.height / 6.0;
  // The last character adds its 4-unit glyph, not a full advance: TAXI at height 5 gives (5.6 * 3
  // + 4) * 5 / 6 = 17.3 pixels. Pen width, rim and slant are not counted.
  return (kAdvance * s.spacing * double(text.size() - 1) + 4.0) * unit;
}

void drawText(cairo_t* cr, const std::string& text, double x, double y, const Lettering& s) {
  const double w = s.height * s.weight;
  // The pen is centred on the stroke, so twice the outline leaves one outline of rim on either
  // side. By default the fill is 8.8 wide and the rim 16.8.
  if (s.outline > 0) {
    // A drop towards the lower right gives the lettering its weight.
    strokeGlyphs(cr, text, x, y, s, w + 2 * s.outline, s.rim, s.outline * 0.8);
    strokeGlyphs(cr, text, x, y, s, w + 2 * s.outline, s.rim, 0);
  }
  strokeGlyphs(cr, text, x, y, s, w, s.fill, 0);
}

void drawTextCentred(cairo_t* cr, const std::string& text, double cx, double y, const Lettering& s) {
  drawText(cr, text, cx - textWidth(text, s) / 2, y, s);
}

}  // namespace artgen
