#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// A picture the GPU can sample: width × height pixels, premultiplied alpha. The pixels are
// decoded on creation and uploaded to a render device the first time the texture is drawn
// (so pictures can be loaded before a device exists, and the same code serves the null
// device); after the upload the CPU copy is dropped. Textures are usually owned by the
// TextureCache; sprites and frames retain the ones they show.
class Texture2D : public Ref {
 public:
  // The pixels of a picture file, decoded and premultiplied but not yet a texture.
  struct DecodedImage {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // premultiplied RGBA, top row first
    std::string problem;               // why decoding failed; empty when it worked
  };

  // Prepares SDL_image once (it still writes the screenshots); call it on the main thread.
  static void initImageDecoding();
  // Decodes a PNG file (a full path) through the bounded decoder of ImageDecoder.h. Safe to
  // call on several threads at once; it logs nothing, a failure is in `problem`.
  static DecodedImage decodeImageFile(const std::string& fullPath);
  // The same for a PNG held in memory (no path: such a texture keeps its pixels).
  static DecodedImage decodeImageData(const std::uint8_t* data, std::size_t size);
  // The texture of decoded pixels, remembering their file so a lost context can reload it.
  // Returns none and logs "RENDER: <path>: …" when the decoding had failed.
  [[nodiscard]] static Texture2D* createWithDecodedImage(DecodedImage image);

  // From a PNG file (a full path); no window is needed.
  // Returns none and logs "RENDER: <path>: …" when the file cannot be read or decoded.
  [[nodiscard]] static Texture2D* createWithImageFile(const std::string& fullPath);
  // From width × height RGBA pixels with straight alpha (premultiplied here), top row first.
  [[nodiscard]] static Texture2D* createWithRGBA(const std::uint8_t* rgbaPixels, int width, int height);
  // From pixels whose alpha is already premultiplied.
  [[nodiscard]] static Texture2D* createWithPremultipliedRGBA(std::vector<std::uint8_t> rgbaPixels, int width,
                                                              int height);
  // An empty texture to draw into (render textures).
  [[nodiscard]] static Texture2D* createRenderTarget(int width, int height);

  ~Texture2D() override;

  int getPixelsWide() const { return width; }
  int getPixelsHigh() const { return height; }
  // The size in points (one point per pixel).
  Size getContentSize() const { return Size(static_cast<float>(width), static_cast<float>(height)); }
  bool hasPremultipliedAlpha() const { return true; }
  // The file the pixels came from, empty for textures made from memory.
  const std::string& getPath() const { return path; }

  void setFilter(TextureFilter value) { filter = value; }
  TextureFilter getFilter() const { return filter; }

  // The handle on `device`, uploading the pixels first if needed. 0 when the texture has no
  // pixels to upload any more (a lost context for a texture made from memory).
  TextureHandle getHandle(RenderDevice& device);
  // Replaces a rectangle of pixels (premultiplied RGBA), on the device and in the CPU copy if kept.
  void updatePixels(RenderDevice& device, int x, int y, int w, int h, const std::uint8_t* rgbaPixels);

  // Keeps the CPU copy of the pixels after the upload (textures that must survive a lost
  // context without a file to reload from, and pixel-reading tests).
  void setKeepPixels(bool keep) { keepPixels = keep; }
  // The CPU copy (empty once uploaded unless kept).
  const std::vector<std::uint8_t>& getPixels() const { return pixels; }

  // Changes whenever the pixels change after creation (updatePixels, a render target drawn
  // into), so whoever remembers what a frame showed can tell a repainted texture apart.
  std::uint32_t getContentVersion() const { return contentVersion; }
  void noteContentChanged() { ++contentVersion; }

 private:
  Texture2D() = default;
  bool reloadPixels();

  int width = 0;
  int height = 0;
  std::string path;
  std::vector<std::uint8_t> pixels;
  bool keepPixels = false;
  bool isRenderTarget = false;
  bool uploadRefused = false;  // the device would not take it; not asked again
  TextureFilter filter = TextureFilter::LINEAR;
  std::uint32_t contentVersion = 0;
  DeviceResource resource;
};

}  // namespace engine
