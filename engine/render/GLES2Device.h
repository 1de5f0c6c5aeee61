#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// The render device on OpenGL ES 2. It needs a current GL context for its whole life (the
// Application's window, or a hidden window under SDL's offscreen driver in tests) and is
// used from that context's thread only.
//
// Draw calls stream their vertices and indices through one vertex and one index buffer,
// and the device remembers the bound program, texture, blend function and each program's
// projection, so a draw that changes nothing but the geometry costs one buffer upload and
// one glDrawElements.
//
// Shortcuts that give the same pixels for less work per pixel (what bounds a software
// rasteriser): a batch of the built-in sprite program whose vertex colours are all opaque
// white is drawn with a variant that only samples the texture, and such a batch of an
// opaque texture under an "over" blend function is drawn without blending (so is the
// {ONE, ZERO} blend); a batch whose quads all map texels one to one onto pixels (a
// background at its own size, sheet sprites at scale 1) is sampled nearest, which is what
// linear filtering gives on whole pixels — quads a fraction of a pixel off the grid are
// moved onto it first, by less than half a pixel. Only the colour buffer is cleared:
// nothing is drawn with depth or stencil.
class GLES2Device : public RenderDevice {
 public:
  struct Config {
    // Shows the finished frame (the window's buffer swap); empty for render-only use.
    std::function<void()> present;
    // Waits for the GPU at the end of every frame. Needed where a swap presents nothing
    // (SDL's offscreen driver on Mesa's software rasteriser): without it the rasteriser
    // queues frames without bound and memory grows by gigabytes.
    bool finishEveryFrame = false;
  };

