/*
 * Flattens a frame's draw calls into shared vertex, index and uniform arrays, with one entry per
 * call holding its state and its ranges in those arrays. A frame starts with begin, grows by add
 * in drawing order, and can then be read back through batchAt or compared with another record. The
 * comparisons test state first and geometry last, so the cheap differences are found before any
 * vertices are read.
 */
#include "engine/render/FrameRecord.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Vertices are compared as bytes: equal bytes are equal input, even for -0 and NaN.
static_assert(sizeof(Vertex) == sizeof(Vec3) + sizeof(Color4B) + 2 * sizeof(float),
              "a vertex has no padding to compare");
}  // namespace

void FrameRecord::begin(const Setup& frameSetup) {
  // The buffers keep their capacity: a steady frame allocates nothing.
  entries.clear();
  vertices.clear();
  indices.clear();
  uniforms.clear();
  setup = frameSetup;
}

// Emptying the entries is what releases the retained textures and programs; the arrays keep their
// memory.
void FrameRecord::clear() { begin(Setup()); }

void FrameRecord::add(const DrawBatch& batch, Texture2D* texture, GLProgram* program) {
  Entry entry;
  entry.texture = texture;
  // Versions are copied now, so a later change inside the same texture or program object still
  // shows as a difference.
  entry.textureVersion = texture ? texture->getContentVersion() : 0;
  entry.program = program;
  entry.programVersion = program ? program->getVersion() : 0;
  entry.textureHandle = batch.texture;
  entry.programHandle = batch.program;
  entry.blend = batch.blend;
  entry.projection = batch.projection;
  // Offsets are stored, not pointers, because the arrays may move as they grow. After a first call
  // of 4 vertices and 6 indices, the second starts at vertex 4 and index 6.
  entry.firstVertex = vertices.size();
  entry.vertexCount = batch.vertexCount;
  entry.firstIndex = indices.size();
  entry.indexCount = batch.indexCount;
  entry.firstUniform = uniforms.size();
  entry.uniformCount = batch.uniformCount;
  vertices.insert(vertices.end(), batch.vertices, batch.vertices + batch.vertexCount);
  indices.insert(indices.end(), batch.indices, batch.indices + batch.indexCount);
  uniforms.insert(uniforms.end(), batch.uniforms, batch.uniforms + batch.uniformCount);
  entries.push_back(std::move(entry));
}

// The pointers in the result hold only until the next add or begin, and index must be below
// size().
DrawBatch FrameRecord::batchAt(std::size_t index) const {
  const Entry& entry = entries[index];
  DrawBatch batch;
  // Indices were copied unchanged and count from the call's own first vertex, so the vertex
  // pointer must start there.
  batch.vertices = vertices.data() + entry.firstVertex;
  batch.vertexCount = entry.vertexCount;
  batch.indices = indices.data() + entry.firstIndex;
  batch.indexCount = entry.indexCount;
  batch.texture = entry.textureHandle;
  batch.program = entry.programHandle;
  batch.blend = entry.blend;
  batch.projection = entry.projection;
  batch.uniforms = entry.uniformCount ? uniforms.data() + entry.firstUniform : nullptr;
  batch.uniformCount = entry.uniformCount;
  return batch;
}

bool FrameRecord::sameStateAt(std::size_t index, const FrameRecord& other, std::size_t otherIndex) const {
  // A call past the end of either record matches nothing.
  if (index >= entries.size() || otherIndex >= other.entries.size()) return false;
  const Entry& a = entries[index];
  const Entry& b = other.entries[otherIndex];
  return a.texture.get() == b.texture.get() && a.textureVersion == b.textureVersion &&
         a.program.get() == b.program.get() && a.programVersion == b.programVersion &&
         a.textureHandle == b.textureHandle && a.programHandle == b.programHandle && a.blend == b.blend &&
         a.projection == b.projection && a.uniformCount == b.uniformCount &&
         std::equal(uniforms.begin() + static_cast<std::ptrdiff_t>(a.firstUniform),
                    uniforms.begin() + static_cast<std::ptrdiff_t>(a.firstUniform + a.uniformCount),
                    other.uniforms.begin() + static_cast<std::ptrdiff_t>(b.firstUniform));
}

bool FrameRecord::sameDrawAt(std::size_t index, const FrameRecord& other) const {
  if (!sameStateAt(index, other, index)) return false;
  const Entry& a = entries[index];
  const Entry& b = other.entries[index];
  // Equal counts must come first: the comparisons below use this call's lengths for both records.
  if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
  return std::memcmp(vertices.data() + a.firstVertex, other.vertices.data() + b.firstVertex,
                     a.vertexCount * sizeof(Vertex)) == 0 &&
         std::equal(indices.begin() + static_cast<std::ptrdiff_t>(a.firstIndex),
                    indices.begin() + static_cast<std::ptrdiff_t>(a.firstIndex + a.indexCount),
                    other.indices.begin() + static_cast<std::ptrdiff_t>(b.firstIndex));
}

}  // namespace engine
