/*
 * Turns the engine's draw batches into SDL_RenderGeometry calls and opens the window they are
 * drawn in. The Fairness read from the arguments steers both: openSdlRenderer picks the back end
 * by it, and drawTriangles decides by it on blending, sampling and flushing. Each draw first
 * projects its vertices into a buffer kept by the device, which the texel test and the pixel count
 * then read. The device borrows the renderer but owns its textures, so it must be destroyed before
 * closeSdlRenderer is called.
 */
#include "SdlReference.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace bench {

Fairness Fairness::fromArguments(int argc, char** argv) {
  Fairness fairness;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--unfair") != 0) continue;
    // Commas at both ends let a point match only as a whole word: "opaque,flush" becomes
    // ",opaque,flush,", which contains ",flush,". Names that match no point are ignored, and a
    // later --unfair replaces an earlier one, since all four points are set anew.
    const std::string list = std::string(",") + argv[i + 1] + ",";
    auto named = [&](const char* point) { return list.find(std::string(",") + point + ",") != std::string::npos; };
    fairness.opaqueUnblended = !named("opaque");
    fairness.nearestOneToOne = !named("nearest");
    fairness.midFrameFlush = !named("flush");
    fairness.defaultDriver = !named("driver");
  }
  return fairness;
}

std::string Fairness::describe() const {
  std::string left;
  auto add = [&](bool kept, const char* point) {
    if (!kept) left += (left.empty() ? "" : ",") + std::string(point);
  };
  add(opaqueUnblended, "opaque");
  add(nearestOneToOne, "nearest");
  add(midFrameFlush, "flush");
  add(defaultDriver, "driver");
  return left.empty() ? "fair" : "unfair=" + left;
}

bool FlushCounter::add(std::size_t newTriangles, double newPixels) {
  triangles += newTriangles;
  pixels += newPixels;
  // Either limit is enough. On a 1280 by 720 window half a screen is 460,800 pixels: a first draw
  // of 300,000 returns false, a second one reaches 600,000 and returns true. Both counts then
  // restart at zero, and the excess is not carried over.
  if (triangles < 8192 && pixels < 0.5 * screenPixels) return false;
  triangles = 0;
  pixels = 0;
  return true;
}

void flushMidFrame(SDL_Renderer* renderer) {
  // SDL's queue to GL, then GL's to the rasteriser, as the engine's device does.
  SDL_RenderFlush(renderer);
  glFlush();
}

SdlRendererWindow openSdlRenderer(int width, int height, bool software, const Fairness& fairness) {
  SdlRendererWindow opened;
  opened.software = software;
  // The software renderer takes precedence: the driver point has no effect on it.
  const bool forceGLES2 = !software && !fairness.defaultDriver;
  if (software) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  } else if (forceGLES2) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  } else {
    // Hints last for the whole process, so one set by an earlier call has to be dropped here.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  }
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // SDL reads these attributes when it makes the window and its context, so they must be set
  // before SDL_CreateWindow.
  if (forceGLES2) {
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
  const bool opened_ = opened.renderer && SDL_GetRendererInfo(opened.renderer, &info) == 0;
  // SDL takes the driver hint as a preference and may fall back to another back end, so the name
  // it reports is compared too. The name is read only if opened_ holds, as it is null otherwise.
  const bool expected = opened_ && (software   ? std::strcmp(info.name, "software") == 0
                                    : forceGLES2 ? std::strcmp(info.name, "opengles2") == 0
                                                 : std::strcmp(info.name, "software") != 0);
  if (!expected) {
    std::fprintf(stderr, "no %s SDL renderer: %s\n", software ? "software" : forceGLES2 ? "opengles2" : "GL",
                 SDL_GetError());
    closeSdlRenderer(opened);
  } else {
    opened.driver = info.name;
  }
  return opened;
}

void closeSdlRenderer(SdlRendererWindow& opened) {
  // The renderer draws into the window and goes first. The pointers are then cleared, which makes
  // a second call do nothing and tells callers that nothing is open.
  if (opened.renderer) SDL_DestroyRenderer(opened.renderer);
  if (opened.window) SDL_DestroyWindow(opened.window);
  opened.renderer = nullptr;
  opened.window = nullptr;
}

void presentAndFinish(const SdlRendererWindow& opened) {
  SDL_RenderPresent(opened.renderer);
  // The software renderer has no GL context for glFinish to wait on.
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
    // Everything not listed above ends up here along with ONE_MINUS_DST_COLOR, so a new factor
    // needs a case of its own.
    default: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
  }
}

}  // namespace

