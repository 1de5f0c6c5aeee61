#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// The custom event dispatched (through the Director's event dispatcher) by whoever makes
// the graphics context anew after it was lost; shader programs and textures are rebuilt
// on the new context by its listeners.
inline constexpr const char* EVENT_RENDERER_RECREATED = "event_renderer_recreated";

// One draw call: indexed triangles with one texture, one program and one blend function.
// The pointers are valid only during the call.
struct DrawBatch {
  const Vertex* vertices = nullptr;
  std::size_t vertexCount = 0;
  const std::uint16_t* indices = nullptr;
  std::size_t indexCount = 0;
  TextureHandle texture = 0;  // bound to unit 0, the sampler u_texture
  ProgramHandle program = 0;
  BlendFunc blend;
  Mat4 projection;  // the uniform u_MVPMatrix: world → clip space of the drawing camera
  const UniformValue* uniforms = nullptr;  // the program state's own values
  std::size_t uniformCount = 0;
};

// The graphics back end. The engine talks to the GPU only through this interface; the
// GLES2 device draws, the null device counts (tests). All calls come from the main thread.
// Handles returned by a device are valid only on that device and only until it is destroyed
// or (for GL) its context is made anew.
class RenderDevice {
 public:
  RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;
  virtual ~RenderDevice();

  // A texture from width × height RGBA pixels (premultiplied alpha, top row first); 0 on failure.
  [[nodiscard]] virtual TextureHandle createTexture(int width, int height, const std::uint8_t* rgbaPixels,
                                                    TextureFilter filter) = 0;
  // Replaces a rectangle of an existing texture's pixels.
  virtual void updateTexture(TextureHandle texture, int x, int y, int width, int height,
                             const std::uint8_t* rgbaPixels) = 0;
  virtual void destroyTexture(TextureHandle texture) = 0;

  // Compiles and links a program from GLSL ES 1.00 sources with the attributes a_position,
  // a_color and a_texCoord. Returns 0 and fills errorLog when it does not build.
  [[nodiscard]] virtual ProgramHandle createProgram(const std::string& vertexSource,
                                                    const std::string& fragmentSource, ProgramKind kind,
                                                    std::string& errorLog) = 0;
  virtual void destroyProgram(ProgramHandle program) = 0;

  // An off-screen target drawing into the given texture (render textures); 0 if unsupported.
  [[nodiscard]] virtual RenderTargetHandle createRenderTarget(TextureHandle texture, int width,
                                                              int height) = 0;
  // A target with a texture of its own (set in `texture`, sampled nearest), laid out and
  // stored as the window is, so that what is drawn into it is, pixel for pixel, what the
  // window would show: a software rasteriser fills the window's rows top first and picks
  // its ways of filling by the pixel format. Its texture's row 0 is the picture's top row.
  // 0 (and no texture) where the device cannot make one.
  [[nodiscard]] virtual RenderTargetHandle createWindowLikeTarget(int width, int height, TextureHandle& texture);
  virtual void destroyRenderTarget(RenderTargetHandle target) = 0;
  // Later draws go to the target (0: the window).
  virtual void bindRenderTarget(RenderTargetHandle target) = 0;

  virtual void beginFrame() = 0;
  virtual void endFrame() = 0;
  virtual void setViewport(int x, int y, int width, int height) = 0;
  virtual void clear(const Color4F& color) = 0;
  virtual void drawTriangles(const DrawBatch& batch) = 0;
  // Later draws and clears change only the pixels inside the area (none: the whole target).
  virtual void setScissor(const PixelRect* area) = 0;
  // Which of its ways of drawing the device would take for the batch (cheaper variants of
  // the sprite program, nearest sampling of pixel-exact quads…). Two batches of the same
  // state drawn the same way give the same pixels for every triangle they share; whether
  // a way is taken may depend on every triangle of a batch.
  virtual std::uint32_t drawingVariant(const DrawBatch&) { return 0; }

  // Copies the pixels of the bound target (RGBA, top row first); false where it cannot.
  [[nodiscard]] virtual bool readPixels(int x, int y, int width, int height,
                                        std::vector<std::uint8_t>& rgbaPixels);

  // Changes whenever the device's handles become invalid (a new GL context); objects that
  // keep handles compare it to know they must rebuild.
  std::uint32_t getGeneration() const { return generation; }

  // A token that expires with the device, so objects that outlive it (cached textures,
  // programs) can tell whether their handles may still be destroyed.
  std::weak_ptr<RenderDevice*> getLifetimeToken() { return lifetime; }

 protected:
  // Called by a device that lost its context and made a new one.
  void invalidateHandles() { ++generation; }

 private:
  std::uint32_t generation = 1;
  std::shared_ptr<RenderDevice*> lifetime;
};

// A handle kept together with the device it lives on, destroyed only while that device is alive.
struct DeviceResource {
  std::weak_ptr<RenderDevice*> device;
  std::uint32_t generation = 0;
  std::uint32_t handle = 0;

  // True when the handle was made on `on` and is still valid there.
  bool isValidOn(const RenderDevice& on) const;
  // The device the handle lives on while it is alive and the handle still valid, else none.
  RenderDevice* liveDevice() const;
  void assign(RenderDevice& on, std::uint32_t newHandle);
};

}  // namespace engine
