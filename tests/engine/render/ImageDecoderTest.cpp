/*
 * Builds small PNG files in memory, decodes them and checks either the RGBA bytes or the words of
 * the refusal. PngBuilder appends a chunk with each call and returns itself, so the order of the
 * calls is the order of the chunks: header, then any palette, then pixels, then end. Most tests go
 * straight to the decoder through decode(); the last one writes a file and loads it as a texture,
 * to see how a refusal reaches the caller and the log.
 */
#include "engine/render/ImageDecoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace {

using engine::DecodedPixels;
using Bytes = std::vector<std::uint8_t>;

// PNG stores its numbers with the highest byte first: 600u << 20 is 0x25800000 and goes out as 25
// 80 00 00.
void putBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A PNG put together chunk by chunk, so a test can write exactly the damage it means.
struct PngBuilder {
  // The PNG signature, put in before any chunk so that even a builder with a single broken chunk
  // is recognised as a PNG.
  Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

  PngBuilder& chunk(const char* type, const Bytes& data) { return chunkClaiming(type, data, data.size()); }

  // A chunk whose length field says `claimed` bytes whatever it holds.
  PngBuilder& chunkClaiming(const char* type, const Bytes& data, std::uint32_t claimed) {
    putBigEndian(bytes, claimed);
    // The checksum of a chunk covers its type and data but not its length. A false length
    // therefore leaves the checksum right for the bytes really written, and the length is the only
    // damage.
    const std::size_t start = bytes.size();
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    putBigEndian(bytes, static_cast<std::uint32_t>(
                            crc32(0, bytes.data() + start, static_cast<uInt>(bytes.size() - start))));
    return *this;
  }

  // The size is written as given and never compared with the rows passed to pixels(), which lets a
  // test claim a huge picture with a few bytes of data. The three closing zeros are the
  // compression, filter and interlace methods.
  PngBuilder& header(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colorType) {
    Bytes data;
    putBigEndian(data, width);
    putBigEndian(data, height);
    data.insert(data.end(), {depth, colorType, 0, 0, 0});
    return chunk("IHDR", data);
  }

  // Rows of raw samples, each given its filter byte 0, compressed as one IDAT.
  PngBuilder& pixels(const std::vector<Bytes>& rows) {
    Bytes raw;
    for (const Bytes& row : rows) {
      raw.push_back(0);
      raw.insert(raw.end(), row.begin(), row.end());
    }
    // compressBound() gives the worst case, so the buffer cannot be too small. The size goes in as
    // the capacity and comes back as the bytes used, and the resize drops the rest, which would
    // otherwise end up in the chunk.
    Bytes packed(compressBound(static_cast<uLong>(raw.size())));
    uLongf size = static_cast<uLongf>(packed.size());
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    return chunk("IDAT", packed);
  }

  Bytes end() {
    chunk("IEND", {});
    return bytes;
  }
};

// Decodes with the default limits; tests that set their own limits call decodePng directly.
bool decode(const Bytes& bytes, DecodedPixels& out, std::string& problem) {
  return engine::decodePng(bytes.data(), bytes.size(), out, problem);
}

