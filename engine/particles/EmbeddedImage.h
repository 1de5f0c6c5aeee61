#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// Pictures carried inside a content file as text (a particle effect's textureImageData):
// base64 of a PNG, usually gzip'd first.

// Base64 to bytes; whitespace is skipped. False on any other character or a bad length.
[[nodiscard]] bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& bytes);
// Inflates gzip or zlib data; bytes that are neither pass through unchanged. False when
// the data is damaged or would inflate beyond `limit` bytes (a picture is never that big).
bool inflateIfCompressed(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& out,
                         std::size_t limit = 64u << 20);
// A texture from such a text (autoreleased), or none with `problem` saying why. Only a
// PNG is taken, through the same bounded decoder as picture files.
Texture2D* textureFromEmbeddedImage(const std::string& text, std::string& problem);

}  // namespace engine
