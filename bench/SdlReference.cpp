/*
 * Opens an SDL renderer of one exact kind and replays the engine's draw batches through it. A
 * texture gets a handle when it is created, and each batch looks its texture up by that handle,
 * has its vertices projected to pixels on the CPU and goes to SDL as one geometry call. The device
 * borrows the renderer, so the window must be opened before it and closed after it. Presenting is
 * left to the caller, outside the device.
 */
#include "SdlReference.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

namespace bench {

SdlRendererWindow openSdlRenderer(int width, int height, bool software) {
  SdlRendererWindow opened;
  opened.software = software;
  // SDL reads these hints while it creates the renderer, so they have to be set before that call.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, software ? "software" : "opengles2");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (!software) {
    // Context attributes count only if set before the window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  }
  opened.window =
      SDL_CreateWindow("reference", 0, 0, width, height,
                       SDL_WINDOW_HIDDEN | (software ? 0u : static_cast<Uint32>(SDL_WINDOW_OPENGL)));
  if (!opened.window) return opened;
  opened.renderer =
      SDL_CreateRenderer(opened.window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  SDL_RendererInfo info{};
  // The driver hint is only a preference: SDL may fall back to another driver, so the name is
  // compared to keep a different renderer from being measured unnoticed.
  if (!opened.renderer || SDL_GetRendererInfo(opened.renderer, &info) != 0 ||
      std::strcmp(info.name, software ? "software" : "opengles2") != 0) {
    std::fprintf(stderr, "no %s SDL renderer: %s\n", software ? "software" : "opengles2", SDL_GetError());
    closeSdlRenderer(opened);
  }
  return opened;
}

void closeSdlRenderer(SdlRendererWindow& opened) {
  // The renderer draws into the window, so it goes first. Clearing the pointers afterwards makes a
  // second call do nothing.
  if (opened.renderer) SDL_DestroyRenderer(opened.renderer);
  if (opened.window) SDL_DestroyWindow(opened.window);
  opened.renderer = nullptr;
  opened.window = nullptr;
}

void presentAndFinish(const SdlRendererWindow& opened) {
  SDL_RenderPresent(opened.renderer);
  if (!opened.software) glFinish();
}

namespace {

SDL_BlendFactor factorOf(std::uint32_t glFactor) {
  switch (glFactor) {
    case engine::gl::ZERO: return SDL_BLENDFACTOR_ZERO;
    case engine::gl::ONE: return SDL_BLENDFACTOR_ONE;
    case engine::gl::SRC_COLOR: return SDL_BLENDFACTOR_SRC_COLOR;
    case engine::gl::ONE_MINUS_SRC_COLOR: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case engine::gl::SRC_ALPHA: return SDL_BLENDFACTOR_SRC_ALPHA;
    case engine::gl::ONE_MINUS_SRC_ALPHA: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case engine::gl::DST_ALPHA: return SDL_BLENDFACTOR_DST_ALPHA;
    case engine::gl::ONE_MINUS_DST_ALPHA: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case engine::gl::DST_COLOR: return SDL_BLENDFACTOR_DST_COLOR;
    // ONE_MINUS_DST_COLOR arrives here, and so does a factor not listed above.
    default: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
  }
}

}  // namespace

SdlReferenceDevice::SdlReferenceDevice(SDL_Renderer* renderer, int width, int height)
    : renderer(renderer), width(width), height(height) {}

// Must run before the renderer is destroyed, because SDL_DestroyRenderer frees the renderer's
// textures itself and these pointers would then dangle.
SdlReferenceDevice::~SdlReferenceDevice() {
  for (SDL_Texture* texture : textures) {
    if (texture) SDL_DestroyTexture(texture);
  }
}

engine::TextureHandle SdlReferenceDevice::createTexture(int textureWidth, int textureHeight,
                                                        const std::uint8_t* rgbaPixels,
                                                        engine::TextureFilter filter) {
  // ABGR8888 is R, G, B, A in memory on a little-endian machine: the engine's byte order.
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                           textureWidth, textureHeight);
  if (!texture) return 0;
  // Rows are tightly packed at four bytes a pixel: a texture 16 wide has a pitch of 64.
  if (rgbaPixels) SDL_UpdateTexture(texture, nullptr, rgbaPixels, textureWidth * 4);
  SDL_SetTextureScaleMode(
      texture, filter == engine::TextureFilter::NEAREST ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  textures.push_back(texture);
  // The size after the push is the handle, so the first texture gets 1 and 0 stays free to mean
  // failure.
  return static_cast<engine::TextureHandle>(textures.size());
}

void SdlReferenceDevice::updateTexture(engine::TextureHandle texture, int x, int y, int w, int h,
                                       const std::uint8_t* rgbaPixels) {
  if (texture == 0 || texture > textures.size() || !textures[texture - 1]) return;
  const SDL_Rect area{x, y, w, h};
  SDL_UpdateTexture(textures[texture - 1], &area, rgbaPixels, w * 4);
}

void SdlReferenceDevice::destroyTexture(engine::TextureHandle texture) {
  if (texture == 0 || texture > textures.size() || !textures[texture - 1]) return;
  SDL_DestroyTexture(textures[texture - 1]);
  // The slot is emptied, not erased, so later handles keep their meaning: with three textures and
  // the second destroyed, the next one created gets handle 4.
  textures[texture - 1] = nullptr;
}

engine::ProgramHandle SdlReferenceDevice::createProgram(const std::string&, const std::string&,
                                                        engine::ProgramKind, std::string&) {
  // One non-zero handle serves for every program, and the error text is left untouched.
  return 1;
}

void SdlReferenceDevice::clear(const engine::Color4F& color) {
  // Rounds to the nearest byte, 0.5 becoming 128. Channels must lie in 0..1, as nothing clamps
  // them.
  auto byte = [](float channel) { return static_cast<Uint8>(channel * 255.0f + 0.5f); };
  SDL_SetRenderDrawColor(renderer, byte(color.r), byte(color.g), byte(color.b), byte(color.a));
  SDL_RenderClear(renderer);
}

SDL_BlendMode SdlReferenceDevice::blendModeOf(const engine::BlendFunc& blend) {
  // Colour and alpha share the same two factors: ONE with ONE_MINUS_SRC_ALPHA gives source +
  // destination × (1 − source alpha) for both.
  return SDL_ComposeCustomBlendMode(factorOf(blend.src), factorOf(blend.dst), SDL_BLENDOPERATION_ADD,
                                    factorOf(blend.src), factorOf(blend.dst), SDL_BLENDOPERATION_ADD);
}

void SdlReferenceDevice::drawTriangles(const engine::DrawBatch& batch) {
  SDL_Texture* texture =
      batch.texture > 0 && batch.texture <= textures.size() ? textures[batch.texture - 1] : nullptr;
  if (!texture) return;
  // SDL keeps the blend mode on the texture, so it is set for each batch: two batches may share a
  // texture and blend differently.
  SDL_SetTextureBlendMode(texture, blendModeOf(batch.blend));
  // World → clip space by the camera's projection, then to window pixels with y down.
  const float* m = batch.projection.m;
  vertices.resize(batch.vertexCount);
  for (std::size_t i = 0; i < batch.vertexCount; ++i) {
    const engine::Vertex& v = batch.vertices[i];
    // The matrix is stored by columns, with the translation in m[12] and m[13]. Depth and the
    // perspective divide are left out, which suits a flat orthographic view. In a 1280 × 720
    // window, clip (0, 1) lands on pixel (640, 0), the middle of the top edge.
    const float clipX = m[0] * v.position.x + m[4] * v.position.y + m[12];
    const float clipY = m[1] * v.position.x + m[5] * v.position.y + m[13];
    vertices[i].position = SDL_FPoint{(clipX + 1) * 0.5f * static_cast<float>(width),
                                      (1 - clipY) * 0.5f * static_cast<float>(height)};
    vertices[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
    vertices[i].tex_coord = SDL_FPoint{v.u, v.v};
  }
  indices.assign(batch.indices, batch.indices + batch.indexCount);
  // SDL copies the vertices into its own queue, so both vectors can be refilled by the next batch
  // even while drawing is deferred.
  SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  // Batches skipped for want of a texture are not counted.
  ++drawCalls;
}

}  // namespace bench
