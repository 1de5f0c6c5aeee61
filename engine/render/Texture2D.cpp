/*
 * Turns PNG files, PNG data or raw RGBA into premultiplied pixels and brings them to a render
 * device on demand. Decoding yields a DecodedImage whose `problem` text marks a failure;
 * createWithDecodedImage either logs that text or moves the pixels into an autoreleased texture.
 * getHandle uploads when the device has no valid handle yet and, if the CPU copy is gone, first
 * decodes the file again. A texture without a path has only its CPU copy to upload from.
 */
#include "engine/render/Texture2D.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

namespace {

// x × alpha / 255, rounded to the nearest: the exact value of (x × alpha + 127) / 255 without
// a division.
inline std::uint8_t scaleByAlpha(unsigned x, unsigned alpha) {
  // Adding t >> 8 before the final shift turns a division by 256 into one by 255. With x = 200 and
  // alpha = 128, t is 25728, t >> 8 is 100, and 25828 >> 8 gives 100 (25600 / 255 is about 100.4).
  // The largest input, 255 × 255, gives 255, so the result fits a byte.
  unsigned t = x * alpha + 128;
  return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// Premultiplies `count` straight-alpha RGBA pixels from `source` into `target` (which may be
// the same memory). Sheets are mostly fully opaque or fully clear, so those take a short path.
void premultiplyPixels(const std::uint8_t* source, std::uint8_t* target, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i, source += 4, target += 4) {
    unsigned alpha = source[3];
    if (alpha == 255) {
      // memmove, because in-place use passes the same address twice, which memcpy does not allow.
      std::memmove(target, source, 4);
    } else if (alpha == 0) {
      // Drops any colour stored under a clear pixel: premultiplied by zero it must be zero.
      std::memset(target, 0, 4);
    } else {
      target[0] = scaleByAlpha(source[0], alpha);
      target[1] = scaleByAlpha(source[1], alpha);
      target[2] = scaleByAlpha(source[2], alpha);
      target[3] = static_cast<std::uint8_t>(alpha);
    }
  }
}

void premultiply(std::vector<std::uint8_t>& rgba) {
  premultiplyPixels(rgba.data(), rgba.data(), rgba.size() / 4);
}

// Decodes a picture file into premultiplied RGBA rows, top row first. Logs nothing (it runs
// on worker threads); a failure is described in `problem`.
[[nodiscard]] bool decodeImage(const std::string& path, std::vector<std::uint8_t>& pixels, int& width,
                               int& height, std::string& problem) {
  // Decodes into a local and moves the result out at the end, so on failure `pixels`, `width` and
  // `height` keep what the caller had.
  DecodedPixels decoded;
  if (!decodePngFile(path, decoded, problem)) return false;
  premultiply(decoded.rgba);
  width = decoded.width;
  height = decoded.height;
  pixels = std::move(decoded.rgba);
  return true;
}

// The checks every decoded picture gets, whatever it was read from.
Texture2D::DecodedImage finishDecoding(Texture2D::DecodedImage image, bool decoded) {
  // A picture without pixels counts as a failure and needs a `problem`, since
  // createWithDecodedImage looks only at that text to tell failure from success.
  if (decoded && (image.width <= 0 || image.height <= 0)) {
    decoded = false;
    image.problem = "picture has no pixels";
  }
  if (!decoded) {
    image.pixels.clear();
    image.width = image.height = 0;
  }
  return image;
}

}  // namespace

void Texture2D::initImageDecoding() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

Texture2D::DecodedImage Texture2D::decodeImageFile(const std::string& fullPath) {
  DecodedImage image;
  image.path = fullPath;
  const bool decoded = decodeImage(fullPath, image.pixels, image.width, image.height, image.problem);
  return finishDecoding(std::move(image), decoded);
}

Texture2D::DecodedImage Texture2D::decodeImageData(const std::uint8_t* data, std::size_t size) {
  DecodedImage image;
  DecodedPixels decoded;
  // `path` stays empty, which makes getHandle keep the pixels after an upload: no file could
  // supply them again.
  const bool ok = decodePng(data, size, decoded, image.problem);
  if (ok) {
    premultiply(decoded.rgba);
    image.width = decoded.width;
    image.height = decoded.height;
    image.pixels = std::move(decoded.rgba);
  }
  return finishDecoding(std::move(image), ok);
}

Texture2D* Texture2D::createWithDecodedImage(DecodedImage image) {
  if (!image.problem.empty()) {
    logError("RENDER", "%s: %s", image.path.c_str(), image.problem.c_str());
    return nullptr;
  }
  ENGINE_ASSERT(image.width > 0 && image.height > 0 &&
                    image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4,
                "decoded pixels do not match their size");
  auto* texture = new Texture2D();
  texture->path = std::move(image.path);
  texture->width = image.width;
  texture->height = image.height;
  texture->pixels = std::move(image.pixels);
  texture->autorelease();
  return texture;
}

