/*
 * Stands in for a render device without drawing: it hands out handles, counts calls and copies
 * draw batches for later inspection. Textures and programs are tracked in sets of live handles,
 * which decide whether a destroy call counts. The bound target and scissor are remembered between
 * calls and stamped on each recorded draw.
 */
#include "engine/render/NullDevice.h"

namespace engine {

namespace {
// Recorded draws are for tests looking at a few frames; a long run stops recording.
constexpr std::size_t kMaxRecordedDraws = 10000;
}  // namespace

TextureHandle NullDevice::createTexture(int width, int height, const std::uint8_t*, TextureFilter) {
  // A limit of 0 means no limit; otherwise one side over it is enough to refuse, with handle 0 and
  // no upload counted.
  if (maxTextureSize > 0 && (width > maxTextureSize || height > maxTextureSize)) return 0;
  ++stats.textureUploads;
  // Textures, programs and render targets take their numbers from one counter.
  TextureHandle handle = nextHandle++;
  liveTextures.insert(handle);
  return handle;
}

void NullDevice::updateTexture(TextureHandle, int, int, int, int, const std::uint8_t*) {
  ++stats.textureUpdates;
}

void NullDevice::destroyTexture(TextureHandle texture) {
  // Erasing an unknown or already destroyed handle removes nothing, so a texture is counted once
  // at most.
  if (liveTextures.erase(texture) > 0) ++stats.texturesDestroyed;
}

ProgramHandle NullDevice::createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                        ProgramKind kind, std::string& errorLog) {
  // A non-empty programError makes every build fail with that text, which takes precedence over
  // the empty-source message.
  if (!programError.empty() || vertexSource.empty() || fragmentSource.empty()) {
    errorLog = programError.empty() ? "empty shader source" : programError;
    return 0;
  }
  ++stats.programsCreated;
  if (kind == ProgramKind::SPRITE) ++stats.spriteProgramsCreated;
  ProgramHandle handle = nextHandle++;
  livePrograms.insert(handle);
  return handle;
}

void NullDevice::destroyProgram(ProgramHandle program) {
  if (livePrograms.erase(program) > 0) ++stats.programsDestroyed;
}

RenderTargetHandle NullDevice::createRenderTarget(TextureHandle, int, int) { return nextHandle++; }

void NullDevice::destroyRenderTarget(RenderTargetHandle target) {
  // Destroying the bound target falls back to target 0, so later draws don't record a dead handle.
  if (boundTarget == target) boundTarget = 0;
}

void NullDevice::bindRenderTarget(RenderTargetHandle target) { boundTarget = target; }

void NullDevice::beginFrame() { ++stats.framesBegun; }

void NullDevice::endFrame() { ++stats.framesEnded; }

void NullDevice::setViewport(int, int, int, int) {}

void NullDevice::clear(const Color4F&) {
  ++stats.clears;
  if (scissored) ++stats.scissoredClears;
}

void NullDevice::setScissor(const PixelRect* area) {
  scissored = area != nullptr;
  scissor = area ? *area : PixelRect{};
}

void NullDevice::drawTriangles(const DrawBatch& batch) {
  ++stats.drawCalls;
  std::size_t triangles = batch.indexCount / 3;
  stats.triangles += triangles;
  // Taken from the running total, not per batch: batches of 3 and 1 triangles give 4 / 2 = 2
  // quads, where halving each would give 1.
  stats.quads = stats.triangles / 2;
  // The counters above are already updated, so statistics go on when recording is off or full.
  if (!recordingDraws || draws.size() >= kMaxRecordedDraws) return;
  RecordedDraw draw;
  draw.texture = batch.texture;
  draw.program = batch.program;
  draw.blend = batch.blend;
  draw.projection = batch.projection;
  draw.triangles = triangles;
  draw.target = boundTarget;
  draw.scissored = scissored;
  draw.scissor = scissor;
  draw.vertices.reserve(batch.indexCount);
  // Indices are resolved into a flat vertex list, so the record outlives the batch's arrays. A
  // quad of 4 vertices and 6 indices is stored as 6 vertices, two of them repeated.
  for (std::size_t i = 0; i < batch.indexCount; ++i)
    draw.vertices.push_back(batch.vertices[batch.indices[i]]);
  draw.uniforms.assign(batch.uniforms, batch.uniforms + batch.uniformCount);
  draws.push_back(std::move(draw));
}

void NullDevice::resetStats() {
  // Only counters and recorded draws are cleared; live handles, the bound target and the scissor
  // stay.
  stats = Stats();
  draws.clear();
}

void NullDevice::simulateContextLoss() {
  // Emptied without touching the destroyed counters, so a later destroy of an old handle counts
  // nothing.
  liveTextures.clear();
  livePrograms.clear();
  invalidateHandles();
}

}  // namespace engine