SdlReferenceDevice::SdlReferenceDevice(SDL_Renderer* renderer, int width, int height, const Fairness& fairness)
    : renderer(renderer), width(width), height(height), fairness(fairness), flushes(width, height) {}

// Destroying an SDL renderer frees its textures as well, so the renderer must still exist when
// this runs. Slots emptied by destroyTexture are skipped.
SdlReferenceDevice::~SdlReferenceDevice() {
  for (const Texture& texture : textures) {
    if (texture.texture) SDL_DestroyTexture(texture.texture);
  }
}

engine::TextureHandle SdlReferenceDevice::createTexture(int textureWidth, int textureHeight,
                                                        const std::uint8_t* rgbaPixels,
                                                        engine::TextureFilter filter) {
  // ABGR8888 is R, G, B, A in memory on a little-endian machine: the engine's byte order.
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                           textureWidth, textureHeight);
  if (!texture) return 0;
  if (rgbaPixels) SDL_UpdateTexture(texture, nullptr, rgbaPixels, textureWidth * 4);
  SDL_SetTextureScaleMode(
      texture, filter == engine::TextureFilter::NEAREST ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  Texture made;
  made.texture = texture;
  made.width = textureWidth;
  made.height = textureHeight;
  made.linear = filter == engine::TextureFilter::LINEAR;
  // Without pixels the contents are undefined, so the texture does not count as opaque. Otherwise
  // the loop reads each fourth byte, the alpha, and stops at the first one that is not 255.
  made.opaque = rgbaPixels != nullptr;
  const std::size_t count = static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight);
  for (std::size_t i = 0; made.opaque && i < count; ++i) made.opaque = rgbaPixels[i * 4 + 3] == 255;
  textures.push_back(made);
  return static_cast<engine::TextureHandle>(textures.size());
}

void SdlReferenceDevice::updateTexture(engine::TextureHandle texture, int x, int y, int w, int h,
                                       const std::uint8_t* rgbaPixels) {
  if (texture == 0 || texture > textures.size() || !textures[texture - 1].texture) return;
  const SDL_Rect area{x, y, w, h};
  SDL_UpdateTexture(textures[texture - 1].texture, &area, rgbaPixels, w * 4);
  // The new pixels are not scanned, so the texture counts as translucent from now on, even if they
  // are all opaque. That costs some blending but cannot change the picture.
  textures[texture - 1].opaque = false;
}

void SdlReferenceDevice::destroyTexture(engine::TextureHandle texture) {
  if (texture == 0 || texture > textures.size() || !textures[texture - 1].texture) return;
  SDL_DestroyTexture(textures[texture - 1].texture);
  // The slot is emptied, not erased: a handle is an index plus one, and erasing would make all
  // later handles point to the wrong texture. Slots are not reused either.
  textures[texture - 1] = Texture();
}

engine::ProgramHandle SdlReferenceDevice::createProgram(const std::string&, const std::string&,
                                                        engine::ProgramKind, std::string&) {
  return 1;
}

void SdlReferenceDevice::clear(const engine::Color4F& color) {
  // Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Channels must lie in 0..1,
  // as nothing clamps them.
  auto byte = [](float channel) { return static_cast<Uint8>(channel * 255.0f + 0.5f); };
  SDL_SetRenderDrawColor(renderer, byte(color.r), byte(color.g), byte(color.b), byte(color.a));
  SDL_RenderClear(renderer);
}

SDL_BlendMode SdlReferenceDevice::blendModeOf(const engine::BlendFunc& blend) {
  return SDL_ComposeCustomBlendMode(factorOf(blend.src), factorOf(blend.dst), SDL_BLENDOPERATION_ADD,
                                    factorOf(blend.src), factorOf(blend.dst), SDL_BLENDOPERATION_ADD);
}

// Reads the projected `vertices`, not the batch's own, so drawTriangles must have filled them for
// this batch. One quad that fails makes the whole batch fail, since the scale mode applies to the
// whole draw.
bool SdlReferenceDevice::mapsTexelsOneToOne(const engine::DrawBatch& batch, const Texture& texture) const {
  if (batch.vertexCount == 0 || batch.vertexCount % 4 != 0) return false;
  constexpr float SLACK = 1e-3f;
  for (std::size_t quad = 0; quad < batch.vertexCount; quad += 4) {
    // Corners as the renderer makes them: top left, bottom left, top right, bottom right.
    const SDL_Vertex* c = &vertices[quad];
    // The left edge must be upright and the top edge level, which rules out rotated and skewed
    // quads.
    if (std::fabs(c[0].position.x - c[1].position.x) > SLACK || std::fabs(c[0].position.y - c[2].position.y) > SLACK)
      return false;
    const float dx = c[3].position.x - c[0].position.x, dy = c[3].position.y - c[0].position.y;
    // The texture coordinates are scaled to texels: u from 0 to 0.25 on a texture 128 wide is 32
    // texels, which fits a quad 32 pixels wide but not one of 33. Absolute values let mirrored
    // quads pass.
    const float du = (c[3].tex_coord.x - c[0].tex_coord.x) * static_cast<float>(texture.width);
    const float dv = (c[3].tex_coord.y - c[0].tex_coord.y) * static_cast<float>(texture.height);
    if (std::fabs(std::fabs(dx) - std::fabs(du)) > SLACK || std::fabs(std::fabs(dy) - std::fabs(dv)) > SLACK)
      return false;
  }
  return true;
}

