/*
 * Draws on one Cairo image surface through one context, both owned from construction to
 * destruction, and saves the result as a PNG by way of a temporary file.
 */
#include "Canvas.h"

#include <cstdio>

namespace fxgen {

Canvas::Canvas(int size)
    : pixels(size), surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size)), cr(cairo_create(surface)) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void Canvas::softDot(double x, double y, double radius, double r, double g, double b, double alpha, double hardness) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0.0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0.0, r, g, b, alpha);
  // Alpha stays flat out to this stop. With radius 31 and hardness 0.1 it is full to 3.1 px, 35%
  // at about 17 px and zero at 31.
  cairo_pattern_add_color_stop_rgba(glow, hardness, r, g, b, alpha);
  // A gentle falloff through the middle reads rounder than a straight ramp.
  cairo_pattern_add_color_stop_rgba(glow, hardness + (1.0 - hardness) * 0.5, r, g, b, alpha * 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 1.0, r, g, b, 0.0);
  cairo_set_source(cr, glow);
  // The arc joins any path still pending on the context, so callers finish theirs first.
  cairo_arc(cr, x, y, radius, 0.0, 6.283185307179586);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

bool Canvas::save(const std::string& path, std::string& error) {
  cairo_surface_flush(surface);
  const std::string temporary = path + ".part";
  const cairo_status_t status = cairo_surface_write_to_png(surface, temporary.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::remove(temporary.c_str());
    error = "cannot write " + temporary + ": " + cairo_status_to_string(status);
    return false;
  }
  // Renaming only after a complete write keeps a half-written PNG from appearing under path.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    error = "cannot rename " + temporary + " to " + path;
    return false;
  }
  return true;
}

}  // namespace fxgen
