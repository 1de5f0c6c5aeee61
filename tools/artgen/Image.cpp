/*
 * Trims and saves pixel buffers: opaqueBounds finds the rectangle worth keeping, crop copies it
 * out, and writePng passes the pixels to a cairo surface for encoding.
 */
#include "artgen/Image.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>

namespace artgen {

IntRect opaqueBounds(const Image& img) {
  // The limits start inverted, so the first visible pixel sets all four; x1 still at -1 means none
  // was found.
  int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
  for (int y = 0; y < img.h; ++y) {
    const std::uint32_t* row = img.px.data() + size_t(y) * size_t(img.w);
    for (int x = 0; x < img.w; ++x) {
      if ((row[x] >> 24) != 0) {
        if (x < x0) x0 = x;
        if (x > x1) x1 = x;
        if (y < y0) y0 = y;
        y1 = y;
      }
    }
  }
  if (x1 < 0) return IntRect{0, 0, 1, 1};
  // The limits are inclusive, hence the + 1: columns 3 to 7 give width 5.
  return IntRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The rectangle must lie inside the picture, as nothing is clamped; rows are copied whole.
Image crop(const Image& img, IntRect r) {
  Image out;
  out.w = r.w;
  out.h = r.h;
  out.px.resize(size_t(r.w) * size_t(r.h));
  for (int y = 0; y < r.h; ++y)
    std::memcpy(&out.px[size_t(y) * size_t(r.w)], &img.px[size_t(y + r.y) * size_t(img.w) + size_t(r.x)],
                size_t(r.w) * sizeof(std::uint32_t));
  return out;
}

bool writePng(const Image& img, const std::string& path) {
  if (img.w <= 0 || img.h <= 0) {
    std::fprintf(stderr, "ART: cannot write %s: the picture is empty\n", path.c_str());
    return false;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.w, img.h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // Rows are copied singly because cairo's stride may exceed w * 4 bytes.
  for (int y = 0; y < img.h; ++y)
    std::memcpy(data + size_t(y) * size_t(stride), &img.px[size_t(y) * size_t(img.w)],
                size_t(img.w) * sizeof(std::uint32_t));
  cairo_surface_mark_dirty(s);
  // Cairo un-premultiplies on the way out, which is the straight alpha the game expects.
  const cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "ART: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(st));
    return false;
  }
  return true;
}

}  // namespace artgen
