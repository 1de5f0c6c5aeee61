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

struct SdlRendererWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool software = false;
};

// A hidden width × height window with SDL's "opengles2" (batching, no vsync) or "software"
// renderer; both pointers empty (and a line on stderr) when SDL cannot give that renderer.
SdlRendererWindow openSdlRenderer(int width, int height, bool software);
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
  SdlReferenceDevice(SDL_Renderer* renderer, int width, int height);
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

  std::size_t getDrawCalls() const { return drawCalls; }

 private:
  SDL_BlendMode blendModeOf(const engine::BlendFunc& blend);

  SDL_Renderer* renderer;
  int width;
  int height;
  std::vector<SDL_Texture*> textures;  // handle = index + 1
  std::vector<SDL_Vertex> vertices;    // reused from call to call
  std::vector<int> indices;
  std::size_t drawCalls = 0;
};

}  // namespace bench
