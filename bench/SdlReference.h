#pragma once

// SDL's own 2D renderer as the benchmarks' reference: opened on its OpenGL ES 2 back end
// with batching on (or its software renderer), and a render device that hands the engine's
// draw calls to it, so the same scene can be drawn both ways.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace bench {

// What the engine's GLES2 device does to save work, given to SDL's renderer too, so that the
// comparison is of the renderers and not of their settings. Each point can be left out
// (`--unfair opaque,nearest,flush,driver`) to show what it is worth.
struct Fairness {
  bool opaqueUnblended = true;  // opaque textures under an "over" blend drawn without blending
  bool nearestOneToOne = true;  // quads that map texels one to one onto pixels sampled nearest
  bool midFrameFlush = true;    // SDL_RenderFlush after 8192 triangles or half a screen of pixels
  bool defaultDriver = true;    // SDL's default back end ("opengl" on Linux), not "opengles2"

  // From `--unfair LIST` among the arguments (all four points when absent).
  static Fairness fromArguments(int argc, char** argv);
  // "fair" or "unfair=opaque,flush", for the report lines.
  std::string describe() const;
};

// When the reference flushes mid-frame: the engine's own thresholds.
struct FlushCounter {
  explicit FlushCounter(int width, int height) : screenPixels(static_cast<double>(width) * height) {}
  // Counts a draw; true when the work sent since the last flush calls for one.
  bool add(std::size_t triangles, double pixels);

  double screenPixels;
  std::size_t triangles = 0;
  double pixels = 0;
};

// SDL's queued commands sent to GL and GL's to the rasteriser.
void flushMidFrame(SDL_Renderer* renderer);

struct SdlRendererWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool software = false;
  std::string driver;  // SDL's name of the back end it got
};

// A hidden width × height window with SDL's default GL renderer (or "opengles2" where the
// fairness leaves the default driver out; batching, no vsync) or its "software" renderer;
// both pointers empty (and a line on stderr) when SDL cannot give that renderer.
SdlRendererWindow openSdlRenderer(int width, int height, bool software, const Fairness& fairness = Fairness());
void closeSdlRenderer(SdlRendererWindow& opened);
// Presents the frame; on GL, waits until it is drawn (a swap under the offscreen driver
// presents nothing, and the rasteriser would otherwise queue frames without bound).
void presentAndFinish(const SdlRendererWindow& opened);

// The engine's draw calls drawn by SDL_Renderer: textures become SDL textures of the same
// pixels, every draw call one SDL_RenderGeometry of its triangles, projected to window
// pixels here, with its blend function as a custom SDL blend mode. Programs are accepted
// and ignored (SDL draws everything with its own texture-times-colour program, which is
// what the engine's sprite program does); render targets are not offered.
class SdlReferenceDevice : public engine::RenderDevice {
 public:
  SdlReferenceDevice(SDL_Renderer* renderer, int width, int height, const Fairness& fairness = Fairness());
  ~SdlReferenceDevice() override;

  engine::TextureHandle createTexture(int width, int height, const std::uint8_t* rgbaPixels,
                                      engine::TextureFilter filter) override;
  void updateTexture(engine::TextureHandle texture, int x, int y, int width, int height,
                     const std::uint8_t* rgbaPixels) override;
  void destroyTexture(engine::TextureHandle texture) override;
  engine::ProgramHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                      engine::ProgramKind kind, std::string& errorLog) override;
  void destroyProgram(engine::ProgramHandle) override {}
  engine::RenderTargetHandle createRenderTarget(engine::TextureHandle, int, int) override { return 0; }
  void destroyRenderTarget(engine::RenderTargetHandle) override {}
  void bindRenderTarget(engine::RenderTargetHandle) override {}
  void beginFrame() override {}
  void endFrame() override {}
  void setViewport(int, int, int, int) override {}
  void clear(const engine::Color4F& color) override;
  void drawTriangles(const engine::DrawBatch& batch) override;
  void setScissor(const engine::PixelRect*) override {}  // the benchmarks draw whole frames

  std::size_t getDrawCalls() const { return drawCalls; }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;
    bool linear = true;  // as made
  };
  SDL_BlendMode blendModeOf(const engine::BlendFunc& blend);
  // Whether every quad of the batch maps texels one to one onto pixels (SDL's positions).
  bool mapsTexelsOneToOne(const engine::DrawBatch& batch, const Texture& texture) const;

  SDL_Renderer* renderer;
  int width;
  int height;
  Fairness fairness;
  FlushCounter flushes;
  std::vector<Texture> textures;  // handle = index + 1
  std::vector<SDL_Vertex> vertices;    // reused from call to call
  std::vector<int> indices;
  std::size_t drawCalls = 0;
};

}  // namespace bench