  // What the device did in the last finished frame.
  struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t programChanges = 0;
    std::size_t textureChanges = 0;
  };

  explicit GLES2Device(Config config);
  ~GLES2Device() override;

  [[nodiscard]] TextureHandle createTexture(int width, int height, const std::uint8_t* rgbaPixels,
                                            TextureFilter filter) override;
  void updateTexture(TextureHandle texture, int x, int y, int width, int height,
                     const std::uint8_t* rgbaPixels) override;
  void destroyTexture(TextureHandle texture) override;
  [[nodiscard]] ProgramHandle createProgram(const std::string& vertexSource,
                                            const std::string& fragmentSource, ProgramKind kind,
                                            std::string& errorLog) override;
  void destroyProgram(ProgramHandle program) override;
  [[nodiscard]] RenderTargetHandle createRenderTarget(TextureHandle texture, int width, int height) override;
  void destroyRenderTarget(RenderTargetHandle target) override;
  void bindRenderTarget(RenderTargetHandle target) override;
  void beginFrame() override;
  void endFrame() override;
  void setViewport(int x, int y, int width, int height) override;
  void clear(const Color4F& color) override;
  void drawTriangles(const DrawBatch& batch) override;
  void setScissor(const PixelRect* area) override;
  [[nodiscard]] RenderTargetHandle createWindowLikeTarget(int width, int height, TextureHandle& texture) override;
  std::uint32_t drawingVariant(const DrawBatch& batch) override;
  // (x, y) is the lower-left corner in the target's pixels; rows come back top row first.
  [[nodiscard]] bool readPixels(int x, int y, int width, int height,
                                std::vector<std::uint8_t>& rgbaPixels) override;

  // The old context is gone and a new one is current: forgets every GL object without
  // deleting it (the names died with the context) and makes every handle invalid. The
  // caller then dispatches EVENT_RENDERER_RECREATED so programs and textures rebuild.
  void contextRecreated();

  const FrameStats& getLastFrameStats() const { return lastFrame; }
  // "OpenGL ES 3.2 Mesa … / llvmpipe …", for logs and benchmark reports.
  std::string describe() const;

 private:
  struct Program {
    std::uint32_t glName = 0;  // 0: a free slot
    // For the built-in sprite program: the handle of its texture-only variant (0: none).
    ProgramHandle plainVariant = 0;
    int mvpLocation = -1;
    int textureLocation = -1;
    Mat4 projection;
    bool projectionFlipped = false;  // as sent: for a window-like target
    bool projectionSent = false;
    // Locations of the program state's own uniforms, looked up on first use (-1: absent).
    std::vector<std::pair<std::string, int>> uniformLocations;
  };
  struct RenderTarget {
    std::uint32_t framebuffer = 0;  // 0: a free slot
    // Drawn upside down (the window's own row order); see createWindowLikeTarget.
    bool windowLike = false;
    int height = 0;
  };

  void setUpContext();
  void deleteEverything();
  Program* programFor(ProgramHandle handle);
  ProgramHandle buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                             std::string& errorLog);
  void enableBlending(bool enabled);
  void useProgram(ProgramHandle handle, Program& program);
  void bindTexture(TextureHandle texture);
  void setBlend(const BlendFunc& blend);
  void sendUniforms(Program& program, const DrawBatch& batch);
  int uniformLocation(Program& program, const std::string& name);
  void upload(const DrawBatch& batch);
  // Whether the batch is drawn with the sprite program's texture-only variant.
  bool drawsPlain(const Program& program, const DrawBatch& batch) const;

  Config config;
  std::vector<Program> programs;            // handle = index + 1
  std::vector<RenderTarget> renderTargets;  // handle = index + 1
  struct TextureInfo {
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel's alpha is 255
    int filter = 0;       // the GL filter as made
    int sampling = 0;     // as set now (nearest for pixel-exact quads)
  };
  // The textures made here (deleted with the device).
  std::unordered_map<std::uint32_t, TextureInfo> liveTextures;
  int viewport[4] = {0, 0, 0, 0};

  // How a batch sits on the pixel grid: NONE (sampled as made), EXACT (every quad texel for
  // pixel on whole pixels: nearest sampling gives what linear filtering would) or SNAPPED
  // (every quad texel for pixel, some a fraction of a pixel off the grid: snappedVertices
  // holds them moved onto it, sampled nearest).
  enum class PixelFit { NONE, EXACT, SNAPPED };
  PixelFit fitToPixels(const DrawBatch& batch, const TextureInfo& texture);
  // Whether the quad maps texels one to one onto pixels; `shift` moves it onto the grid.
  bool quadPixelShift(const Vertex* corners, const float* projection, const TextureInfo& texture,
                      Vec2& shift) const;
  // Textures are stored in the window's own channel order (BGRA) where the driver takes it:
  // Mesa's software rasteriser then fills pixels of plain sprites on its fast 8-bit path.
  bool uploadsBGRA = false;
  // The GL format of uploads, and the pixels of an upload in that order: `rgbaPixels` itself
  // or, for BGRA, a copy made into `reordered`.
  unsigned uploadFormat() const;
  const std::uint8_t* inUploadOrder(const std::uint8_t* rgbaPixels, int width, int height,
                                    std::unique_ptr<std::uint8_t[]>& reordered) const;
  // A world position on the bound target, in pixels from its bottom-left corner.
  Vec2 toViewport(const Vec3& position, const float* projection) const;
  std::vector<Vec2> quadShifts;         // scratch, reused
  std::vector<Vertex> snappedVertices;  // scratch, reused
  void setSampling(TextureInfo& texture, int sampling);

  std::uint32_t vertexBuffer = 0;
  std::uint32_t indexBuffer = 0;

  // What is bound now; 0 / unset after a context change.
  ProgramHandle currentProgram = 0;
  TextureHandle currentTexture = 0;
  BlendFunc currentBlend;
  bool blendKnown = false;
  bool blendEnabled = true;
  bool scissorEnabled = false;
  RenderTargetHandle currentTarget = 0;
  bool drawingUpsideDown = false;  // the bound target is window-like
  int targetHeight = 0;            // of the bound window-like target

  FrameStats frame;
  FrameStats lastFrame;
  // Triangles and pixels sent since the last glFlush; past FLUSH_TRIANGLES triangles, or
  // FLUSH_SCREENS times the viewport's pixels, the device flushes.
  std::size_t trianglesSinceFlush = 0;
  double pixelsSinceFlush = 0;
  static constexpr std::size_t FLUSH_TRIANGLES = 8192;
  static constexpr double FLUSH_SCREENS = 0.5;
  // An upper bound of the pixels a batch of quads fills.
  double coveredPixels(const DrawBatch& batch) const;
};

}  // namespace engine
