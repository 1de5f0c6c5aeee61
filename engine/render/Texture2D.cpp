#include "render/Texture2D.h"

#include <SDL_image.h>

#include <cstring>

#include "base/Log.h"

namespace engine {

namespace {

void premultiply(std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    unsigned alpha = rgba[i + 3];
    if (alpha == 255) continue;
    // Rounded division by 255, so 255 × a / 255 gives a back exactly.
    for (std::size_t k = 0; k < 3; ++k)
      rgba[i + k] = static_cast<std::uint8_t>((rgba[i + k] * alpha + 127) / 255);
  }
}

// Decodes a picture file into straight-alpha RGBA rows, top row first.
bool decodeImage(const std::string& path, std::vector<std::uint8_t>& pixels, int& width, int& height) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    logError("RENDER", "%s: cannot load picture (%s)", path.c_str(), IMG_GetError());
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    logError("RENDER", "%s: cannot convert picture to RGBA (%s)", path.c_str(), SDL_GetError());
    return false;
  }
  width = rgba->w;
  height = rgba->h;
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  SDL_LockSurface(rgba);
  const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
  std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(row) * rowBytes,
                source + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->pitch), rowBytes);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

Texture2D* Texture2D::createWithImageFile(const std::string& fullPath) {
  auto* texture = new Texture2D();
  texture->path = fullPath;
  if (!decodeImage(fullPath, texture->pixels, texture->width, texture->height)) {
    delete texture;
    return nullptr;
  }
  premultiply(texture->pixels);
  texture->autorelease();
  return texture;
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
  if (!decodeImage(path, pixels, reloadedWidth, reloadedHeight)) return false;
  if (reloadedWidth != width || reloadedHeight != height) {
    logError("RENDER", "%s: picture changed size on reload", path.c_str());
    pixels.clear();
    return false;
  }
  premultiply(pixels);
  return true;
}

TextureHandle Texture2D::getHandle(RenderDevice& device) {
  if (resource.isValidOn(device)) return resource.handle;
  if (RenderDevice* previous = resource.liveDevice()) previous->destroyTexture(resource.handle);
  resource = DeviceResource();
  if (pixels.empty() && !reloadPixels()) return 0;
  TextureHandle handle = device.createTexture(width, height, pixels.data(), filter);
  if (handle == 0) {
    logError("RENDER", "%s: the device did not take a %d x %d texture",
             path.empty() ? "(memory)" : path.c_str(), width, height);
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
  if (!pixels.empty()) {
    for (int row = 0; row < h; ++row) {
      std::memcpy(pixels.data() + (static_cast<std::size_t>(y + row) * width + x) * 4,
                  rgbaPixels + static_cast<std::size_t>(row) * w * 4, static_cast<std::size_t>(w) * 4);
    }
  }
  if (resource.isValidOn(device)) {
    device.updateTexture(resource.handle, x, y, w, h, rgbaPixels);
  } else {
    getHandle(device);
  }
}

}  // namespace engine
