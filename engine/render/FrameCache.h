#pragma once

#include <cstdint>

#include "engine/render/RenderDevice.h"

namespace engine {

// The last picture drawn for the window, kept in a texture of the window's size. A window's
// buffer keeps nothing from one frame to the next (WebGL clears it, a swap hands back an
// undefined one), so a frame that changes little redraws only what changed into this
// texture and then copies all of it to the window: one plain full-screen copy instead of
// every layer blended again.
class FrameCache {
 public:
  // The device must outlive the cache.
  explicit FrameCache(RenderDevice& device) : device(device) {}
  ~FrameCache();
  FrameCache(const FrameCache&) = delete;
  FrameCache& operator=(const FrameCache&) = delete;

  // Ready to hold a picture of this size: the texture is made (again after a new size or a
  // new context, holding nothing then). False where the device makes no render targets.
  [[nodiscard]] bool prepare(int width, int height);
  // Whether the texture holds the last picture drawn for the window.
  bool holdsPicture() const { return held; }
  void setHoldsPicture(bool holds) { held = holds; }
  // Where the picture is drawn; valid after a successful prepare.
  RenderTargetHandle getTarget() const { return target; }
  // Copies the picture onto the whole of the bound viewport, texel for pixel, with the
  // built-in sprite program (`spriteProgram`, its handle on the device).
  void drawPicture(ProgramHandle spriteProgram);

 private:
  void destroy();

  RenderDevice& device;
  TextureHandle texture = 0;
  RenderTargetHandle target = 0;
  int width = 0;
  int height = 0;
  std::uint32_t generation = 0;
  bool held = false;
};

}  // namespace engine
