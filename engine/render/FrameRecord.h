#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture2D.h"

namespace engine {

// What one frame handed to the render device, kept so the next frame can be compared with
// it: the frame's clear colour, viewport and device generation, and every draw call with a
// copy of its geometry and uniforms, its texture (and that texture's content version) and
// its program (and that program's version).
//
// The record retains the textures and programs it names, so none of them can be freed and
// another made at the same address (or with the same GL name) while the record may still
// be compared: equal records mean equal pictures.
class FrameRecord {
 public:
  struct Setup {
    Color4F clearColor;
    int viewportWidth = 0;
    int viewportHeight = 0;
    std::uint32_t deviceGeneration = 0;

    bool operator==(const Setup&) const = default;
  };

  // Forgets everything and starts a frame drawn with this setup.
  void begin(const Setup& frameSetup);
  const Setup& getSetup() const { return setup; }

  // Appends a copy of the draw call; `texture` and `program` are what its handles came from.
  void add(const DrawBatch& batch, Texture2D* texture, GLProgram* program);
  std::size_t size() const { return entries.size(); }
  // Draw call `index` as the device takes it, pointing into this record.
  DrawBatch batchAt(std::size_t index) const;
  // Whether draw call `index` draws exactly what `other`'s draw call of that index drew.
  bool sameDrawAt(std::size_t index, const FrameRecord& other) const;
  // Whether draw call `index` and `other`'s call `otherIndex` draw with the same texture
  // (and content), program, blend, projection and uniforms: their geometry alone may differ.
  bool sameStateAt(std::size_t index, const FrameRecord& other, std::size_t otherIndex) const;
  // The program draw call `index` was made with.
  const GLProgram* programAt(std::size_t index) const { return entries[index].program.get(); }

  // Lets go of everything it retains.
  void clear();

 private:
  struct Entry {
    RefPtr<Texture2D> texture;
    std::uint32_t textureVersion = 0;
    RefPtr<GLProgram> program;
    std::uint32_t programVersion = 0;
    TextureHandle textureHandle = 0;
    ProgramHandle programHandle = 0;
    BlendFunc blend;
    Mat4 projection;
    std::size_t firstVertex = 0, vertexCount = 0;
    std::size_t firstIndex = 0, indexCount = 0;
    std::size_t firstUniform = 0, uniformCount = 0;
  };

  Setup setup;
  std::vector<Entry> entries;
  std::vector<Vertex> vertices;
  std::vector<std::uint16_t> indices;
  std::vector<UniformValue> uniforms;
};

}  // namespace engine