Texture2D* Texture2D::createWithImageFile(const std::string& fullPath) {
  return createWithDecodedImage(decodeImageFile(fullPath));
}

Texture2D* Texture2D::createWithRGBA(const std::uint8_t* rgbaPixels, int width, int height) {
  ENGINE_ASSERT(width > 0 && height > 0 && rgbaPixels, "a texture needs pixels");
  std::vector<std::uint8_t> pixels(rgbaPixels, rgbaPixels + static_cast<std::size_t>(width) * height * 4);
  premultiply(pixels);
  return createWithPremultipliedRGBA(std::move(pixels), width, height);
}

Texture2D* Texture2D::createWithPremultipliedRGBA(std::vector<std::uint8_t> rgbaPixels, int width,
                                                  int height) {
  ENGINE_ASSERT(rgbaPixels.size() == static_cast<std::size_t>(width) * height * 4,
                "pixel count does not match");
  auto* texture = new Texture2D();
  texture->width = width;
  texture->height = height;
  texture->pixels = std::move(rgbaPixels);
  texture->autorelease();
  return texture;
}

Texture2D* Texture2D::createRenderTarget(int width, int height) {
  // All zeros is transparent black. getHandle uploads this buffer, to a later device too, so the
  // target starts clear there unless updatePixels has written into it.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
  Texture2D* texture = createWithPremultipliedRGBA(std::move(pixels), width, height);
  texture->isRenderTarget = true;
  texture->keepPixels = true;
  return texture;
}

Texture2D::~Texture2D() {
  if (RenderDevice* device = resource.liveDevice()) device->destroyTexture(resource.handle);
}

bool Texture2D::reloadPixels() {
  if (path.empty()) return false;
  int reloadedWidth = 0, reloadedHeight = 0;
  std::string problem;
  if (!decodeImage(path, pixels, reloadedWidth, reloadedHeight, problem)) {
    logError("RENDER", "%s: %s", path.c_str(), problem.c_str());
    pixels.clear();
    return false;
  }
  // getHandle uploads with the width and height fixed at creation, so a buffer of another size
  // would not fit: a 64 × 64 texture needs 16384 bytes, a 32 × 32 file gives 4096.
  if (reloadedWidth != width || reloadedHeight != height) {
    logError("RENDER", "%s: picture changed size on reload", path.c_str());
    pixels.clear();
    return false;
  }
  return true;
}

TextureHandle Texture2D::getHandle(RenderDevice& device) {
  if (resource.isValidOn(device)) return resource.handle;
  // A device that refused the picture once refuses it again: asking every frame would only
  // repeat the log line.
  if (uploadRefused) return 0;
  if (RenderDevice* previous = resource.liveDevice()) previous->destroyTexture(resource.handle);
  // Forgets the old handle before anything below can fail; otherwise the destructor could destroy
  // it a second time.
  resource = DeviceResource();
  if (pixels.empty() && !reloadPixels()) return 0;
  // The filter is handed over here, so it has to be set before the first upload.
  TextureHandle handle = device.createTexture(width, height, pixels.data(), filter);
  if (handle == 0) {
    logError("RENDER", "%s: the device did not take a %d x %d texture; it is left out",
             path.empty() ? "(memory)" : path.c_str(), width, height);
    uploadRefused = true;
    std::vector<std::uint8_t>().swap(pixels);
    return 0;
  }
  resource.assign(device, handle);
  // A texture read from a file can be read again, so its CPU copy is not worth keeping.
  if (!keepPixels && !path.empty()) std::vector<std::uint8_t>().swap(pixels);
  return handle;
}

void Texture2D::updatePixels(RenderDevice& device, int x, int y, int w, int h,
                             const std::uint8_t* rgbaPixels) {
  ENGINE_ASSERT(x >= 0 && y >= 0 && x + w <= width && y + h <= height, "update outside the texture");
  noteContentChanged();
  if (!pixels.empty()) {
    for (int row = 0; row < h; ++row) {
      // `rgbaPixels` is tightly packed, w × 4 bytes a row, while the copy has rows of the full
      // width. In a texture 8 wide, a rectangle at x = 2, y = 1 starts at byte (1 × 8 + 2) × 4 =
      // 40.
      std::memcpy(pixels.data() + (static_cast<std::size_t>(y + row) * width + x) * 4,
                  rgbaPixels + static_cast<std::size_t>(row) * w * 4, static_cast<std::size_t>(w) * 4);
    }
  }
  if (resource.isValidOn(device)) {
    device.updateTexture(resource.handle, x, y, w, h, rgbaPixels);
  } else {
    // With a CPU copy present, the rectangle written into it above goes up as part of the whole
    // picture, so no separate update follows.
    getHandle(device);
  }
}

}  // namespace engine