void SdlReferenceDevice::drawTriangles(const engine::DrawBatch& batch) {
  // A batch whose handle is 0, out of range or destroyed is dropped and not counted as a draw
  // call.
  Texture* made = batch.texture > 0 && batch.texture <= textures.size() && textures[batch.texture - 1].texture
                      ? &textures[batch.texture - 1]
                      : nullptr;
  if (!made) return;
  SDL_Texture* texture = made->texture;
  // World → clip space by the camera's projection, then to window pixels with y down.
  const float* m = batch.projection.m;
  vertices.resize(batch.vertexCount);
  bool white = true;
  for (std::size_t i = 0; i < batch.vertexCount; ++i) {
    const engine::Vertex& v = batch.vertices[i];
    // Only the x and y terms and the translation are used, with no division by w, so the
    // projection must be orthographic. On a window 1280 wide, clip x 0 lands on pixel 640; clip y
    // 1 lands on row 0.
    const float clipX = m[0] * v.position.x + m[4] * v.position.y + m[12];
    const float clipY = m[1] * v.position.x + m[5] * v.position.y + m[13];
    vertices[i].position = SDL_FPoint{(clipX + 1) * 0.5f * static_cast<float>(width),
                                      (1 - clipY) * 0.5f * static_cast<float>(height)};
    vertices[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
    vertices[i].tex_coord = SDL_FPoint{v.u, v.v};
    // The AND of the four channels is 255 only if each of them is 255.
    white = white && (v.color.r & v.color.g & v.color.b & v.color.a) == 255;
  }
  // With source alpha 1 these blends give source times 1 plus destination times 0, which is the
  // source itself. White vertices over an opaque texture therefore look the same unblended.
  const bool over = batch.blend.dst == engine::gl::ONE_MINUS_SRC_ALPHA &&
                    (batch.blend.src == engine::gl::ONE || batch.blend.src == engine::gl::SRC_ALPHA);
  const bool unblended = batch.blend == engine::BlendFunc::DISABLE ||
                         (fairness.opaqueUnblended && white && over && made->opaque);
  // Blend and scale modes belong to the SDL texture and outlast the draw, so they are set again
  // for each batch; otherwise a batch would inherit the previous one's choice.
  SDL_SetTextureBlendMode(texture, unblended ? SDL_BLENDMODE_NONE : blendModeOf(batch.blend));
  if (made->linear) {
    const bool nearest = fairness.nearestOneToOne && mapsTexelsOneToOne(batch, *made);
    SDL_SetTextureScaleMode(texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  indices.assign(batch.indices, batch.indices + batch.indexCount);
  SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  ++drawCalls;
  if (fairness.midFrameFlush) {
    double pixels = 0;
    // Each quad counts with its bounding box cut to the window: one from x -10 to 30 and 20 high
    // adds 30 * 20 = 600. Overlapping quads count in full, and a turned quad counts for more than
    // it covers.
    for (std::size_t quad = 0; quad + 3 < batch.vertexCount; quad += 4) {
      float left = vertices[quad].position.x, right = left, top = vertices[quad].position.y, bottom = top;
      for (std::size_t corner = 1; corner < 4; ++corner) {
        left = std::min(left, vertices[quad + corner].position.x);
        right = std::max(right, vertices[quad + corner].position.x);
        top = std::min(top, vertices[quad + corner].position.y);
        bottom = std::max(bottom, vertices[quad + corner].position.y);
      }
      left = std::max(left, 0.0f), top = std::max(top, 0.0f);
      right = std::min(right, static_cast<float>(width)), bottom = std::min(bottom, static_cast<float>(height));
      if (right > left && bottom > top) pixels += static_cast<double>(right - left) * (bottom - top);
    }
    // Asked after the draw was queued, so a flush takes this batch along.
    if (flushes.add(batch.indexCount / 3, pixels)) flushMidFrame(renderer);
  }
}

}  // namespace bench
