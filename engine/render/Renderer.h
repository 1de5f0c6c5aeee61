#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class GLProgramState;
class Texture2D;

// Collects what a visit of the scene draws and hands it to the device in as few draw calls
// as possible: consecutive triangles with the same texture, program state and blend
// function go into one call. Geometry arrives in world coordinates (nodes transform their
// corners on the CPU), so a batch can span many nodes. The buffers are kept from frame to
// frame, so a steady frame allocates nothing.
//
// Order of use, per frame: beginFrame → for each camera: beginCamera(viewProjection) →
// addQuad/addTriangles… → endCamera → endFrame. Anything added outside a camera is an error.
class Renderer {
 public:
  // The device must outlive the renderer (the Director owns both).
  explicit Renderer(RenderDevice& device);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  RenderDevice& getDevice() const { return device; }

  void setClearColor(const Color4F& color) { clearColor = color; }
  const Color4F& getClearColor() const { return clearColor; }
  // The window's size in pixels; the viewport of every frame.
  void setViewportSize(int width, int height);

  void beginFrame();
  void endFrame();
  // Starts drawing for one camera: later geometry is projected with `viewProjection`.
  void beginCamera(const Mat4& viewProjection);
  void endCamera();
  bool isDrawingCamera() const { return insideCamera; }

  // One textured rectangle. A null program state means the built-in sprite program.
  void addQuad(const Quad& quad, Texture2D* texture, GLProgramState* programState, const BlendFunc& blend);
  // Indexed triangles (indices relative to `vertices`).
  void addTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                    std::size_t indexCount, Texture2D* texture, GLProgramState* programState,
                    const BlendFunc& blend);
  // Sends what is collected so far (e.g. before a render texture switches targets).
  void flush();

  // Clipping (panels that clip their children): geometry added while a clip is pushed is
  // cut to the rectangle (world coordinates) on the CPU, so clipped content still batches
  // with the rest; nested clips intersect. Pushes and pops pair up within a camera.
  void pushClipRect(const Rect& worldRect);
  void popClipRect();
  bool isClipping() const { return !clipRects.empty(); }

  // A 1×1 white texture: untextured geometry (draw nodes) uses it so it batches like sprites.
  Texture2D* getWhiteTexture();

  // The current camera's projection (identity outside a camera).
  const Mat4& getViewProjection() const { return viewProjection; }

  // Counts of the last finished frame (the device's own counts are the ground truth).
  std::size_t getLastFrameDrawCalls() const { return lastFrameDrawCalls; }
  std::size_t getLastFrameTriangles() const { return lastFrameTriangles; }

 private:
  struct PendingState {
    Texture2D* texture = nullptr;
    GLProgramState* programState = nullptr;
    BlendFunc blend;
  };

  bool startsNewBatch(Texture2D* texture, GLProgramState* programState, const BlendFunc& blend) const;
  void appendTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                       std::size_t indexCount, Texture2D* texture, GLProgramState* programState,
                       const BlendFunc& blend);
  // Cuts the triangles to the innermost clip rectangle and appends what is left.
  void appendClipped(const Vertex* vertices, const std::uint16_t* indices, std::size_t indexCount,
                     Texture2D* texture, GLProgramState* programState, const BlendFunc& blend);
  void ensureRoom(std::size_t vertexCount);

  RenderDevice& device;
  Color4F clearColor{0, 0, 0, 1};
  int viewportWidth = 0;
  int viewportHeight = 0;
  bool insideFrame = false;
  bool insideCamera = false;
  Mat4 viewProjection;

  std::vector<Vertex> vertices;
  std::vector<std::uint16_t> indices;
  PendingState pending;
  bool hasPending = false;

  std::vector<Rect> clipRects;          // innermost last, each already cut to the ones before
  std::vector<Vertex> clippedVertices;  // scratch, reused
  std::vector<std::uint16_t> clippedIndices;
  std::vector<Vertex> clipPolygon, clipPolygonScratch;

  Texture2D* whiteTexture = nullptr;  // owned (retained)
  std::size_t frameDrawCalls = 0;
  std::size_t frameTriangles = 0;
  std::size_t lastFrameDrawCalls = 0;
  std::size_t lastFrameTriangles = 0;
};

}  // namespace engine
