#include "engine/render/FrameCache.h"

namespace engine {

FrameCache::~FrameCache() { destroy(); }

void FrameCache::destroy() {
  // Handles of an older context are gone with it.
  if (generation == device.getGeneration()) {
    if (target) device.destroyRenderTarget(target);
    if (texture) device.destroyTexture(texture);
  }
  target = 0;
  texture = 0;
  held = false;
}

bool FrameCache::prepare(int newWidth, int newHeight) {
  if (target && width == newWidth && height == newHeight && generation == device.getGeneration()) return true;
  destroy();
  if (newWidth <= 0 || newHeight <= 0) return false;
  generation = device.getGeneration();
  width = newWidth;
  height = newHeight;
  target = device.createWindowLikeTarget(width, height, texture);
  return target != 0;
}

void FrameCache::drawPicture(ProgramHandle spriteProgram) {
  // Clip space directly: the projection is the identity. The window-like target's row 0
  // is the picture's top row, as with any texture.
  const Color4B white(255, 255, 255, 255);
  const Vertex corners[4] = {
      {Vec3(-1, 1, 0), white, 0, 0},
      {Vec3(-1, -1, 0), white, 0, 1},
      {Vec3(1, 1, 0), white, 1, 0},
      {Vec3(1, -1, 0), white, 1, 1},
  };
  const std::uint16_t order[6] = {0, 1, 2, 2, 1, 3};
  DrawBatch batch;
  batch.vertices = corners;
  batch.vertexCount = 4;
  batch.indices = order;
  batch.indexCount = 6;
  batch.texture = texture;
  batch.program = spriteProgram;
  batch.blend = BlendFunc::DISABLE;
  batch.projection = Mat4::IDENTITY;
  device.drawTriangles(batch);
}

}  // namespace engine
