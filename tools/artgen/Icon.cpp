/*
 * Renders one vector scene, a dinosaur over a skyline on a rounded tile, afresh at each requested
 * pixel size and saves it as PNG. Both public writers create their folders first, then call
 * writeIcon per size and stop at the first failure, leaving earlier files in place.
 */
#include "artgen/Icon.h"

#include <cairo.h>
#include <sys/stat.h>

#include <cstdio>

#include "artgen/Draw.h"
#include "artgen/Look.h"
#include "artgen/MainDinos.h"

namespace artgen {
namespace {

constexpr int kSizes[] = {48, 128, 256};
// The sizes a web app manifest asks for: the home screen's and the install dialog's.
constexpr int kWebSizes[] = {192, 512};

// Creates parents before children: "a/b" makes "a", then "a/b". The search starts at 1 to skip a
// leading slash. Results of mkdir are ignored because existing folders are normal; a real failure
// surfaces when the PNG is written.
void makeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    mkdir(path.substr(0, slash).c_str(), 0755);
  mkdir(path.c_str(), 0755);
}

// Drawn on a 256-point tile; the caller scales it to the size.
void drawIcon(cairo_t* cr) {
  const auto tile = [](cairo_t* k) { roundRectPath(k, 8, 8, 240, 240, 44); };
  withClip(cr, tile, [&] {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, 248);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.98, 0.55, 0.25);
    cairo_pattern_add_color_stop_rgb(sky, 1, 1.0, 0.84, 0.45);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // A skyline behind the head.
    const double towers[][3] = {{8, 60, 150}, {62, 46, 118}, {104, 58, 170}, {158, 40, 132}, {194, 54, 156}};
    for (const auto& t : towers) {
      paintFlat(
          cr, [&](cairo_t* k) { cairo_rectangle(k, t[0], 248 - t[2], t[1], t[2]); }, hex(0x7a4d6b));
    }
    // The T-rex roaring, its head filling the tile.
    cairo_save(cr);
    // The negative y scale turns the dinosaur's y-up space upright; its feet land at y = 352,
    // below the tile, so the clip keeps only the upper body.
    cairo_translate(cr, 42, 352);
    cairo_scale(cr, 1.25, -1.25);
    drawMainDinosaur(cr, "trex", "air_attack", 1);
    cairo_restore(cr);
  });
  // Stroked outside the clip, which would otherwise cut away the outer half of the outline.
  strokeInk(cr, tile, 8);
}

// Cairo reports earlier surface errors through the write status, so this single check covers them
// too.
bool writeIcon(const std::string& file, int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, size / 256.0, size / 256.0);
  drawIcon(cr);
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!written) std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
  return written;
}

}  // namespace

bool writeIcons(const std::string& folder, const std::string& name) {
  for (int size : kSizes) {
    const std::string dir = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    makeFolders(dir);
    if (!writeIcon(dir + "/" + name + ".png", size)) return false;
  }
  return true;
}

bool writeWebIcons(const std::string& folder) {
  makeFolders(folder);
  for (int size : kWebSizes) {
    if (!writeIcon(folder + "/icon-" + std::to_string(size) + ".png", size)) return false;
  }
  return true;
}

}  // namespace artgen
