#include "engine/render/ImageDecoder.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Everything the decoding touches lives here, outside the frame that calls setjmp, so a
// libpng error (a longjmp) leaves it valid and it is cleaned up normally.
struct Decoding {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t offset = 0;
  const ImageLimits* limits = nullptr;
  DecodedPixels* out = nullptr;
  std::vector<png_bytep> rows;
  char message[160] = "";
};

void readFromMemory(png_structp png, png_bytep target, png_size_t length) {
  auto* decoding = static_cast<Decoding*>(png_get_io_ptr(png));
  // offset never passes size, so the subtraction cannot wrap. png_error does not return: it ends
  // in onError, which jumps back to run, so the copy below happens only when enough bytes are
  // left.
  if (length > decoding->size - decoding->offset) png_error(png, "the file ends inside a chunk");
  std::memcpy(target, decoding->data + decoding->offset, length);
  decoding->offset += length;
}

void onError(png_structp png, png_const_charp message) {
  auto* decoding = static_cast<Decoding*>(png_get_error_ptr(png));
  // The text is copied before the jump, since it may lie in a stack frame that the jump discards.
  // Longer messages are cut to fit the array.
  std::snprintf(decoding->message, sizeof decoding->message, "%s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}  // damaged ancillary chunks are skipped quietly

// Decodes into decoding.out; false (with decoding.message) on any libpng error.
bool run(png_structp png, png_infop info, Decoding& decoding) {
  // libpng errors raised below land here a second time with a non-zero value. Keep locals with
  // destructors out of this function, because the jump would skip them.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &decoding, readFromMemory);
  png_set_user_limits(png, static_cast<png_uint_32>(decoding.limits->maxSide),
                      static_cast<png_uint_32>(decoding.limits->maxSide));
  png_set_chunk_malloc_max(png, decoding.limits->maxChunkBytes);
  png_set_chunk_cache_max(png, 64);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colorType = png_get_color_type(png, info);
  // Every layout becomes 8-bit RGBA.
  png_set_expand(png);
  // 16-bit samples drop to 8 bits, grey is spread over three channels, and pictures still without
  // alpha get an opaque 255 after the colour. All of these must be requested before
  // png_read_update_info, which works out the resulting row size.
  png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row pointers below are spaced width * 4 bytes apart, so any other row size would make
  // libpng write over neighbouring rows or past the buffer.
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
    png_error(png, "unexpected row layout");

  DecodedPixels& out = *decoding.out;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  // The product is taken in size_t, as width * height * 4 could overflow a 32-bit int.
  out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  decoding.rows.resize(height);
  for (png_uint_32 row = 0; row < height; ++row) {
    // libpng writes straight into the output through these pointers: at width 3, row 1 starts at
    // byte 12. The pixel vector must not be resized after this.
    decoding.rows[row] = out.rgba.data() + static_cast<std::size_t>(row) * width * 4;
  }
  png_read_image(png, decoding.rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool isPngData(const std::uint8_t* data, std::size_t size) {
  // The length test comes first, so empty data is refused without being read.
  return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool decodePng(const std::uint8_t* data, std::size_t size, DecodedPixels& out, std::string& problem,
               const ImageLimits& limits) {
  out = DecodedPixels();
  if (!isPngData(data, size)) {
    problem = "not a PNG picture";
    return false;
  }
  // The size is in the header chunk, which must come first: a picture too large for any
  // texture is refused before the decoder starts, with a message that says so.
  const auto bigEndian = [data](std::size_t at) {
    return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
           (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
  };
  if (size >= 24 && bigEndian(8) == 13 && std::memcmp(data + 12, "IHDR", 4) == 0) {
    const std::uint32_t width = bigEndian(16);
    const std::uint32_t height = bigEndian(20);
    const auto side = static_cast<std::uint32_t>(limits.maxSide);
    if (width > side || height > side) {
      problem = "picture is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than the " + std::to_string(side) + " x " + std::to_string(side) +
                " a texture may have";
      return false;
    }
    // The sides alone would let an 8000 x 8000 picture of a few hundred kilobytes take a
    // gigabyte; the pixel budget bounds what any one picture may cost.
    if (std::uint64_t{width} * height > limits.maxPixels) {
      problem = "picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
                std::to_string(limits.maxPixels) + " pixels a picture may have";
      return false;
    }
  }
  // Every chunk must lie within the data: libpng takes memory for what a chunk claims
  // before it finds the bytes missing, so a 47-byte file could ask for 600 MB.
  for (std::size_t at = 8; at + 8 <= size;) {
    const std::size_t length = bigEndian(at);
    if (length > size - at - 8 || size - at - 8 - length < 4) {
      problem = "damaged PNG (a chunk runs past the end of the data)";
      return false;
    }
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
    at += 12 + length;
  }
  Decoding decoding;
  decoding.data = data;
  decoding.size = size;
  decoding.limits = &limits;
  decoding.out = &out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    problem = "out of memory for the PNG decoder";
    return false;
  }
  const bool decoded = run(png, info, decoding);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!decoded) {
    out = DecodedPixels();
    problem = std::string("damaged or unsupported PNG (") + decoding.message + ")";
    return false;
  }
  return true;
}

bool decodePngFile(const std::string& fullPath, DecodedPixels& out, std::string& problem,
                   const ImageLimits& limits) {
  out = DecodedPixels();
  std::FILE* file = std::fopen(fullPath.c_str(), "rb");
  if (!file) {
    problem = std::string("cannot open picture (") + std::strerror(errno) + ")";
    return false;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    // Checked before the append, so the vector never grows past the limit even if the file is
    // still growing.
    if (bytes.size() + got > limits.maxFileBytes) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  // The loop ends either with got at 0 (end of file or a read error) or through the break, which
  // leaves got positive.
  const bool tooLarge = got > 0;
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    problem = "cannot read picture";
    return false;
  }
  if (tooLarge) {
    problem = "picture file is larger than " + std::to_string(limits.maxFileBytes >> 20) + " MB";
    return false;
  }
  return decodePng(bytes.data(), bytes.size(), out, problem, limits);
}

}  // namespace engine
