/*
 * Draws nodes into an off-screen texture and keeps a copy of the pixels for saving. begin() binds
 * a render target made on first use, drawNode() visits nodes under a camera of its own, and end()
 * flushes, reads the pixels back and binds target 0. The calls must come in that order; the
 * drawing flag asserts it. saveToFile() prefers the copy taken by end() and otherwise asks the
 * texture for its pixels.
 */
#include "engine/scene/RenderTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Path.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Sprite.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
  auto* renderTexture = new RenderTexture();
  if (!renderTexture->initWithSize(width, height)) {
    delete renderTexture;
    return nullptr;
  }
  renderTexture->autorelease();
  return renderTexture;
}

bool RenderTexture::initWithSize(int newWidth, int newHeight) {
  ENGINE_ASSERT(newWidth > 0 && newHeight > 0, "a render texture needs a size");
  if (!Node::init()) return false;
  width = newWidth;
  height = newHeight;
  texture = Texture2D::createRenderTarget(width, height);
  // The texture must exist first: the sprite takes its rectangle and texture coordinates from the
  // texture's size.
  sprite = Sprite::createWithTexture(texture.get());
  // The target's rows come out of GL bottom row first.
  sprite->setFlippedY(true);
  // Sprite::init chose the middle anchor; with the bottom-left one the picture covers this node's
  // content box instead of being centred on its origin.
  sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  addChild(sprite);
  setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
  return true;
}

RenderTexture::~RenderTexture() {
  Renderer* renderer = (getSceneContext() ? getSceneContext()->getRenderer() : nullptr);
  // A target exists only if begin() once ran with a renderer. After the context's shutDown the
  // renderer is null and the device is left alone.
  if (target != 0 && renderer) renderer->getDevice().destroyRenderTarget(target);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  // Clearing has to follow begin(), which binds the target; before it, the clear would hit
  // whatever was bound earlier.
  if (Renderer* renderer = (getSceneContext() ? getSceneContext()->getRenderer() : nullptr))
    renderer->getDevice().clear(Color4F(r, g, b, a));
}

void RenderTexture::begin() {
  ENGINE_ASSERT(!drawing, "begin twice");
  Renderer* renderer = (getSceneContext() ? getSceneContext()->getRenderer() : nullptr);
  // Set before the renderer check, so that end() passes its assertion when there is no renderer.
  drawing = true;
  // Whatever showed this texture before shows something new now.
  texture->noteContentChanged();
  if (!renderer) return;
  // Quads batched so far belong to the previous target and must be drawn before another is bound.
  renderer->flush();
  RenderDevice& device = renderer->getDevice();
  // Made once and kept for later begin() calls; the destructor gives it back.
  if (target == 0) target = device.createRenderTarget(texture->getHandle(device), width, height);
  device.bindRenderTarget(target);
  device.setViewport(0, 0, width, height);
}

void RenderTexture::drawNode(Node* node) {
  // One unit is one pixel, with the origin at the bottom left: in a 200 × 100 picture the point
  // (200, 100) is the top-right corner.
  drawNode(node, Mat4::orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), 1, 1000));
}

void RenderTexture::drawNode(Node* node, const Mat4& viewProjection) {
  ENGINE_ASSERT(drawing, "drawNode outside begin/end");
  Renderer* renderer = (getSceneContext() ? getSceneContext()->getRenderer() : nullptr);
  if (!renderer || !node) return;
  // The call may come while a scene camera is open. Its matrix is copied before beginCamera
  // replaces it, and that camera is opened again at the end.
  bool wasInCamera = renderer->isDrawingCamera();
  Mat4 previous = renderer->getViewProjection();
  if (wasInCamera) renderer->endCamera();
  renderer->beginCamera(viewProjection);
  AffineTransform parentToWorld =
      node->getParent() ? node->getParent()->getNodeToWorldTransform() : AffineTransform();
  // Scene::render passes one camera's flag here; a mask with all 16 bits set selects nodes
  // whichever of those flags they carry.
  node->visit(*renderer, parentToWorld, 0xFFFF);
  renderer->endCamera();
  if (wasInCamera) renderer->beginCamera(previous);
}

void RenderTexture::end() {
  ENGINE_ASSERT(drawing, "end without begin");
  drawing = false;
  Renderer* renderer = (getSceneContext() ? getSceneContext()->getRenderer() : nullptr);
  if (!renderer) return;
  // Pending quads must reach the target before its pixels are read and before target 0 is bound.
  renderer->flush();
  RenderDevice& device = renderer->getDevice();
  // Read into a local first: a failed read or a wrong size leaves the earlier capture in place. A
  // 200 × 100 picture needs 80,000 bytes.
  std::vector<std::uint8_t> pixels;
  // Read back so saveToFile has the picture (the device hands it top row first).
  if (readsBack && device.readPixels(0, 0, width, height, pixels) &&
      pixels.size() == static_cast<std::size_t>(width) * height * 4) {
    capturedPixels = std::move(pixels);
  }
  device.bindRenderTarget(0);
}

bool RenderTexture::saveToFile(const std::string& fileName) {
  std::string lower = fileName;
  // The cast matters because tolower is undefined for negative values, which bytes of non-ASCII
  // names can be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool jpeg = lower.ends_with(".jpg") || lower.ends_with(".jpeg");
  return saveToFile(fileName, jpeg ? Format::JPEG : Format::PNG);
}

bool RenderTexture::saveToFile(const std::string& fileName, Format format) {
  FileUtils* files = getSceneContext() ? getSceneContext()->getFileUtils() : nullptr;
  if (!path::isAbsolute(fileName) && !files) {
    logError("SAVE", "%s: no writable folder without a scene context", fileName.c_str());
    return false;
  }
  std::string fullPath = path::isAbsolute(fileName) ? fileName : files->getWritablePath() + fileName;
  std::vector<std::uint8_t> pixels = capturedPixels.empty() ? texture->getPixels() : capturedPixels;
  if (pixels.size() != static_cast<std::size_t>(width) * height * 4) {
    // Without pixels of the right size an opaque black picture is written: all bytes zero, then
    // each fourth one, from index 3, set to full alpha.
    pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  }
  // The surface borrows the vector's memory, so pixels must outlive it. Rows are width * 4 bytes
  // long, without padding.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    logError("RENDER", "%s: cannot make a picture to save (%s)", fullPath.c_str(), SDL_GetError());
    return false;
  }
  int result = format == Format::JPEG ? IMG_SaveJPG(surface, fullPath.c_str(), 90)
                                      : IMG_SavePNG(surface, fullPath.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) {
    logError("RENDER", "%s: cannot save picture (%s)", fullPath.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
