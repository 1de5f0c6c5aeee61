#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// A render device without a GPU: it keeps nothing but counts what it is asked to do, so
// tests can assert on draw calls, quads, uploads and programs.
class NullDevice : public RenderDevice {
 public:
  struct Stats {
    std::size_t framesBegun = 0;
    std::size_t framesEnded = 0;
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t quads = 0;  // triangles / 2
    std::size_t textureUploads = 0;
    std::size_t textureUpdates = 0;
    std::size_t texturesDestroyed = 0;
    std::size_t programsCreated = 0;
    std::size_t spriteProgramsCreated = 0;  // of them, made as the built-in sprite program
    std::size_t programsDestroyed = 0;
    std::size_t clears = 0;
    std::size_t scissoredClears = 0;  // of them, inside a scissor area
  };

  // One draw call as recorded (the most recent frames' calls are kept until resetStats).
  struct RecordedDraw {
    TextureHandle texture = 0;
    ProgramHandle program = 0;
    BlendFunc blend;
    Mat4 projection;
    std::size_t triangles = 0;
    std::vector<Vertex> vertices;  // in index order, three per triangle
    std::vector<UniformValue> uniforms;
    RenderTargetHandle target = 0;  // where it was drawn (0: the window)
    bool scissored = false;
    PixelRect scissor;  // the area it was limited to, when scissored
  };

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

  const Stats& getStats() const { return stats; }
  // The draw calls since the last resetStats (recording stops after 10,000 to bound memory).
  const std::vector<RecordedDraw>& getDraws() const { return draws; }
  void resetStats();

  std::size_t getLiveTextureCount() const { return liveTextures.size(); }
  std::size_t getLiveProgramCount() const { return livePrograms.size(); }
  RenderTargetHandle getBoundRenderTarget() const { return boundTarget; }

  // Refuses textures wider or higher than this, as a GPU does beyond its largest size (0: none).
  void setMaxTextureSize(int pixels) { maxTextureSize = pixels; }
  // Makes every later createProgram fail with this log (an empty text lets them succeed again).
  void failProgramsWith(std::string errorLog) { programError = std::move(errorLog); }
  // Whether draw calls are recorded with their vertices (on by default; benchmarks turn it
  // off so only the counts are kept).
  void setRecordingDraws(bool record) { recordingDraws = record; }
  // Pretends the context was lost and made anew: every handle becomes invalid.
  void simulateContextLoss();

 private:
  Stats stats;
  std::vector<RecordedDraw> draws;
  std::set<TextureHandle> liveTextures;
  std::set<ProgramHandle> livePrograms;
  std::uint32_t nextHandle = 1;
  RenderTargetHandle boundTarget = 0;
  bool scissored = false;
  PixelRect scissor;
  std::string programError;
  int maxTextureSize = 0;
  bool recordingDraws = true;
};

}  // namespace engine
