/*
 * Turns a picture carried as text into a texture in three steps: base64 to bytes, gzip or zlib
 * inflation where the bytes need it, then image decoding. `textureFromEmbeddedImage` runs the
 * steps in that order and stops at the first of them that fails, with the reason in `problem`.
 */
#include "engine/particles/EmbeddedImage.h"

#include <zlib.h>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

int base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::uint32_t accumulator = 0;
  int bits = 0;
  int padding = 0;
  std::size_t digits = 0;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      ++padding;
      ++digits;
      continue;
    }
    int digit = base64Digit(c);
    if (digit < 0 || padding > 0) return false;  // a stray character, or data after the padding
    // Six bits enter per digit and a byte leaves once eight are there. In "TWFu", T=19 and W=22
    // make 12 bits: 0x4D ('M') goes out and 4 bits wait. F=5 brings that to 10 and u=46 to 8,
    // giving 'a' and 'n'.
    accumulator = (accumulator << 6) | static_cast<std::uint32_t>(digit);
    bits += 6;
    ++digits;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>((accumulator >> bits) & 0xff));
    }
  }
  // The `=` signs count as digits, so "TQ==" passes with four and yields one byte. Empty text
  // passes too, with no bytes, which is why the caller tests for that.
  return padding <= 2 && digits % 4 == 0;
}

bool inflateIfCompressed(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& out,
                         std::size_t limit) {
  bool gzip = data.size() >= 2 && data[0] == 0x1f && data[1] == 0x8b;
  // A zlib header has method 8 in its low four bits and, read as a big-endian 16-bit number,
  // divides by 31: 0x78 0x9C is 30876 = 31 × 996.
  bool zlib = data.size() >= 2 && (data[0] & 0x0f) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
  if (!gzip && !zlib) {
    out = data;
    return true;
  }
  z_stream stream{};
  // 32 + MAX_WBITS: zlib recognises the gzip or zlib header by itself.
  if (inflateInit2(&stream, 32 + MAX_WBITS) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  out.clear();
  std::uint8_t chunk[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = chunk;
    stream.avail_out = sizeof(chunk);
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    out.insert(out.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
    if (out.size() > limit) {
      status = Z_MEM_ERROR;
      break;
    }
    // A full chunk may mean more output is waiting, so exhausted input counts as truncated only
    // when room was left in the chunk.
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
      status = Z_DATA_ERROR;  // the input ended before the stream did
    }
  }
  inflateEnd(&stream);
  return status == Z_STREAM_END;
}

Texture2D* textureFromEmbeddedImage(const std::string& text, std::string& problem) {
  std::vector<std::uint8_t> packed;
  if (!decodeBase64(text, packed) || packed.empty()) {
    problem = "textureImageData is not base64";
    return nullptr;
  }
  std::vector<std::uint8_t> picture;
  if (!inflateIfCompressed(packed, picture)) {
    problem = "textureImageData does not inflate";
    return nullptr;
  }
  Texture2D::DecodedImage image = Texture2D::decodeImageData(picture.data(), picture.size());
  if (!image.problem.empty()) {
    problem = "textureImageData is no picture: " + image.problem;
    return nullptr;
  }
  return Texture2D::createWithDecodedImage(std::move(image));
}

}  // namespace engine
