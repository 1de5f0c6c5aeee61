#pragma once

#include <cairo.h>

#include <string>

namespace fxgen {

// A square RGBA picture being drawn with Cairo, saved as a PNG with straight alpha
// (Cairo works premultiplied and un-premultiplies on writing).
class Canvas {
 public:
  explicit Canvas(int size);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* context() { return cr; }
  int size() const { return pixels; }
  double centre() const { return pixels / 2.0; }

  // A round glow: full alpha in the middle fading to nothing at radius.
  void softDot(double x, double y, double radius, double r, double g, double b, double alpha, double hardness = 0.0);

  // Writes through a temporary file and a rename; false with a message on failure.
  bool save(const std::string& path, std::string& error);

 private:
  int pixels;
  cairo_surface_t* surface;
  cairo_t* cr;
};

}  // namespace fxgen
