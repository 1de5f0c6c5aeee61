#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/FrameCache.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class GLProgramCache;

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
//
// Unchanged frames (setSkipsUnchangedFrames): the renderer then keeps a record of what each
// frame drew and holds a frame's draw calls back while they repeat the last drawn frame's,
// one by one. At the first call that differs it starts the device's frame and sends what it
// held; a frame that repeats the last one exactly never reaches the device (nothing is
// cleared, drawn or presented), so a still screen costs only the visit of its scene. The
// comparison covers everything the picture depends on — geometry, textures and their
// content versions, programs, uniforms, blending, projections, the clear colour, the
// viewport and the device's context — so no change can be missed; invalidate() draws the
// next frame whatever it holds (a window uncovered, input).
//
// Redrawing only what changed (setRedrawsOnlyChanges, on top of skipping): after a frame
// that changed little, the next frame's draw calls are all held to its end and compared
// with the last frame's (FrameDamage). Where the change is bounded and covers at most half
// the viewport, only the changed areas are drawn again, each with every draw call that
// touches it cut to it (a scissor), into the texture that keeps the last picture
// (FrameCache); that texture is then copied to the window. So a still screen on which
// something small moves costs what the moving part covers, plus one plain copy. The picture
// is the one a full redraw gives: outside the changed areas the same triangles are drawn in
// the same order with the same state, and inside them everything is drawn again. A frame
// that changes more is drawn to the window as usual, its draw calls sent as they come.
class Renderer {
 public:
  // The device and the programs (whose built-in sprite program draws batches without a
  // program state of their own) must outlive the renderer (the Director owns all three).
  Renderer(RenderDevice& device, const GLProgramCache& programs);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  RenderDevice& getDevice() const { return device; }

  void setClearColor(const Color4F& color) { clearColor = color; }
  const Color4F& getClearColor() const { return clearColor; }
  // The window's size in pixels; the viewport of every frame.
  void setViewportSize(int width, int height);

  // Frames that repeat the last drawn frame are not drawn (see the class comment). Off by
  // default: every frame is drawn.
  void setSkipsUnchangedFrames(bool skip);
  bool skipsUnchangedFrames() const { return skipUnchanged; }
  // Frames that change little redraw only what changed (see the class comment); needs
  // skipping unchanged frames too. Off by default.
  void setRedrawsOnlyChanges(bool redraw);
  bool redrawsOnlyChanges() const { return redrawOnlyChanges; }
  // The next frame is drawn even if it repeats the last one.
  void invalidate() { invalidated = true; }
  // Whether the last finished frame was drawn by redrawing only what changed.
  bool wasLastFrameDrawnInPart() const { return lastFrameDrawnInPart; }
  // The areas the last frame drawn in part redrew, in viewport pixels from the bottom left.
  const std::vector<PixelRect>& getLastRedrawnAreas() const { return damage; }
  // Whether the last finished frame reached the device (false: it repeated the one before).
  bool wasLastFrameDrawn() const { return lastFrameDrawn; }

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
  // Sends what is collected so far to the device, which may then be used directly (a render
  // texture switches targets): inside a frame, that frame is drawn.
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

  // Counts of the last finished frame, drawn or not (the device's own counts are the ground
  // truth of what it drew).
  std::size_t getLastFrameDrawCalls() const { return lastFrameDrawCalls; }
  std::size_t getLastFrameTriangles() const { return lastFrameTriangles; }

 private:
  struct PendingState {
    Texture2D* texture = nullptr;
    GLProgramState* programState = nullptr;
    BlendFunc blend;
  };

  // Closes the batch being collected: to the device, or held back while the frame repeats
  // the last one.
  void closeBatch();
  // The frame differs from the last one: the device's frame starts and what was held goes.
  void startDeviceFrame();
  // A held frame's end: draws nothing if it repeats the last one, only what changed if that
  // is little, else the whole frame. Sets `lastChangeWasSmall` for the next frame.
  void finishHeldFrame();
  // Redraws the damaged areas into the kept picture and copies it to the window; false
  // (nothing drawn) where that cannot be done.
  bool drawChangedAreas();
  bool startsNewBatch(Texture2D* texture, GLProgramState* programState, const BlendFunc& blend) const;
  void appendTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                       std::size_t indexCount, Texture2D* texture, GLProgramState* programState,
                       const BlendFunc& blend);
  // Cuts the triangles to the innermost clip rectangle and appends what is left.
  void appendClipped(const Vertex* vertices, const std::uint16_t* indices, std::size_t indexCount,
                     Texture2D* texture, GLProgramState* programState, const BlendFunc& blend);
  void ensureRoom(std::size_t vertexCount);

  RenderDevice& device;
  const GLProgramCache& programs;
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

  bool skipUnchanged = false;
  bool redrawOnlyChanges = false;
  bool holdingFrame = false;        // this frame's draw calls are held to its end
  bool lastChangeWasSmall = false;  // the last frame could have been redrawn in part
  bool lastFrameDrawnInPart = false;
  FrameCache frameCache;
  std::vector<PixelRect> damage;       // where this frame differs from the last
  std::vector<PixelRect> batchBounds;  // per draw call of this frame; empty: cannot tell
  std::vector<bool> batchBounded;
  bool invalidated = false;
  bool deviceFrameStarted = false;  // this frame has reached the device
  bool lastFrameDrawn = false;
  FrameRecord thisFrame;  // recorded only while skipping unchanged frames
  FrameRecord lastFrame;  // the last finished frame, drawn or repeated
  bool hasLastFrame = false;

  Texture2D* whiteTexture = nullptr;  // owned (retained)
  std::size_t frameDrawCalls = 0;
  std::size_t frameTriangles = 0;
  std::size_t lastFrameDrawCalls = 0;
  std::size_t lastFrameTriangles = 0;
};

}  // namespace engine
