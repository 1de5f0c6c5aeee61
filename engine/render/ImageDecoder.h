#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The one way pictures come into the game: PNG only, the format of all our content.
// Anything else (a JPEG, BMP or SVG renamed to .png) is refused rather than sniffed.
//
// The decoder reads from memory and stops at the end of the data, so a chunk that claims
// more bytes than the file has ends the decoding instead of waiting for them; the size
// limits are checked from the header, before any pixel memory is taken.
struct ImageLimits {
  // Larger than any texture a phone's GPU takes: 4096 is the common floor, 8192 the
  // usual ceiling, and our biggest sheet is far below both.
  int maxSide = 8192;
  // The most pixels one picture may have (width × height): 4096 × 4096, 64 MB decoded,
  // four times our biggest sheet.
  std::uint64_t maxPixels = 4096u * 4096u;
  // The largest compressed file read, and the most memory a single ancillary chunk
  // (text, colour profile) may ask for.
  std::size_t maxFileBytes = 64u << 20;
  std::size_t maxChunkBytes = 8u << 20;
};

struct DecodedPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, top row first, width × height × 4 bytes
};

// Whether the bytes start with the PNG signature.
bool isPngData(const std::uint8_t* data, std::size_t size);
// Decodes a PNG held in memory. False with `problem` set (and `out` empty) when the data
// is not a PNG, is damaged or cut short, or the picture is larger than `limits` allow.
// Logs nothing, and is safe to call on several threads at once.
[[nodiscard]] bool decodePng(const std::uint8_t* data, std::size_t size, DecodedPixels& out,
                             std::string& problem, const ImageLimits& limits = ImageLimits());
// Reads a picture file (a full path) and decodes it as above.
[[nodiscard]] bool decodePngFile(const std::string& fullPath, DecodedPixels& out, std::string& problem,
                                 const ImageLimits& limits = ImageLimits());

}  // namespace engine
