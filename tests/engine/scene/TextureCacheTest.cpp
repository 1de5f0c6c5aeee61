#include "engine/scene/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/NullDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/TemporaryContent.h"

namespace engine {
namespace {

// Straight-alpha RGBA pixels, top row first.
struct StraightPicture {
  int width = 0;
  // Rows follow each other without padding, so pixel (x, y) starts at byte (y × width + x) × 4.
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A picture with clear, opaque and in-between pixels. With `allPairs` (256 × 256) pixel
// (x, y) has colour value x and alpha y, so every value meets every alpha once.
StraightPicture makePicture(int width, int height, int seed, bool allPairs = false) {
  StraightPicture picture{width, height, {}};
  // The size is widened before multiplying, and so is the row offset below, so neither is computed
  // in int.
  picture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      if (allPairs) {
        pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(x);
        pixel[3] = static_cast<std::uint8_t>(y);
        continue;
      }
      // The channels grow at different rates and wrap at 256 through the cast, so swapped
      // channels, shifted rows or two mixed-up pictures show as different bytes. The seed sets
      // pictures of the same size apart.
      pixel[0] = static_cast<std::uint8_t>(x * 7 + seed);
      pixel[1] = static_cast<std::uint8_t>(y * 13 + seed * 3);
      pixel[2] = static_cast<std::uint8_t>((x ^ y) + seed * 5);
      const int band = (x + y + seed) % 4;  // clear, opaque, and two partial alphas
      // Alpha 1 is the harshest partial case, as nearly all colour is rounded away. The other
      // partial alpha wraps at 256: x = 20, y = 40 gives 260, stored as 4.
      pixel[3] = band == 0 ? 0 : band == 1 ? 255 : static_cast<std::uint8_t>(band == 2 ? 1 : x * 11 + y);
    }
  }
  return picture;
}

// The premultiplied pixels a texture must hold, rounded to the nearest.
std::vector<std::uint8_t> premultiplied(const StraightPicture& picture) {
  // Works on a copy, so the straight pixels stay as they were for the caller. Adding 127 before
  // dividing by 255 rounds to the nearest: with alpha 1, colour 127 gives 254 / 255 = 0 and colour
  // 128 gives 255 / 255 = 1. Alpha is left alone, and it must be, since the three colour channels
  // of its pixel are multiplied by it.
  std::vector<std::uint8_t> result = picture.rgba;
  for (std::size_t i = 0; i < result.size(); i += 4) {
    for (std::size_t k = 0; k < 3; ++k)
      result[i + k] = static_cast<std::uint8_t>((result[i + k] * result[i + 3] + 127) / 255);
  }
  return result;
}

// Writes the picture as a PNG with alpha, or without (`opaque`: the alpha is dropped and
// the file decodes as RGB, which takes the converting path).
void writePng(const std::string& path, StraightPicture& picture, bool opaque) {
  // Names such as "dino/a.png" need their folder made first, as saving a PNG does not create it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, picture.width, picture.height, 32, opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < picture.height; ++y) {
    // The surface may pad its rows, so a row is found by the pitch in bytes and not by width times
    // pixel size. With 3 bytes a pixel, a row of 77 pixels holds 231 bytes but may take up more.
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
    for (int x = 0; x < picture.width; ++x) {
      std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      // Changes the caller's picture too, which is why it is passed by plain reference. The file
      // has no alpha and decodes as opaque, so the expected pixels must be computed from the
      // picture after this call, not before.
      if (opaque) pixel[3] = 255;
      std::copy(pixel, pixel + (opaque ? 3 : 4), row + x * (opaque ? 3 : 4));
    }
  }
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
}

// "plain.png" names no page and so belongs to the metadata's page, while "other.png" names its
// own. A preloader that looked at the metadata alone would miss the second page.
const char* const kSheetWithTwoPages = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>plain.png</key><dict><key>frame</key><string>{{0,0},{16,8}}</string></dict>
    <key>other.png</key><dict>
      <key>frame</key><string>{{0,0},{4,4}}</string>
      <key>textureFileName</key><string>second.png</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>first.png</string>
  </dict>
</dict></plist>
)";

// A sheet of a format the sheet loader refuses: its page must not be loaded either.
const char* const kRefusedSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>old.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>3</integer>
    <key>textureFileName</key><string>refused.png</string>
  </dict>
</dict></plist>
)";

