/*
 * Helpers for tests that compare real rendered pixels. Pictures are loaded and saved as tightly
 * packed RGBA, so two of them can be compared byte by byte, giving a count of deviating pixels and
 * a map that shows where they are. A single pixel can also be checked against a colour, and the GL
 * driver can be pinned for the life of the process.
 */
#include "engine/render/OffscreenFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine::testing {

bool loadImage(const std::string& path, Image& image) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  // Whatever format the file has, the bytes end up in the order R, G, B, A. The source surface is
  // freed before the result is checked, so a failed conversion leaks nothing.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return false;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  for (int row = 0; row < rgba->h; ++row) {
    // Rows are copied one at a time because SDL may pad them: pitch can be larger than width * 4.
    std::memcpy(
        &image.pixels[static_cast<std::size_t>(row) * rgba->w * 4],
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
        static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return true;
}

bool saveImage(const std::string& path, const Image& image) {
  // The surface borrows the image's pixels without copying them, and freeing it leaves them alone.
  // SDL asks for a mutable pointer, hence the cast.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

ImageDifference compareImages(const Image& expected, const Image& actual, int tolerance) {
  ImageDifference difference;
  // Pictures of different sizes have no matching pixels, so the larger area counts as off and the
  // map stays empty. Callers have to check for that before saving the map.
  if (expected.width != actual.width || expected.height != actual.height) {
    difference.pixelsOff =
        static_cast<std::size_t>(std::max(expected.width * expected.height, actual.width * actual.height));
    difference.largestChannelDifference = 255;
    return difference;
  }
  difference.map = expected;
  for (std::size_t i = 0; i + 3 < expected.pixels.size(); i += 4) {
    int largest = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      largest = std::max(largest, std::abs(int(expected.pixels[i + k]) - int(actual.pixels[i + k])));
    }
    difference.largestChannelDifference = std::max(difference.largestChannelDifference, largest);
    std::uint8_t* shown = &difference.map.pixels[i];
    if (largest > tolerance) {
      ++difference.pixelsOff;
      shown[0] = 255;
      shown[1] = 0;
      shown[2] = 0;
    } else {
      // Matching pixels are dimmed to a third, 240 becoming 80, so that the red ones stand out.
      for (std::size_t k = 0; k < 3; ++k) shown[k] = static_cast<std::uint8_t>(shown[k] / 3);
    }
    shown[3] = 255;
  }
  return difference;
}

void keepGLDriverLoaded() {
  // The initialiser of a function-local static runs once, so repeated calls load the library a
  // single time. Nothing here unloads it again.
  static bool loaded = [] {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_InitSubSystem(SDL_INIT_VIDEO);
    return SDL_GL_LoadLibrary(nullptr) == 0;
  }();
  (void)loaded;
}

::testing::AssertionResult pixelNear(const std::uint8_t* pixel, Color4B expected, int tolerance) {
  // Widening to int lets the differences go negative and makes the message print numbers where
  // bytes would print as characters.
  int got[4] = {pixel[0], pixel[1], pixel[2], pixel[3]};
  int want[4] = {expected.r, expected.g, expected.b, expected.a};
  for (int k = 0; k < 4; ++k) {
    if (std::abs(got[k] - want[k]) > tolerance) {
      return ::testing::AssertionFailure() << "pixel is (" << got[0] << ", " << got[1] << ", " << got[2]
                                           << ", " << got[3] << "), expected (" << want[0] << ", " << want[1]
                                           << ", " << want[2] << ", " << want[3] << ") within " << tolerance;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
