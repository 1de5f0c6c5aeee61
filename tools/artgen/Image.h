#pragma once
// A rendered picture in Cairo's premultiplied ARGB32 layout, and trimming of its
// transparent border.

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Image {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;  // row-major, premultiplied ARGB (Cairo's native layout)

  std::uint8_t alpha(int x, int y) const { return std::uint8_t(px[size_t(y) * size_t(w) + size_t(x)] >> 24); }
};

struct IntRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The smallest rectangle holding every pixel that is not fully transparent; a fully
// transparent picture gives its top-left pixel, so no frame is ever empty.
IntRect opaqueBounds(const Image& img);
Image crop(const Image& img, IntRect r);
// Writes a straight-alpha RGBA PNG; false (and a log line) when the file cannot be written.
bool writePng(const Image& img, const std::string& path);

}  // namespace artgen