class TextureCacheTest : public SceneFixture {
 protected:
  TextureCache& cache() { return *context->getTextureCache(); }
  // Cases that compare decoded pixels keep them on the CPU: an upload would drop them.
  void keepPreloadsOnTheCpu() { cache().setUploadDevice(nullptr); }

  LogCapture log;
};

TEST_F(TextureCacheTest, PreloadMakesTheSameTexturesAsLoadingOneByOne) {
  keepPreloadsOnTheCpu();
  struct Case {
    std::string name;
    int width;
    int height;
    bool opaque;
    bool allPairs;
  };
  // More pictures than most machines have cores, of very different sizes, so that the
  // workers share them out; one holds every colour value with every alpha.
  const std::vector<Case> cases = {{"pairs.png", 256, 256, false, true}, {"big.png", 300, 200, false, false},
                                   {"dot.png", 1, 1, false, false},      {"wide.png", 513, 3, false, false},
                                   {"tall.png", 3, 257, false, false},   {"rgb.png", 40, 30, true, false},
                                   {"dino/a.png", 64, 64, false, false}, {"dino/b.png", 17, 99, false, false},
                                   {"dino/c.png", 128, 2, false, false}, {"dino/d.png", 77, 77, true, false},
                                   {"e.png", 10, 10, false, false},      {"f.png", 200, 150, false, false},
                                   {"g.png", 31, 33, false, false},      {"h.png", 90, 60, false, false},
                                   {"i.png", 5, 500, false, false},      {"j.png", 250, 250, false, false},
                                   {"k.png", 2, 2, false, false},        {"l.png", 160, 90, false, false}};
  TemporaryContent content{files};
  std::vector<std::string> names;
  std::vector<std::vector<std::uint8_t>> expected;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    StraightPicture picture = makePicture(c.width, c.height, static_cast<int>(i), c.allPairs);
    writePng(content.getFolder() + c.name, picture, c.opaque);
    names.push_back(c.name);
    expected.push_back(premultiplied(picture));
  }

  cache().preloadImages(names);
  TextureCache oneByOne(files);

  ASSERT_EQ(cache().getTextureCount(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Texture2D* preloaded = cache().getTextureForKey(c.name);
    Texture2D* single = oneByOne.addImage(c.name);
    ASSERT_NE(preloaded, nullptr) << c.name;
    ASSERT_NE(single, nullptr) << c.name;
    EXPECT_EQ(preloaded->getPixelsWide(), c.width) << c.name;
    EXPECT_EQ(preloaded->getPixelsHigh(), c.height) << c.name;
    EXPECT_EQ(preloaded->getPath(), files.fullPathForFilename(c.name)) << c.name;
    EXPECT_EQ(preloaded->getPath(), single->getPath()) << c.name;
    EXPECT_TRUE(preloaded->getPixels() == expected[i]) << c.name << ": wrong premultiplied pixels";
    EXPECT_TRUE(preloaded->getPixels() == single->getPixels()) << c.name;
    // Asking for it afterwards finds the preloaded texture.
    EXPECT_EQ(cache().addImage(c.name), preloaded) << c.name;
  }
  EXPECT_EQ(cache().getTextureCount(), cases.size());
  EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST_F(TextureCacheTest, MissingAndBrokenFilesAreLoggedOnceAndSkipped) {
  keepPreloadsOnTheCpu();
  TemporaryContent content{files};
  StraightPicture first = makePicture(20, 10, 1);
  StraightPicture second = makePicture(8, 30, 2);
  writePng(content.getFolder() + "first.png", first, false);
  writePng(content.getFolder() + "second.png", second, false);
  content.write("broken.png", "not a picture at all");
  Texture2D* cachedBefore = cache().addImage("first.png");
  ASSERT_NE(cachedBefore, nullptr);

  cache().preloadImages({"first.png", "missing.png", "broken.png", "second.png", "second.png"});

  EXPECT_EQ(cache().getTextureForKey("first.png"), cachedBefore);  // not decoded again
  Texture2D* loaded = cache().getTextureForKey("second.png");
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->getPixels() == premultiplied(second));
  EXPECT_EQ(cache().getTextureCount(), 2u);
  ASSERT_EQ(log.lines.size(), 2u) << log.all();
  EXPECT_NE(log.lines[0].text().find("RENDER: missing.png: picture not found"), std::string::npos) << log.all();
  EXPECT_EQ(log.lines[1].tag, "RENDER") << log.all();
  EXPECT_NE(log.lines[1].message.find("broken.png"), std::string::npos) << log.all();

  // The failures are remembered: neither a second preload nor addImage tries or logs again.
  cache().preloadImages({"missing.png", "broken.png"});
  EXPECT_EQ(cache().addImage("missing.png"), nullptr);
  EXPECT_EQ(cache().addImage("broken.png"), nullptr);
  EXPECT_EQ(log.lines.size(), 2u) << log.all();
}

