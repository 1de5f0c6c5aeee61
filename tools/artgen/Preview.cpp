/*
 * Draws a contact sheet of the baked frames that a filter picks and writes it as one PNG. The
 * matching frames are held as pointers into the bake and sorted by name. A first pass gives each
 * one a cell, so the sheet's size is known before drawing starts, and a second pass inside the
 * render callback draws the frame, its guides, its anchor cross and its name there. The sheet
 * counts y downwards while anchors and guides count it upwards, so both are flipped as they are
 * drawn.
 */
#include "artgen/Preview.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "artgen/Bake.h"
#include "artgen/Draw.h"
#include "artgen/StrokeFont.h"

namespace artgen {

namespace {

constexpr int kMaxRowWidth = 2400;
constexpr int kGap = 10;
constexpr int kLabel = 18;

void paintFrame(cairo_t* cr, const RenderedFrame& f, int x, int y) {
  // Checkerboard shows the untrimmed canvas.
  for (int cy = 0; cy < f.sourceH; cy += 16)
    for (int cx = 0; cx < f.sourceW; cx += 16) {
      const bool dark = ((cx / 16) + (cy / 16)) % 2;
      cairo_set_source_rgb(cr, dark ? 0.80 : 0.88, dark ? 0.80 : 0.88, dark ? 0.84 : 0.92);
      cairo_rectangle(cr, x + cx, y + cy, std::min(16, f.sourceW - cx), std::min(16, f.sourceH - cy));
      cairo_fill(cr);
    }
  // Wraps the frame's own pixels without copying them; cairo wants a mutable pointer but only
  // reads from a source. The context holds on to this surface after the destroy below, until the
  // caller's cairo_restore brings back the earlier source.
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(f.trimmed.px.data())), CAIRO_FORMAT_ARGB32,
      f.trimmed.w, f.trimmed.h, f.trimmed.w * 4);
  cairo_set_source_surface(cr, s, x + f.trim.x, y + f.trim.y);
  cairo_paint(cr);
  cairo_surface_destroy(s);
}

}  // namespace

bool writePreview(const Bake& bake, const std::string& filter, const std::string& path, double zoom) {
  // "a|b" matches frames containing a or b.
  std::vector<std::string> words;
  // An empty word, as from "a|" or an empty filter, is kept here but skipped when matching,
  // because find("") would succeed on every name.
  for (size_t start = 0;;) {
    const size_t bar = filter.find('|', start);
    words.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<const RenderedFrame*> frames;
  for (const RenderedFrame& f : bake.renderedFrames())
    for (const std::string& w : words)
      if (!w.empty() && f.name.find(w) != std::string::npos) {
        frames.push_back(&f);
        break;
      }
  std::sort(frames.begin(), frames.end(),
            [](const RenderedFrame* a, const RenderedFrame* b) { return a->name < b->name; });
  if (frames.empty()) {
    std::fprintf(stderr, "artgen: no frame matches %s\n", filter.c_str());
    return false;
  }
  // Lay out in rows.
  struct Cell {
    const RenderedFrame* f;
    int x, y;
  };
  std::vector<Cell> cells;
  int x = kGap, y = kGap, rowH = 0, width = 0;
  for (const RenderedFrame* f : frames) {
    const int w = int(f->sourceW * zoom), h = int(f->sourceH * zoom);
    // A frame too wide for a row stays in the first cell of its row; without the second test it
    // would push an empty row ahead of itself.
    if (x + w + kGap > kMaxRowWidth && x > kGap) {
      x = kGap;
      y += rowH + kLabel + kGap;
      rowH = 0;
    }
    cells.push_back({f, x, y});
    x += w + kGap;
    rowH = std::max(rowH, h);
    width = std::max(width, x);
  }
  const int height = y + rowH + kLabel + kGap;
  Image sheet = renderImage(width, height, [&](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (const Cell& c : cells) {
      const RenderedFrame& f = *c.f;
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      cairo_scale(cr, zoom, zoom);
      paintFrame(cr, f, 0, 0);
      cairo_restore(cr);
      const double ax = c.x + f.anchorX * f.sourceW * zoom, ay = c.y + (1 - f.anchorY) * f.sourceH * zoom;
      for (const Guide& g : bake.guidesFor(f.name)) {
        // Guides are offsets from the anchor with y up, so the top edge is g.y + g.h above it: y
        // -10 and height 30 at zoom 2 start 40 above the anchor and end 20 below.
        cairo_rectangle(cr, ax + g.x * zoom, ay - (g.y + g.h) * zoom, g.w * zoom, g.h * zoom);
        setColour(cr, g.colour, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
      }
      setColour(cr, hex(0xff0000));
      cairo_set_line_width(cr, 1.5);
      cairo_move_to(cr, ax - 8, ay);
      cairo_line_to(cr, ax + 8, ay);
      cairo_move_to(cr, ax, ay - 8);
      cairo_line_to(cr, ax, ay + 8);
      cairo_stroke(cr);
      Lettering label;
      label.height = 9;
      label.outline = 0;
      label.weight = 0.18;
      label.fill = ink::outline;
      std::string up;
      for (char ch : f.name) up += char(std::toupper(static_cast<unsigned char>(ch)));
      drawText(cr, up, c.x, c.y + f.sourceH * zoom + 13, label);
    }
  });
  return writePng(sheet, path);
}

}  // namespace artgen
