// The language buttons of the options screen: a pale card per language with its flag on
// the upper half (the layout writes the language's own name under it).

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "guigen/Catalogue.h"
#include "guigen/GuiDraw.h"

namespace guigen {

using artgen::hex;
using artgen::setColour;

namespace {

// This is the size of both the frame and the button drawn in it. drawCard gives the flag a fixed
// 104 by 64, so changing the card does not scale the flag.
constexpr int kCardW = 176, kCardH = 116;
const Tone kCardTone{hex(0xf7ecd2), hex(0xb8926a)};

using FlagFn = std::function<void(cairo_t*, double x, double y, double w, double h)>;

void fill(cairo_t* cr, double x, double y, double w, double h, Rgb colour) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  setColour(cr, colour);
  cairo_fill(cr);
}

// Weights are relative shares, and an empty list gives equal stripes. A list that is given needs
// an entry for each colour, since it is read by the colour's index. With {2, 3} the total is 5, so
// on a flag 104 wide the first stripe takes 0.4 of the width, 41.6.
void stripes(cairo_t* cr, double x, double y, double w, double h, const std::vector<Rgb>& colours,
             bool vertical, const std::vector<double>& weights = {}) {
  double total = 0;
  for (size_t i = 0; i < colours.size(); ++i) total += weights.empty() ? 1 : weights[i];
  double at = 0;
  for (size_t i = 0; i < colours.size(); ++i) {
    const double part = (weights.empty() ? 1 : weights[i]) / total;
    if (vertical) {
      // The extra half unit lies under the next stripe, so no soft seam shows between the two. The
      // last stripe overshoots the flag by as much, and the clip in drawCard cuts that off.
      fill(cr, x + at * w, y, part * w + 0.5, h, colours[i]);
    } else {
      fill(cr, x, y + at * h, w, part * h + 0.5, colours[i]);
    }
    at += part;
  }
}

// Ten points, 36 degrees apart, alternate between radius r and 0.4 r. Starting at -90 degrees puts
// the first tip at the top, because y grows downwards.
void star(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double rr = i % 2 == 0 ? r : r * 0.4;
    if (i == 0)
      cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    else
      cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  setColour(cr, colour);
  cairo_fill(cr);
}

void band(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

const Rgb kRed = hex(0xd92b32), kWhite = hex(0xfbfbf7), kBlue = hex(0x1f3f8f), kYellow = hex(0xffd23a);

struct Flag {
  const char* code;
  FlagFn draw;
};

const Flag kFlags[] = {
    {"en",
     [](cairo_t* cr, double x, double y, double w, double h) {
       fill(cr, x, y, w, h, hex(0x1f3a7a));
       for (int d = 0; d < 2; ++d) {
         // The first pass falls from the top left corner, the second rises from the bottom left.
         // The second white band crosses over the first red one in the middle, which the upright
         // cross painted afterwards hides.
         const double ya = d == 0 ? y : y + h, yb = d == 0 ? y + h : y;
         band(cr, x, ya, x + w, yb, h * 0.2, kWhite);
         band(cr, x, ya, x + w, yb, h * 0.08, kRed);
       }
       fill(cr, x + w * 0.42, y, w * 0.16, h, kWhite);
       fill(cr, x, y + h * 0.36, w, h * 0.28, kWhite);
       fill(cr, x + w * 0.455, y, w * 0.09, h, kRed);
       fill(cr, x, y + h * 0.4, w, h * 0.2, kRed);
     }},
    {"vi",
     [](cairo_t* cr, double x, double y, double w, double h) {
       fill(cr, x, y, w, h, kRed);
       // A star with its tip up reaches r above its centre but only about 0.81 r below it, so the
       // centre sits a little low. At h = 64 this leaves about 12 units free above and below.
       star(cr, x + w / 2, y + h * 0.53, h * 0.34, kYellow);
     }},
    {"pt",
     [](cairo_t* cr, double x, double y, double w, double h) {
       stripes(cr, x, y, w, h, {hex(0x1f7a3a), kRed}, true, {2, 3});
       // The ring's centre at 0.4 w lies on the border of the two stripes, which the weights 2 and
       // 3 put there; change them together.
       const double cx = x + w * 0.4, cy = y + h / 2, r = h * 0.24;
       cairo_new_path(cr);
       cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
       setColour(cr, kYellow);
       cairo_set_line_width(cr, 3);
       cairo_stroke(cr);
       cairo_new_path(cr);
       roundRect(cr, cx - r * 0.5, cy - r * 0.6, r, r * 1.2, r * 0.3);
       setColour(cr, kWhite);
       cairo_fill_preserve(cr);
       setColour(cr, kRed);
       cairo_set_line_width(cr, 2.5);
       cairo_stroke(cr);
     }},
    {"es",
     [](cairo_t* cr, double x, double y, double w, double h) {
       stripes(cr, x, y, w, h, {kRed, kYellow, kRed}, false, {1, 2, 1});
     }},
    {"fr",
     [](cairo_t* cr, double x, double y, double w, double h) {
       stripes(cr, x, y, w, h, {hex(0x2446a8), kWhite, kRed}, true);
     }},
    {"de",
     [](cairo_t* cr, double x, double y, double w, double h) {
       stripes(cr, x, y, w, h, {hex(0x202020), hex(0xdd1f26), hex(0xffcc22)}, false);
     }},
    {"ru",
     [](cairo_t* cr, double x, double y, double w, double h) {
       stripes(cr, x, y, w, h, {kWhite, hex(0x1f55b8), kRed}, false);
     }},
    {"pl",
     [](cairo_t* cr, double x, double y, double w, double h) {
       stripes(cr, x, y, w, h, {kWhite, hex(0xdc1f3c)}, false);
     }},
};

// The flag is placed from the face that drawButton returns, not from the card, so it stays with
// the face wherever the button puts it.
void drawCard(cairo_t* cr, const FlagFn& flag, bool pressed) {
  const Rect face = drawButton(cr, kCardW, kCardH, kCardTone, pressed, 20, 8);
  const double fw = 104, fh = 64;
  const double fx = face.cx() - fw / 2, fy = face.y + 8;
  // The clip holds the flag's overshooting bands and stripes, and the paint of the shine, inside
  // the rounded corners. Restoring lifts it again, so the outline below keeps its full width on
  // both sides of the edge.
  cairo_save(cr);
  cairo_new_path(cr);
  roundRect(cr, fx, fy, fw, fh, 8);
  cairo_clip(cr);
  flag(cr, fx, fy, fw, fh);
  // A soft shine across the cloth.
  cairo_pattern_t* g = cairo_pattern_create_linear(fx, fy, fx + fw, fy + fh);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.28);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.12);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  // The context holds its own reference to the pattern since cairo_set_source, so ours can be
  // dropped here.
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  cairo_new_path(cr);
  roundRect(cr, fx, fy, fw, fh, 8);
  setColour(cr, artgen::ink::outline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

}  // namespace

void addLanguageFlags(Catalogue& gui) {
  for (const Flag& flag : kFlags) {
    const std::string base = std::string("gui/btn_lang_") + flag.code;
    // The callback takes its own copy of the draw function and so keeps no reference to the loop
    // variable.
    gui.frame(base + ".png", kCardW, kCardH, [draw = flag.draw](cairo_t* cr) { drawCard(cr, draw, false); });
    gui.frame(base + "_p.png", kCardW, kCardH, [draw = flag.draw](cairo_t* cr) { drawCard(cr, draw, true); });
  }
}

}  // namespace guigen