TEST(ImageDecoderTest, EveryColourLayoutComesOutAsStraightRgba) {
  struct Case {
    const char* name;
    Bytes png;
    std::vector<std::uint8_t> firstPixel;
  };
  const Bytes palette{255, 0, 0, 0, 0, 255};
  // Samples of 16 bits keep their high byte: 200, 1 is 51201, which must come out as 200, where
  // rounding to the nearest 255th would give 199. Colours are not multiplied by alpha: palette
  // entry 0 stays red with alpha 0, and grey 77 with alpha 9 stays 77.
  const Case cases[] = {
      {"rgba",
       PngBuilder().header(2, 1, 8, 6).pixels({{10, 20, 30, 128, 1, 2, 3, 4}}).end(),
       {10, 20, 30, 128}},
      {"rgb", PngBuilder().header(2, 1, 8, 2).pixels({{10, 20, 30, 1, 2, 3}}).end(), {10, 20, 30, 255}},
      {"grey", PngBuilder().header(2, 1, 8, 0).pixels({{77, 0}}).end(), {77, 77, 77, 255}},
      {"grey and alpha", PngBuilder().header(2, 1, 8, 4).pixels({{77, 9, 0, 0}}).end(), {77, 77, 77, 9}},
      {"16-bit rgb",
       PngBuilder().header(1, 1, 16, 2).pixels({{200, 1, 100, 1, 50, 1}}).end(),
       {200, 100, 50, 255}},
      {"palette with transparency",
       PngBuilder().header(2, 1, 8, 3).chunk("PLTE", palette).chunk("tRNS", {0, 255}).pixels({{0, 1}}).end(),
       {255, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    DecodedPixels out;
    std::string problem;
    // Stops the test on failure, since the first pixel read below needs at least four bytes in the
    // result.
    ASSERT_TRUE(decode(c.png, out, problem)) << c.name << ": " << problem;
    EXPECT_EQ(out.rgba.size(), static_cast<std::size_t>(out.width * out.height * 4)) << c.name;
    EXPECT_EQ(Bytes(out.rgba.begin(), out.rgba.begin() + 4), c.firstPixel) << c.name;
  }
}

TEST(ImageDecoderTest, DamagedOrForeignDataIsRefusedWithoutHanging) {
  struct Case {
    const char* name;
    Bytes data;
    // A part of the expected message, which tells one reason for refusal from another.
    const char* problem;
  };
  Bytes truncated =
      PngBuilder().header(4, 4, 8, 6).pixels({Bytes(16), Bytes(16), Bytes(16), Bytes(16)}).end();
  // The last 20 bytes are the whole 12 byte IEND chunk, the 4 byte checksum of the IDAT chunk and
  // the last 4 bytes of its compressed data.
  truncated.resize(truncated.size() - 20);
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"99999\"/>";
  const Case cases[] = {
      // A valid header, then a chunk that claims 600 MB the file does not have (47 bytes
      // in all): the decoder once kept waiting for them, or took the 600 MB first.
      {"a text chunk longer than the file",
       PngBuilder().header(16, 16, 8, 6).chunkClaiming("tEXt", Bytes(6), 600u << 20).bytes, "past the end"},
      {"pixels longer than the file",
       PngBuilder().header(16, 16, 8, 6).chunkClaiming("IDAT", {1, 2, 3}, 600u << 20).bytes, "past the end"},
      {"cut short", truncated, "damaged"},
      {"a picture without pixels", PngBuilder().header(4, 4, 8, 6).end(), "damaged"},
      {"a header of the wrong size", PngBuilder().chunk("IHDR", {0, 0, 0, 1}).end(), "damaged"},
      {"a bitmap",
       Bytes{'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 40, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f},
       "not a PNG"},
      {"an svg", Bytes(svg.begin(), svg.end()), "not a PNG"},
      {"a gimp picture", Bytes{'g', 'i', 'm', 'p', ' ', 'x', 'c', 'f', ' ', 'f', 'i', 'l', 'e', 0},
       "not a PNG"},
      {"nothing", Bytes{}, "not a PNG"},
  };
  for (const Case& c : cases) {
    DecodedPixels out;
    std::string problem;
    EXPECT_FALSE(decode(c.data, out, problem)) << c.name;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    // A refusal must not leave a half decoded picture behind.
    EXPECT_TRUE(out.rgba.empty()) << c.name;
  }
}

TEST(ImageDecoderTest, APictureLargerThanATextureIsRefusedFromItsHeader) {
  // 20,000 × 20,000 would take 1.6 GB of pixels; the header alone refuses it.
  const Bytes huge = PngBuilder().header(20000, 20000, 8, 6).pixels({Bytes(16)}).end();
  DecodedPixels out;
  std::string problem;
  EXPECT_FALSE(decode(huge, out, problem));
  // The single 16 byte row is far too short for this picture, so decoding would fail in any case.
  // Only the size in the message shows that the header was the reason.
  EXPECT_NE(problem.find("20000 x 20000"), std::string::npos) << problem;

  // The limit is a setting: at the edge the picture passes.
  engine::ImageLimits small;
  // The limit is inclusive: a side of 2 passes with maxSide 2 and fails with 1.
  small.maxSide = 2;
  const Bytes edge = PngBuilder().header(2, 2, 8, 0).pixels({{1, 2}, {3, 4}}).end();
  EXPECT_TRUE(engine::decodePng(edge.data(), edge.size(), out, problem, small)) << problem;
  small.maxSide = 1;
  EXPECT_FALSE(engine::decodePng(edge.data(), edge.size(), out, problem, small));
}

// Sides within a texture's can still ask for a gigabyte: 8000 × 8000 is refused by its pixel
// count, while a long strip of the same width passes.
TEST(ImageDecoderTest, APictureOverThePixelBudgetIsRefusedFromItsHeader) {
  struct Case {
    std::uint32_t width, height;
    bool refused;
  };
  // The products are 64,000,000, 16,781,312 and 16,785,408 pixels. The last two are just above
  // 4096 x 4096, which is 16,777,216, so they hold the default budget close to that figure from
  // above.
  const Case cases[] = {{8000, 8000, true}, {4097, 4096, true}, {8192, 2049, true}};
  for (const Case& c : cases) {
    const Bytes picture = PngBuilder().header(c.width, c.height, 8, 6).pixels({Bytes(16)}).end();
    DecodedPixels out;
    std::string problem;
    EXPECT_EQ(decode(picture, out, problem), !c.refused) << c.width << " x " << c.height;
    EXPECT_NE(problem.find("pixels a picture may have"), std::string::npos) << problem;
  }
  // The budget is a setting: at the edge the picture passes.
  engine::ImageLimits small;
  // 2 x 2 is exactly 4 pixels: allowed with a budget of 4, refused with 3.
  small.maxPixels = 4;
  const Bytes edge = PngBuilder().header(2, 2, 8, 0).pixels({{1, 2}, {3, 4}}).end();
  DecodedPixels out;
  std::string problem;
  EXPECT_TRUE(engine::decodePng(edge.data(), edge.size(), out, problem, small)) << problem;
  small.maxPixels = 3;
  EXPECT_FALSE(engine::decodePng(edge.data(), edge.size(), out, problem, small));
}

TEST(ImageDecoderTest, ATextureFromARefusedFileLogsOneLine) {
  TemporaryFolder folder("stompolis-png");
  // With an empty path the picture would be written into the working directory.
  ASSERT_FALSE(folder.path().empty());
  const std::string path = folder.path() + "background.png";
  const Bytes huge = PngBuilder().header(20000, 20000, 8, 6).pixels({Bytes(16)}).end();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the texture is loaded from it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(huge.data()), static_cast<std::streamsize>(huge.size()));

  {
    LogCapture log;
    EXPECT_EQ(engine::Texture2D::createWithImageFile(path), nullptr);
    // Has to stop the test when the count is wrong, because the lines below read the first entry.
    // That one line must name both the file and the size.
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].message.find("background.png"), std::string::npos) << log.all();
    EXPECT_NE(log.lines[0].message.find("20000 x 20000"), std::string::npos) << log.all();
  }
}

}  // namespace
