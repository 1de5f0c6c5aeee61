/*
 * Gathers geometry sharing texture, program and blend function into batches and sends them to the
 * device. Calls nest as beginFrame, beginCamera, geometry, endCamera, endFrame, and closeBatch is
 * where every batch is built. With frame skipping on, batches are also recorded in thisFrame and
 * compared with lastFrame: nothing is drawn while the frame repeats the last one, and the first
 * difference replays the record. With partial redraws too, a frame after a small change is held
 * until endFrame, which where possible redraws the damaged areas in a kept picture and copies that
 * to the window.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// Indices are 16-bit: a batch holds at most this many vertices.
constexpr std::size_t kMaxBatchVertices = std::numeric_limits<std::uint16_t>::max();

// Two program states draw alike when they use the same program and neither carries
// uniform values of its own; no state at all means the built-in sprite program.
GLProgram* programOf(const GLProgramCache& programs, GLProgramState* state) {
  if (state) return state->getGLProgram();
  return programs.getGLProgram(ProgramNames::positionTextureColor);
}
}  // namespace

namespace {
// Past this share of the viewport, redrawing the changed areas and copying the picture
// costs about what drawing the whole frame does.
constexpr double kMaxRedrawnShare = 0.5;
// Mesa's software rasteriser fills the window in blocks of 64 × 64 pixels from its top-left
// corner, and fills a block that a scissor cuts otherwise than a whole one: filtered pixels
// can round one step apart. Redrawn areas of whole blocks give exactly a full redraw's pixels.
constexpr int kRasterBlock = 64;

bool readsDestinationAlpha(const BlendFunc& blend) {
  auto reads = [](std::uint32_t factor) { return factor == gl::DST_ALPHA || factor == gl::ONE_MINUS_DST_ALPHA; };
  return reads(blend.src) || reads(blend.dst);
}
}  // namespace

Renderer::Renderer(RenderDevice& device, const GLProgramCache& programs)
    : device(device), programs(programs), frameCache(device) {
  // Room for 1,024 quads at 4 vertices and 6 indices each before the buffers grow.
  vertices.reserve(4096);
  indices.reserve(6144);
}

Renderer::~Renderer() {
  if (whiteTexture) whiteTexture->release();
}

void Renderer::setViewportSize(int width, int height) {
  viewportWidth = width;
  viewportHeight = height;
}

// Frames drawn without skipping are not recorded, so nothing kept from before the switch can be
// compared. The next frame with skipping on finds no last frame and is drawn in full.
void Renderer::setSkipsUnchangedFrames(bool skip) {
  ENGINE_ASSERT(!insideFrame, "switching frame skipping inside a frame");
  skipUnchanged = skip;
  hasLastFrame = false;
  lastChangeWasSmall = false;
  frameCache.setHoldsPicture(false);
  thisFrame.clear();
  lastFrame.clear();
}

void Renderer::setRedrawsOnlyChanges(bool redraw) {
  ENGINE_ASSERT(!insideFrame, "switching partial redraws inside a frame");
  redrawOnlyChanges = redraw;
  lastChangeWasSmall = false;
  frameCache.setHoldsPicture(false);
}

// Picks how the frame runs. After a small change it is held: batches are only recorded until
// endFrame. When skipping is off, the setup changed or the picture was invalidated, the device
// frame starts at once. Otherwise it starts at the first batch that differs from the last frame's.
void Renderer::beginFrame() {
  ENGINE_ASSERT(!insideFrame, "beginFrame twice");
  insideFrame = true;
  frameDrawCalls = 0;
  frameTriangles = 0;
  deviceFrameStarted = false;
  holdingFrame = false;
  lastFrameDrawnInPart = false;
  if (!skipUnchanged) {
    startDeviceFrame();
    return;
  }
  thisFrame.begin(FrameRecord::Setup{clearColor, viewportWidth, viewportHeight, device.getGeneration()});
  const bool sameSetup = hasLastFrame && thisFrame.getSetup() == lastFrame.getSetup();
  if (redrawOnlyChanges && sameSetup && lastChangeWasSmall) {
    holdingFrame = true;
  } else if (invalidated || !sameSetup) {
    startDeviceFrame();
  }
}

void Renderer::startDeviceFrame() {
  // Raised first, so batches closed from here on go straight to the device. If the fifth call is
  // the first to differ, the replay below sends all five, and the window looks as if drawn from
  // the start.
  deviceFrameStarted = true;
  device.beginFrame();
  device.bindRenderTarget(0);
  if (viewportWidth > 0 && viewportHeight > 0) device.setViewport(0, 0, viewportWidth, viewportHeight);
  device.clear(clearColor);
  // What was held back while the frame repeated the last one.
  for (std::size_t i = 0; i < thisFrame.size(); ++i) device.drawTriangles(thisFrame.batchAt(i));
}

void Renderer::endFrame() {
  ENGINE_ASSERT(insideFrame && !insideCamera, "endFrame without beginFrame, or inside a camera");
  closeBatch();
  if (redrawOnlyChanges && skipUnchanged) {
    finishHeldFrame();
  } else if (!deviceFrameStarted && thisFrame.size() != lastFrame.size()) {
    // A frame that ends with fewer draw calls than the last one differs from it too.
    startDeviceFrame();
  }
  // A partial redraw has already ended its own device frame and leaves deviceFrameStarted false,
  // so endFrame is not sent twice.
  if (deviceFrameStarted) device.endFrame();
  lastFrameDrawn = deviceFrameStarted || lastFrameDrawnInPart;
  insideFrame = false;
  invalidated = false;
  lastFrameDrawCalls = frameDrawCalls;
  lastFrameTriangles = frameTriangles;
  if (skipUnchanged) {
    std::swap(thisFrame, lastFrame);
    hasLastFrame = true;
  }
}

// Measures the change even for a frame already drawn, because lastChangeWasSmall decides whether
// the next one is held. A held frame then ends in one of three ways: nothing to do, a partial
// redraw, or the whole record drawn.
void Renderer::finishHeldFrame() {
  const bool sameSetup = hasLastFrame && thisFrame.getSetup() == lastFrame.getSetup();
  const bool bounded =
      sameSetup && FrameDamage::find(thisFrame, lastFrame, device, viewportWidth, viewportHeight, damage);
  if (bounded) FrameDamage::alignToBlocks(damage, kRasterBlock, viewportWidth, viewportHeight);
  long long damaged = 0;
  for (const PixelRect& area : damage) damaged += area.area();
  const double viewportPixels = static_cast<double>(viewportWidth) * static_cast<double>(viewportHeight);
  // Of 1280 × 720 = 921,600 pixels, up to 460,800 count as small: 112 whole blocks of 4,096.
  lastChangeWasSmall = bounded && static_cast<double>(damaged) <= kMaxRedrawnShare * viewportPixels;
  if (deviceFrameStarted) {
    // Drawn to the window as it came: the kept picture is not this one.
    frameCache.setHoldsPicture(false);
    return;
  }
  if (!holdingFrame) {
    // Repeats the last frame call for call so far; a frame with fewer calls differs.
    if (thisFrame.size() != lastFrame.size()) startDeviceFrame();
    if (deviceFrameStarted) frameCache.setHoldsPicture(false);
    return;
  }
  // A repeated picture needs nothing, unless it must be shown again.
  if (bounded && damage.empty() && !invalidated) return;
  if (lastChangeWasSmall && drawChangedAreas()) return;
  startDeviceFrame();
  frameCache.setHoldsPicture(false);
}

// Everything that can refuse comes before device.beginFrame, so on false the caller can still
// start a normal device frame.
bool Renderer::drawChangedAreas() {
  for (std::size_t i = 0; i < thisFrame.size(); ++i) {
    if (readsDestinationAlpha(thisFrame.batchAt(i).blend)) return false;  // the window has no alpha to read
  }
  GLProgram* sprite = programs.getGLProgram(ProgramNames::positionTextureColor);
  const ProgramHandle spriteHandle = sprite ? sprite->getHandle(device) : 0;
  if (spriteHandle == 0 || !frameCache.prepare(viewportWidth, viewportHeight)) return false;
  // A picture that is not of the last frame cannot be patched, so one area covering the viewport
  // fills it anew.
  if (!frameCache.holdsPicture()) damage.assign(1, PixelRect{0, 0, viewportWidth, viewportHeight});

  batchBounds.resize(thisFrame.size());
  batchBounded.resize(thisFrame.size());
  for (std::size_t i = 0; i < thisFrame.size(); ++i) {
    batchBounded[i] = FrameDamage::boundsOf(thisFrame.batchAt(i), thisFrame.programAt(i), viewportWidth,
                                            viewportHeight, batchBounds[i]);
  }
  device.beginFrame();
  device.bindRenderTarget(frameCache.getTarget());
  device.setViewport(0, 0, viewportWidth, viewportHeight);
  // Each area is cleared and then takes its batches in recorded order, so blending builds up as in
  // a full redraw. A bounded batch touching two of three areas is sent twice; one without bounds
  // is sent three times.
  for (const PixelRect& area : damage) {
    device.setScissor(&area);
    device.clear(clearColor);
    for (std::size_t i = 0; i < thisFrame.size(); ++i) {
      if (!batchBounded[i] || batchBounds[i].intersects(area)) device.drawTriangles(thisFrame.batchAt(i));
    }
  }
  // Left on, the scissor would limit the copy to the last area.
  device.setScissor(nullptr);
  device.bindRenderTarget(0);
  device.setViewport(0, 0, viewportWidth, viewportHeight);
  frameCache.drawPicture(spriteHandle);
  device.endFrame();
  frameCache.setHoldsPicture(true);
  lastFrameDrawnInPart = true;
  return true;
}

void Renderer::beginCamera(const Mat4& newViewProjection) {
  ENGINE_ASSERT(!insideCamera, "cameras do not nest");
  closeBatch();
  insideCamera = true;
  viewProjection = newViewProjection;
}

void Renderer::endCamera() {
  ENGINE_ASSERT(insideCamera, "endCamera without beginCamera");
  // closeBatch reads viewProjection, so it must run before the matrix is reset, just as
  // beginCamera closes before taking a new one.
  closeBatch();
  insideCamera = false;
  viewProjection = Mat4::IDENTITY;
}

// A state with uniforms joins only itself. closeBatch reads those values once, so one changed
// while the batch is pending applies to all of its geometry. Null and a plain state on the sprite
// program join, as programOf gives both the same program.
bool Renderer::startsNewBatch(Texture2D* texture, GLProgramState* programState,
                              const BlendFunc& blend) const {
  if (!hasPending) return true;
  if (texture != pending.texture || !(blend == pending.blend)) return true;
  if (programState == pending.programState) return false;
  bool ownUniforms = (programState && programState->hasUniforms()) ||
                     (pending.programState && pending.programState->hasUniforms());
  return ownUniforms || programOf(programs, programState) != programOf(programs, pending.programState);
}

// Splits a full batch without losing its state, which closeBatch would otherwise end. 16,383 quads
// fill 65,532 of 65,535 vertices; the next needs four more, so it opens a new batch with the same
// texture, program and blend.
void Renderer::ensureRoom(std::size_t vertexCount) {
  if (vertices.size() + vertexCount > kMaxBatchVertices) {
    PendingState keep = pending;
    closeBatch();
    pending = keep;
    hasPending = true;
  }
}

void Renderer::addQuad(const Quad& quad, Texture2D* texture, GLProgramState* programState,
                       const BlendFunc& blend) {
  ENGINE_ASSERT(insideCamera, "geometry outside a camera");
  if (!clipRects.empty()) {
    const Vertex corners[4] = {quad.topLeft, quad.bottomLeft, quad.topRight, quad.bottomRight};
    const std::uint16_t order[6] = {0, 1, 2, 2, 1, 3};
    appendClipped(corners, order, 6, texture, programState, blend);
    return;
  }
  if (startsNewBatch(texture, programState, blend)) {
    closeBatch();
    pending = PendingState{texture, programState, blend};
    hasPending = true;
  }
  ensureRoom(4);
  // Read after ensureRoom, which may have emptied the buffer; an older size would send the indices
  // past the new vertices.
  auto base = static_cast<std::uint16_t>(vertices.size());
  vertices.push_back(quad.topLeft);
  vertices.push_back(quad.bottomLeft);
  vertices.push_back(quad.topRight);
  vertices.push_back(quad.bottomRight);
  const std::uint16_t corners[6] = {0, 1, 2, 2, 1, 3};
  // With 8 vertices already gathered this adds 8, 9, 10 and 10, 9, 11.
  for (std::uint16_t corner : corners) indices.push_back(static_cast<std::uint16_t>(base + corner));
}

void Renderer::addTriangles(const Vertex* newVertices, std::size_t vertexCount,
                            const std::uint16_t* newIndices, std::size_t indexCount, Texture2D* texture,
                            GLProgramState* programState, const BlendFunc& blend) {
  ENGINE_ASSERT(insideCamera, "geometry outside a camera");
  if (!clipRects.empty()) {
    appendClipped(newVertices, newIndices, indexCount, texture, programState, blend);
    return;
  }
  appendTriangles(newVertices, vertexCount, newIndices, indexCount, texture, programState, blend);
}

void Renderer::appendTriangles(const Vertex* newVertices, std::size_t vertexCount,
                               const std::uint16_t* newIndices, std::size_t indexCount, Texture2D* texture,
                               GLProgramState* programState, const BlendFunc& blend) {
  ENGINE_ASSERT(vertexCount <= kMaxBatchVertices, "too many vertices for one draw");
  // Leaving before startsNewBatch keeps empty input, such as geometry clipped away whole, from
  // breaking up the pending batch.
  if (vertexCount == 0 || indexCount == 0) return;
  if (startsNewBatch(texture, programState, blend)) {
    closeBatch();
    pending = PendingState{texture, programState, blend};
    hasPending = true;
  }
  ensureRoom(vertexCount);
  auto base = static_cast<std::uint16_t>(vertices.size());
  vertices.insert(vertices.end(), newVertices, newVertices + vertexCount);
  for (std::size_t i = 0; i < indexCount; ++i)
    indices.push_back(static_cast<std::uint16_t>(base + newIndices[i]));
}

// Brings the device up to date in mid-frame: a held or repeating frame is started and its record
// drawn, then the pending batch follows directly. Outside a frame only the batch is sent.
void Renderer::flush() {
  if (insideFrame && !deviceFrameStarted) startDeviceFrame();
  closeBatch();
}

void Renderer::closeBatch() {
  if (!hasPending || indices.empty()) {
    vertices.clear();
    indices.clear();
    hasPending = false;
    return;
  }
  DrawBatch batch;
  batch.vertices = vertices.data();
  batch.vertexCount = vertices.size();
  batch.indices = indices.data();
  batch.indexCount = indices.size();
  batch.texture = pending.texture ? pending.texture->getHandle(device) : 0;
  GLProgram* program = programOf(programs, pending.programState);
  batch.program = program ? program->getHandle(device) : 0;
  batch.blend = pending.blend;
  batch.projection = viewProjection;
  if (pending.programState && pending.programState->hasUniforms()) {
    const std::vector<UniformValue>& uniforms = pending.programState->getUniformValues(device);
    batch.uniforms = uniforms.data();
    batch.uniformCount = uniforms.size();
  }
  // A program that does not build draws nothing rather than garbage (its failure is logged).
  if (batch.program != 0) {
    ++frameDrawCalls;
    frameTriangles += batch.indexCount / 3;
    if (skipUnchanged && insideFrame) {
      thisFrame.add(batch, pending.texture, program);
      const std::size_t index = thisFrame.size() - 1;
      // Recorded either way for the next comparison. A started frame draws at once, a held one
      // waits for endFrame, and a repeating one is checked against the last frame's call of the
      // same index.
      if (deviceFrameStarted) {
        device.drawTriangles(batch);
      } else if (!holdingFrame && !thisFrame.sameDrawAt(index, lastFrame)) {
        startDeviceFrame();  // sends this batch too, from the record
      }
    } else {
      device.drawTriangles(batch);
    }
  }
  vertices.clear();
  indices.clear();
  hasPending = false;
}

// Keeps the top of the stack as the overlap of all rectangles pushed: 0 to 100 and then 50 to 150
// gives 50 to 100. Without overlap the size is 0, not negative. Geometry is cut as it is added, so
// a change here needs no new batch.
void Renderer::pushClipRect(const Rect& worldRect) {
  Rect clip = worldRect;
  if (!clipRects.empty()) {
    const Rect& outer = clipRects.back();
    float minX = std::max(clip.getMinX(), outer.getMinX());
    float minY = std::max(clip.getMinY(), outer.getMinY());
    float maxX = std::min(clip.getMaxX(), outer.getMaxX());
    float maxY = std::min(clip.getMaxY(), outer.getMaxY());
    clip = Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
  }
  clipRects.push_back(clip);
}

void Renderer::popClipRect() {
  ENGINE_ASSERT(!clipRects.empty(), "popClipRect without pushClipRect");
  clipRects.pop_back();
}

namespace {

Vertex lerpVertex(const Vertex& from, const Vertex& to, float t) {
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  // Works in float because b - a can be negative, then rounds: halfway from 0 to 255 is 127.5,
  // which becomes 128.
  auto mixByte = [t](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
  };
  Vertex vertex;
  vertex.position = Vec3(mix(from.position.x, to.position.x), mix(from.position.y, to.position.y),
                         mix(from.position.z, to.position.z));
  vertex.color = Color4B(mixByte(from.color.r, to.color.r), mixByte(from.color.g, to.color.g),
                         mixByte(from.color.b, to.color.b), mixByte(from.color.a, to.color.a));
  vertex.u = mix(from.u, to.u);
  vertex.v = mix(from.v, to.v);
  return vertex;
}

// Keeps the part of a convex polygon on the inner side of one edge of the clip rectangle
// (Sutherland–Hodgman): `distance` is positive inside.
template <typename Distance>
void clipAgainstEdge(std::vector<Vertex>& polygon, std::vector<Vertex>& scratch, Distance distance) {
  scratch.clear();
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vertex& current = polygon[i];
    const Vertex& next = polygon[(i + 1) % polygon.size()];
    float dc = distance(current), dn = distance(next);
    if (dc >= 0) scratch.push_back(current);
    // An edge with ends on both sides gets a vertex at the crossing: distances 3 and -1 give t =
    // 0.75. Just one of the two is negative, so the divisor is not zero.
    if ((dc >= 0) != (dn >= 0)) scratch.push_back(lerpVertex(current, next, dc / (dc - dn)));
  }
  polygon.swap(scratch);
}

}  // namespace

// Cuts each triangle to the top clip rectangle and passes the pieces to appendTriangles, since
// addTriangles would clip again. Indices beyond the last full triple are ignored.
void Renderer::appendClipped(const Vertex* newVertices, const std::uint16_t* newIndices,
                             std::size_t indexCount, Texture2D* texture, GLProgramState* programState,
                             const BlendFunc& blend) {
  const Rect& clip = clipRects.back();
  clippedVertices.clear();
  clippedIndices.clear();
  std::vector<Vertex>& polygon = clipPolygon;
  std::vector<Vertex>& scratch = clipPolygonScratch;
  for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
    const Vertex* corners[3] = {&newVertices[newIndices[i]], &newVertices[newIndices[i + 1]],
                                &newVertices[newIndices[i + 2]]};
    bool inside = true;
    for (const Vertex* corner : corners) {
      inside = inside && clip.containsPoint(Vec2(corner->position.x, corner->position.y));
    }
    polygon = {*corners[0], *corners[1], *corners[2]};
    if (!inside) {
      clipAgainstEdge(polygon, scratch, [&](const Vertex& v) { return v.position.x - clip.getMinX(); });
      clipAgainstEdge(polygon, scratch, [&](const Vertex& v) { return clip.getMaxX() - v.position.x; });
      clipAgainstEdge(polygon, scratch, [&](const Vertex& v) { return v.position.y - clip.getMinY(); });
      clipAgainstEdge(polygon, scratch, [&](const Vertex& v) { return clip.getMaxY() - v.position.y; });
    }
    // Four cuts add at most one corner each, so three to seven corners remain, or too few for an
    // area.
    if (polygon.size() < 3) continue;
    if (clippedVertices.size() + polygon.size() > kMaxBatchVertices) {
      appendTriangles(clippedVertices.data(), clippedVertices.size(), clippedIndices.data(),
                      clippedIndices.size(), texture, programState, blend);
      clippedVertices.clear();
      clippedIndices.clear();
    }
    auto base = static_cast<std::uint16_t>(clippedVertices.size());
    clippedVertices.insert(clippedVertices.end(), polygon.begin(), polygon.end());
    // A convex polygon: a fan from its first corner.
    for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
      // Five corners 0 to 4 give (0, 1, 2), (0, 2, 3), (0, 3, 4).
      clippedIndices.push_back(base);
      clippedIndices.push_back(static_cast<std::uint16_t>(base + k));
      clippedIndices.push_back(static_cast<std::uint16_t>(base + k + 1));
    }
  }
  appendTriangles(clippedVertices.data(), clippedVertices.size(), clippedIndices.data(),
                  clippedIndices.size(), texture, programState, blend);
}

Texture2D* Renderer::getWhiteTexture() {
  if (!whiteTexture) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture = Texture2D::createWithRGBA(white, 1, 1);
    // The renderer's own hold, given back in its destructor.
    whiteTexture->retain();
  }
  return whiteTexture;
}

}  // namespace engine