TEST_F(TextureCacheTest, PreloadedPicturesAreUploadedAtOnceAndTheirDecodedCopiesDropped) {
  TemporaryContent content{files};
  StraightPicture a = makePicture(16, 8, 1), b = makePicture(4, 4, 2), c = makePicture(4, 4, 3);
  writePng(content.getFolder() + "a.png", a, false);
  writePng(content.getFolder() + "b.png", b, true);
  cache().preloadImages({"a.png", "b.png"});
  // Nothing is left to upload when the pictures are first drawn, in the middle of play.
  EXPECT_EQ(device.getStats().textureUploads, 2u);
  for (const char* name : {"a.png", "b.png"}) {
    Texture2D* texture = cache().getTextureForKey(name);
    ASSERT_NE(texture, nullptr) << name;
    EXPECT_TRUE(texture->getPixels().empty()) << name;
    const std::size_t uploads = device.getStats().textureUploads;
    EXPECT_NE(texture->getHandle(device), 0u) << name;
    EXPECT_EQ(device.getStats().textureUploads, uploads) << name;
  }
  // Without a device to upload to, preloaded pictures wait for their first draw.
  cache().setUploadDevice(nullptr);
  writePng(content.getFolder() + "c.png", c, true);
  cache().preloadImages({"c.png"});
  EXPECT_EQ(device.getStats().textureUploads, 2u);
  EXPECT_FALSE(cache().getTextureForKey("c.png")->getPixels().empty());
}

TEST_F(TextureCacheTest, PreloadedTexturesReloadFromTheirFileOnANewDevice) {
  TemporaryContent content{files};
  StraightPicture picture = makePicture(12, 6, 3);
  writePng(content.getFolder() + "page.png", picture, false);
  cache().preloadImages({"page.png"});
  Texture2D* texture = cache().getTextureForKey("page.png");
  ASSERT_NE(texture, nullptr);

  EXPECT_NE(texture->getHandle(device), 0u);
  EXPECT_TRUE(texture->getPixels().empty());  // the file can give them again
  // A device that replaces a lost one gets the pixels read again from the file.
  NullDevice replacement;
  EXPECT_NE(texture->getHandle(replacement), 0u);
  EXPECT_EQ(replacement.getStats().textureUploads, 1u);
  EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST_F(TextureCacheTest, SheetPagesArePreloadedAsTheSheetLoaderLoadsThem) {
  TemporaryContent content{files};
  content.write("sheets/two.plist", kSheetWithTwoPages);
  content.write("sheets/old.plist", kRefusedSheet);
  for (const char* page : {"sheets/first.png", "sheets/second.png", "sheets/refused.png"}) {
    StraightPicture picture = makePicture(16, 8, 4);
    writePng(content.getFolder() + page, picture, false);
  }

  cache().preloadSpriteSheetPages({"sheets/two.plist", "sheets/old.plist", "sheets/absent.plist"});

  Texture2D* first = cache().getTextureForKey("sheets/first.png");
  Texture2D* second = cache().getTextureForKey("sheets/second.png");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(cache().getTextureForKey("sheets/refused.png"), nullptr);
  EXPECT_EQ(cache().getTextureCount(), 2u);
  EXPECT_TRUE(log.lines.empty()) << log.all();  // unreadable sheets are the sheet loader's to report

  SpriteFrameCache* frames = context->getSpriteFrameCache();
  frames->addSpriteFramesWithFile("sheets/two.plist");
  ASSERT_NE(frames->getSpriteFrameByName("plain.png"), nullptr);
  ASSERT_NE(frames->getSpriteFrameByName("other.png"), nullptr);
  EXPECT_EQ(frames->getSpriteFrameByName("plain.png")->getTexture(), first);
  EXPECT_EQ(frames->getSpriteFrameByName("other.png")->getTexture(), second);
  EXPECT_EQ(cache().getTextureCount(), 2u);
}

}  // namespace
}  // namespace engine
