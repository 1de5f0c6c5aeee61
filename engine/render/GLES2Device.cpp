#include "engine/render/GLES2Device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLCheck.h"

namespace engine {

namespace {

// Attribute locations are fixed before linking, so one vertex layout serves every program.
constexpr GLuint ATTRIBUTE_POSITION = 0;
constexpr GLuint ATTRIBUTE_COLOR = 1;
constexpr GLuint ATTRIBUTE_TEXCOORD = 2;

GLuint compileShader(GLenum kind, const std::string& source, std::string& errorLog) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;

  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  log.resize(std::strlen(log.c_str()));
  errorLog = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
  glDeleteShader(shader);
  return 0;
}

GLint toGLFilter(TextureFilter filter) { return filter == TextureFilter::NEAREST ? GL_NEAREST : GL_LINEAR; }

// The sprite program for vertices of opaque white: the texel as it is. Interpolating and
// multiplying the colour is a good share of what a software rasteriser spends on a pixel.
// High precision keeps Mesa from sampling into half floats, which it cannot do on its fast
// path (see the sprite program).
const char* const PLAIN_TEXTURE_FRAGMENT = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec2 v_texCoord;
uniform highp sampler2D u_texture;
void main() {
  gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

bool allOpaque(int width, int height, const std::uint8_t* rgbaPixels) {
  if (!rgbaPixels) return false;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t i = 0; i < count; ++i) {
    if (rgbaPixels[i * 4 + 3] != 255) return false;
  }
  return true;
}

bool allWhite(const DrawBatch& batch) {
  for (std::size_t i = 0; i < batch.vertexCount; ++i) {
    const Color4B& c = batch.vertices[i].color;
    if ((c.r & c.g & c.b & c.a) != 255) return false;
  }
  return true;
}

// Blend functions that give the source itself where the source is opaque.
bool isOver(const BlendFunc& blend) {
  return blend.dst == gl::ONE_MINUS_SRC_ALPHA && (blend.src == gl::ONE || blend.src == gl::SRC_ALPHA);
}

}  // namespace

void reportGLErrors(const char* expression, const char* file, int line) {
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    logError("RENDER", "%s at %s:%d: GL error 0x%04x", expression, file, line, error);
  }
}

GLES2Device::GLES2Device(Config configuration) : config(std::move(configuration)) { setUpContext(); }

GLES2Device::~GLES2Device() { deleteEverything(); }

void GLES2Device::setUpContext() {
  GL_CHECK(glGenBuffers(1, &vertexBuffer));
  GL_CHECK(glGenBuffers(1, &indexBuffer));
  // The buffers stay bound for the device's life; every draw streams into them.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glEnableVertexAttribArray(ATTRIBUTE_POSITION);
  glEnableVertexAttribArray(ATTRIBUTE_COLOR);
  glEnableVertexAttribArray(ATTRIBUTE_TEXCOORD);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glVertexAttribPointer(ATTRIBUTE_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glVertexAttribPointer(ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glVertexAttribPointer(ATTRIBUTE_TEXCOORD, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));

  // Nodes are drawn in order (painter's algorithm), so neither depth test nor culling applies;
  // mirrored sprites have the opposite winding.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  blendEnabled = true;
  glDisable(GL_SCISSOR_TEST);
  scissorEnabled = false;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glActiveTexture(GL_TEXTURE0);
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  uploadsBGRA = extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888") != nullptr;
  reportGLErrors("setting up the GL context", __FILE__, __LINE__);

  currentProgram = 0;
  currentTexture = 0;
  blendKnown = false;
  currentTarget = 0;
  drawingUpsideDown = false;
  targetHeight = 0;
}

void GLES2Device::deleteEverything() {
  for (const Program& program : programs) {
    if (program.glName) glDeleteProgram(program.glName);
  }
  for (const RenderTarget& target : renderTargets) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
  }
  for (const auto& [texture, info] : liveTextures) glDeleteTextures(1, &texture);
  if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
  if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
  programs.clear();
  renderTargets.clear();
  liveTextures.clear();
  vertexBuffer = 0;
  indexBuffer = 0;
}

void GLES2Device::contextRecreated() {
  // The names belonged to the lost context: forget them without deleting.
  programs.clear();
  renderTargets.clear();
  liveTextures.clear();
  vertexBuffer = 0;
  indexBuffer = 0;
  invalidateHandles();
  setUpContext();
}

std::string GLES2Device::describe() const {
  auto text = [](GLenum name) {
    const GLubyte* value = glGetString(name);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
  };
  return text(GL_VERSION) + " / " + text(GL_RENDERER);
}

// ---- textures ----

TextureHandle GLES2Device::createTexture(int width, int height, const std::uint8_t* rgbaPixels,
                                         TextureFilter filter) {
  if (width <= 0 || height <= 0) {
    logError("RENDER", "texture of %d x %d pixels refused", width, height);
    return 0;
  }
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (width > maxSize || height > maxSize) {
    logError("RENDER", "texture of %d x %d pixels is larger than the GPU's %d", width, height, maxSize);
    return 0;
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  if (texture == 0) return 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  currentTexture = texture;
  // Sizes need not be powers of two: GLES2 allows that with clamping and without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, toGLFilter(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, toGLFilter(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Row 0 of the upload is the picture's top row, sampled at v = 0.
  const GLenum format = uploadFormat();
  std::unique_ptr<std::uint8_t[]> reordered;
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
               inUploadOrder(rgbaPixels, width, height, reordered));
  if (GLenum error = glGetError(); error != GL_NO_ERROR) {
    logError("RENDER", "texture upload of %d x %d pixels failed: GL error 0x%04x", width, height, error);
    glDeleteTextures(1, &texture);
    currentTexture = 0;
    return 0;
  }
  TextureInfo& info = liveTextures[texture];
  info.width = width;
  info.height = height;
  info.opaque = allOpaque(width, height, rgbaPixels);
  info.filter = toGLFilter(filter);
  info.sampling = info.filter;
  return texture;
}

void GLES2Device::updateTexture(TextureHandle texture, int x, int y, int width, int height,
                                const std::uint8_t* rgbaPixels) {
  ENGINE_ASSERT(liveTextures.count(texture) == 1, "updateTexture with a texture of another device");
  // New pixels may bring transparency; checking the whole texture again is not worth it.
  liveTextures[texture].opaque = false;
  bindTexture(texture);
  std::unique_ptr<std::uint8_t[]> reordered;
  GL_CHECK(glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, uploadFormat(), GL_UNSIGNED_BYTE,
                           inUploadOrder(rgbaPixels, width, height, reordered)));
}

unsigned GLES2Device::uploadFormat() const { return uploadsBGRA ? GL_BGRA_EXT : GL_RGBA; }

const std::uint8_t* GLES2Device::inUploadOrder(const std::uint8_t* rgbaPixels, int width, int height,
                                               std::unique_ptr<std::uint8_t[]>& reordered) const {
  if (!uploadsBGRA || !rgbaPixels) return rgbaPixels;
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // Every byte is written below: no zero-filling first (a big sheet is 16 MB).
  reordered.reset(new std::uint8_t[bytes]);
  for (std::size_t i = 0; i < bytes; i += 4) {
    reordered[i] = rgbaPixels[i + 2];
    reordered[i + 1] = rgbaPixels[i + 1];
    reordered[i + 2] = rgbaPixels[i];
    reordered[i + 3] = rgbaPixels[i + 3];
  }
  return reordered.get();
}

Vec2 GLES2Device::toViewport(const Vec3& position, const float* m) const {
  const float clipX = m[0] * position.x + m[4] * position.y + m[12];
  const float clipY = m[1] * position.x + m[5] * position.y + m[13];
  return Vec2(static_cast<float>(viewport[0]) + (clipX + 1) * 0.5f * static_cast<float>(viewport[2]),
              static_cast<float>(viewport[1]) + (clipY + 1) * 0.5f * static_cast<float>(viewport[3]));
}

void GLES2Device::destroyTexture(TextureHandle texture) {
  if (liveTextures.erase(texture) == 0) return;
  glDeleteTextures(1, &texture);
  if (currentTexture == texture) currentTexture = 0;
}

// ---- programs ----

ProgramHandle GLES2Device::createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                         ProgramKind kind, std::string& errorLog) {
  ProgramHandle handle = buildProgram(vertexSource, fragmentSource, errorLog);
  if (handle != 0 && kind == ProgramKind::SPRITE) {
    std::string ignored;
    ProgramHandle plain = buildProgram(vertexSource, PLAIN_TEXTURE_FRAGMENT, ignored);
    programs[handle - 1].plainVariant = plain;
  }
  return handle;
}

ProgramHandle GLES2Device::buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                        std::string& errorLog) {
  GLuint vertexShader = compileShader(GL_VERTEX_SHADER, vertexSource, errorLog);
  if (!vertexShader) return 0;
  GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, fragmentSource, errorLog);
  if (!fragmentShader) {
    glDeleteShader(vertexShader);
    return 0;
  }
  GLuint name = glCreateProgram();
  glAttachShader(name, vertexShader);
  glAttachShader(name, fragmentShader);
  glBindAttribLocation(name, ATTRIBUTE_POSITION, "a_position");
  glBindAttribLocation(name, ATTRIBUTE_COLOR, "a_color");
  glBindAttribLocation(name, ATTRIBUTE_TEXCOORD, "a_texCoord");
  glLinkProgram(name);
  // The shaders are not needed once linked (they go with the program).
  glDeleteShader(vertexShader);
  glDeleteShader(fragmentShader);

  GLint linked = GL_FALSE;
  glGetProgramiv(name, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(name, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(name, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    errorLog = "link: " + log;
    glDeleteProgram(name);
    return 0;
  }

  Program program;
  program.glName = name;
  program.mvpLocation = glGetUniformLocation(name, "u_MVPMatrix");
  program.textureLocation = glGetUniformLocation(name, "u_texture");
  if (program.textureLocation >= 0) {
    glUseProgram(name);
    glUniform1i(program.textureLocation, 0);
    glUseProgram(0);
    currentProgram = 0;
  }

  auto freeSlot =
      std::find_if(programs.begin(), programs.end(), [](const Program& p) { return p.glName == 0; });
  if (freeSlot == programs.end()) {
    programs.push_back(std::move(program));
    return static_cast<ProgramHandle>(programs.size());
  }
  *freeSlot = std::move(program);
  return static_cast<ProgramHandle>(freeSlot - programs.begin() + 1);
}

void GLES2Device::destroyProgram(ProgramHandle handle) {
  Program* program = programFor(handle);
  if (!program) return;
  ProgramHandle plain = program->plainVariant;
  glDeleteProgram(program->glName);
  *program = Program();
  if (currentProgram == handle) currentProgram = 0;
  if (plain != 0) destroyProgram(plain);
}

GLES2Device::Program* GLES2Device::programFor(ProgramHandle handle) {
  if (handle == 0 || handle > programs.size()) return nullptr;
  Program& program = programs[handle - 1];
  return program.glName ? &program : nullptr;
}

void GLES2Device::useProgram(ProgramHandle handle, Program& program) {
  if (currentProgram == handle) return;
  glUseProgram(program.glName);
  currentProgram = handle;
  ++frame.programChanges;
}

int GLES2Device::uniformLocation(Program& program, const std::string& name) {
  for (const auto& [knownName, location] : program.uniformLocations) {
    if (knownName == name) return location;
  }
  int location = glGetUniformLocation(program.glName, name.c_str());
  program.uniformLocations.emplace_back(name, location);
  return location;
}

void GLES2Device::sendUniforms(Program& program, const DrawBatch& batch) {
  if (program.mvpLocation >= 0 && (!program.projectionSent || !(program.projection == batch.projection) ||
                                   program.projectionFlipped != drawingUpsideDown)) {
    // Everything is drawn in the z = 0 plane in painter's order, without a depth test; a
    // camera's near and far planes would only clip it (an orthographic camera at z 0 has
    // the plane outside [near, far]). So depth is flattened to the middle of clip space.
    Mat4 flat = batch.projection;
    flat.m[2] = flat.m[6] = flat.m[10] = flat.m[14] = 0;
    // A window-like target is drawn upside down; negating is exact, so the rows come out as
    // the window's would.
    if (drawingUpsideDown) flat.m[1] = -flat.m[1], flat.m[5] = -flat.m[5], flat.m[9] = -flat.m[9], flat.m[13] = -flat.m[13];
    glUniformMatrix4fv(program.mvpLocation, 1, GL_FALSE, flat.m);
    program.projection = batch.projection;
    program.projectionFlipped = drawingUpsideDown;
    program.projectionSent = true;
  }
  for (std::size_t i = 0; i < batch.uniformCount; ++i) {
    const UniformValue& value = batch.uniforms[i];
    int location = uniformLocation(program, value.name);
    if (location < 0) continue;
    switch (value.type) {
      case UniformValue::Type::FLOAT: glUniform1f(location, value.vector.x); break;
      case UniformValue::Type::VEC2: glUniform2f(location, value.vector.x, value.vector.y); break;
      case UniformValue::Type::VEC4:
        glUniform4f(location, value.vector.x, value.vector.y, value.vector.z, value.vector.w);
        break;
      case UniformValue::Type::INT: glUniform1i(location, value.integer); break;
      case UniformValue::Type::MAT4: glUniformMatrix4fv(location, 1, GL_FALSE, value.matrix.m); break;
      case UniformValue::Type::TEXTURE:
        // Unit 0 belongs to the sprite's own texture; extra ones go on their own units.
        if (value.integer > 0) {
          glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(value.integer));
          glBindTexture(GL_TEXTURE_2D, value.texture);
          glActiveTexture(GL_TEXTURE0);
          glUniform1i(location, value.integer);
        }
        break;
    }
  }
}

// ---- render targets ----

RenderTargetHandle GLES2Device::createRenderTarget(TextureHandle texture, int width, int height) {
  if (liveTextures.count(texture) == 0) return 0;
  liveTextures[texture].opaque = false;  // what is drawn into it is not known here
  RenderTarget target;
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  // No depth or stencil buffer: nothing is depth tested, and like the window's lone colour
  // buffer this keeps Mesa's software rasteriser on its faster path.
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);

  // Back to what was bound before.
  GLuint previous = 0;
  if (currentTarget != 0 && currentTarget <= renderTargets.size())
    previous = renderTargets[currentTarget - 1].framebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, previous);

  if (status != GL_FRAMEBUFFER_COMPLETE) {
    logError("RENDER", "render target of %d x %d pixels is incomplete (0x%04x)", width, height, status);
    glDeleteFramebuffers(1, &target.framebuffer);
    return 0;
  }
  auto freeSlot = std::find_if(renderTargets.begin(), renderTargets.end(),
                               [](const RenderTarget& t) { return t.framebuffer == 0; });
  if (freeSlot == renderTargets.end()) {
    renderTargets.push_back(target);
    return static_cast<RenderTargetHandle>(renderTargets.size());
  }
  *freeSlot = target;
  return static_cast<RenderTargetHandle>(freeSlot - renderTargets.begin() + 1);
}

RenderTargetHandle GLES2Device::createWindowLikeTarget(int width, int height, TextureHandle& texture) {
  // The texture is stored as every other (BGRA where the driver takes it, as the window is).
  const RenderTargetHandle handle = RenderDevice::createWindowLikeTarget(width, height, texture);
  if (handle != 0) {
    renderTargets[handle - 1].windowLike = true;
    renderTargets[handle - 1].height = height;
  }
  return handle;
}

void GLES2Device::destroyRenderTarget(RenderTargetHandle handle) {
  if (handle == 0 || handle > renderTargets.size()) return;
  RenderTarget& target = renderTargets[handle - 1];
  if (!target.framebuffer) return;
  if (currentTarget == handle) bindRenderTarget(0);
  glDeleteFramebuffers(1, &target.framebuffer);
  target = RenderTarget();
}

void GLES2Device::bindRenderTarget(RenderTargetHandle handle) {
  GLuint framebuffer = 0;
  if (handle != 0) {
    ENGINE_ASSERT(handle <= renderTargets.size() && renderTargets[handle - 1].framebuffer != 0,
                  "bindRenderTarget with a destroyed target");
    framebuffer = renderTargets[handle - 1].framebuffer;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  currentTarget = handle;
  drawingUpsideDown = handle != 0 && renderTargets[handle - 1].windowLike;
  targetHeight = drawingUpsideDown ? renderTargets[handle - 1].height : 0;
}

// ---- frames ----

void GLES2Device::beginFrame() {
  frame = FrameStats();
  trianglesSinceFlush = 0;
  pixelsSinceFlush = 0;
}

void GLES2Device::endFrame() {
  lastFrame = frame;
  if (config.present) config.present();
  if (config.finishEveryFrame) glFinish();
}

void GLES2Device::setViewport(int x, int y, int width, int height) {
  viewport[0] = x;
  viewport[1] = y;
  viewport[2] = width;
  viewport[3] = height;
  GL_CHECK(glViewport(x, y, width, height));
}

void GLES2Device::clear(const Color4F& color) {
  glClearColor(color.r, color.g, color.b, color.a);
  GL_CHECK(glClear(GL_COLOR_BUFFER_BIT));
}

GLES2Device::PixelFit GLES2Device::fitToPixels(const DrawBatch& batch, const TextureInfo& texture) {
  // Quads as the renderer makes them: four corners each, drawn as (0, 1, 2) and (2, 1, 3).
  if (batch.vertexCount == 0 || batch.vertexCount % 4 != 0 || batch.indexCount != batch.vertexCount / 4 * 6 ||
      texture.filter != GL_LINEAR) {
    return PixelFit::NONE;
  }
  const float* m = batch.projection.m;
  // An orthographic view that does not turn the world.
  if (m[3] != 0 || m[7] != 0 || m[15] != 1 || m[1] != 0 || m[4] != 0 || m[0] == 0 || m[5] == 0) {
    return PixelFit::NONE;
  }
  constexpr std::uint16_t CORNERS[6] = {0, 1, 2, 2, 1, 3};
  const std::size_t quads = batch.vertexCount / 4;
  bool shifted = false;
  quadShifts.resize(quads);
  for (std::size_t quad = 0; quad < quads; ++quad) {
    const auto first = static_cast<std::uint16_t>(quad * 4);
    for (std::size_t k = 0; k < 6; ++k) {
      if (batch.indices[quad * 6 + k] != first + CORNERS[k]) return PixelFit::NONE;
    }
    if (!quadPixelShift(batch.vertices + first, m, texture, quadShifts[quad])) return PixelFit::NONE;
    shifted = shifted || quadShifts[quad] != Vec2::ZERO;
  }
  if (!shifted) return PixelFit::EXACT;
  // Each quad moves by less than half a pixel onto the pixel grid; quads placed a whole
  // number of pixels apart move alike, so what is laid out on the grid stays together.
  snappedVertices.assign(batch.vertices, batch.vertices + batch.vertexCount);
  const float pixelsPerUnitX = m[0] * 0.5f * static_cast<float>(viewport[2]);
  const float pixelsPerUnitY = m[5] * 0.5f * static_cast<float>(viewport[3]);
  for (std::size_t quad = 0; quad < quads; ++quad) {
    const Vec2 shift(quadShifts[quad].x / pixelsPerUnitX, quadShifts[quad].y / pixelsPerUnitY);
    for (std::size_t corner = 0; corner < 4; ++corner) {
      Vertex& vertex = snappedVertices[quad * 4 + corner];
      vertex.position.x += shift.x;
      vertex.position.y += shift.y;
    }
  }
  return PixelFit::SNAPPED;
}

bool GLES2Device::quadPixelShift(const Vertex* corners, const float* m, const TextureInfo& texture,
                                 Vec2& shift) const {
  constexpr float SLACK = 1e-3f;
  auto whole = [](float value) { return std::fabs(value - std::round(value)) < SLACK; };
  float x[4];
  float y[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 pixel = toViewport(corners[i].position, m);
    x[i] = pixel.x;
    y[i] = pixel.y;
  }
  // The move onto the grid, the same for every corner of a quad a whole number of pixels
  // wide and high (a quad already on the grid does not move).
  // Quads a whole number of pixels apart must move alike, so a quad half a pixel off (give
  // or take the rounding of its corners' arithmetic) always moves up to the next pixel.
  auto toGrid = [](float value) {
    const float fraction = value - std::floor(value);
    return fraction < 0.5f - SLACK ? -fraction : 1 - fraction;
  };
  shift = Vec2(toGrid(x[0]), toGrid(y[0]));
  if (std::fabs(shift.x) < SLACK) shift.x = 0;
  if (std::fabs(shift.y) < SLACK) shift.y = 0;
  for (int i = 0; i < 4; ++i) {
    if (!whole(x[i] + shift.x) || !whole(y[i] + shift.y)) return false;
  }
  // Every edge runs along an axis, u changing with x alone and v with y alone, one texel
  // per pixel (either way round: mirrored pictures too).
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      const Vertex& va = corners[a];
      const Vertex& vb = corners[b];
      float du = (vb.u - va.u) * static_cast<float>(texture.width);
      float dv = (vb.v - va.v) * static_cast<float>(texture.height);
      float dx = x[b] - x[a];
      float dy = y[b] - y[a];
      if (std::fabs(std::fabs(du) - std::fabs(dx)) > SLACK ||
          std::fabs(std::fabs(dv) - std::fabs(dy)) > SLACK) {
        return false;
      }
      if ((std::fabs(dx) < SLACK) != (std::fabs(du) < SLACK) ||
          (std::fabs(dy) < SLACK) != (std::fabs(dv) < SLACK)) {
        return false;
      }
    }
    // Texel edges on pixel edges: the texture coordinate of a corner is a whole texel.
    if (!whole(corners[a].u * static_cast<float>(texture.width)) ||
        !whole(corners[a].v * static_cast<float>(texture.height))) {
      return false;
    }
  }
  return true;
}

void GLES2Device::setSampling(TextureInfo& texture, int sampling) {
  if (texture.sampling == sampling) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling);
  texture.sampling = sampling;
}

void GLES2Device::bindTexture(TextureHandle texture) {
  if (currentTexture == texture) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  currentTexture = texture;
  ++frame.textureChanges;
}

void GLES2Device::enableBlending(bool enabled) {
  if (blendEnabled == enabled) return;
  if (enabled) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
  blendEnabled = enabled;
}

void GLES2Device::setBlend(const BlendFunc& blend) {
  enableBlending(true);
  if (blendKnown && currentBlend == blend) return;
  glBlendFunc(blend.src, blend.dst);
  currentBlend = blend;
  blendKnown = true;
}

void GLES2Device::upload(const DrawBatch& batch) {
  // A fresh glBufferData per draw orphans the previous storage: the driver hands out new
  // memory while earlier draws may still read the old, instead of waiting for them.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertexCount * sizeof(Vertex)), batch.vertices,
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indexCount * sizeof(std::uint16_t)),
               batch.indices, GL_STREAM_DRAW);
}

void GLES2Device::drawTriangles(const DrawBatch& batch) {
  if (batch.indexCount == 0 || batch.vertexCount == 0) return;
  Program* program = programFor(batch.program);
  if (!program) return;  // a program that did not build draws nothing (its failure was logged)
  ProgramHandle handle = batch.program;
  const bool plain = drawsPlain(*program, batch);
  if (plain) {
    handle = program->plainVariant;
    program = programFor(handle);
  }
  useProgram(handle, *program);
  sendUniforms(*program, batch);
  bindTexture(batch.texture);
  auto texture = liveTextures.find(batch.texture);
  DrawBatch snapped;
  const DrawBatch* drawn = &batch;
  if (texture != liveTextures.end()) {
    TextureInfo& info = texture->second;
    const PixelFit fit = fitToPixels(batch, info);
    if (fit == PixelFit::SNAPPED) {
      snapped = batch;
      snapped.vertices = snappedVertices.data();
      drawn = &snapped;
    }
    setSampling(info, fit != PixelFit::NONE ? GL_NEAREST : info.filter);
  }
  // Replacing what is under it, {ONE, ZERO}, is drawing without blending.
  if (batch.blend == BlendFunc::DISABLE ||
      (plain && isOver(batch.blend) && texture != liveTextures.end() && texture->second.opaque)) {
    enableBlending(false);
  } else {
    setBlend(batch.blend);
  }
  upload(*drawn);
  GL_CHECK(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT, nullptr));
  ++frame.drawCalls;
  frame.triangles += batch.indexCount / 3;
  // Hand big work to the GPU at once instead of at the end of the frame: a rasteriser
  // (Mesa's llvmpipe on its own threads, or a real GPU) then fills the first batches
  // while the scene graph still builds the next ones. Big work is many triangles, or a
  // few that cover much of the screen (the sky is two).
  trianglesSinceFlush += batch.indexCount / 3;
  pixelsSinceFlush += coveredPixels(*drawn);
  const double screenPixels = static_cast<double>(viewport[2]) * static_cast<double>(viewport[3]);
  if (trianglesSinceFlush >= FLUSH_TRIANGLES || pixelsSinceFlush >= FLUSH_SCREENS * screenPixels) {
    glFlush();
    trianglesSinceFlush = 0;
    pixelsSinceFlush = 0;
  }
}

bool GLES2Device::drawsPlain(const Program& program, const DrawBatch& batch) const {
  return program.plainVariant != 0 && batch.uniformCount == 0 && allWhite(batch);
}

std::uint32_t GLES2Device::drawingVariant(const DrawBatch& batch) {
  Program* program = programFor(batch.program);
  if (!program) return 0;
  std::uint32_t variant = drawsPlain(*program, batch) ? 1 : 0;
  auto texture = liveTextures.find(batch.texture);
  if (texture != liveTextures.end() && fitToPixels(batch, texture->second) != PixelFit::NONE) variant |= 2;
  return variant;
}

void GLES2Device::setScissor(const PixelRect* area) {
  if (area) {
    if (!scissorEnabled) glEnable(GL_SCISSOR_TEST);
    const int y = drawingUpsideDown ? targetHeight - area->y - area->height : area->y;
    glScissor(area->x, y, area->width, area->height);
  } else if (scissorEnabled) {
    glDisable(GL_SCISSOR_TEST);
  }
  scissorEnabled = area != nullptr;
}

double GLES2Device::coveredPixels(const DrawBatch& batch) const {
  // The quads' bounding boxes on the viewport: a bound of the pixels to fill, exact for
  // the upright rectangles most sprites are.
  if (batch.vertexCount % 4 != 0) return 0;
  const float x0 = static_cast<float>(viewport[0]);
  const float y0 = static_cast<float>(viewport[1]);
  const float x1 = x0 + static_cast<float>(viewport[2]);
  const float y1 = y0 + static_cast<float>(viewport[3]);
  double pixels = 0;
  for (std::size_t quad = 0; quad < batch.vertexCount; quad += 4) {
    float left = x1, right = x0, bottom = y1, top = y0;
    for (std::size_t corner = 0; corner < 4; ++corner) {
      const Vec2 pixel = toViewport(batch.vertices[quad + corner].position, batch.projection.m);
      left = std::min(left, pixel.x);
      right = std::max(right, pixel.x);
      bottom = std::min(bottom, pixel.y);
      top = std::max(top, pixel.y);
    }
    left = std::max(left, x0);
    bottom = std::max(bottom, y0);
    right = std::min(right, x1);
    top = std::min(top, y1);
    if (right > left && top > bottom) pixels += static_cast<double>(right - left) * static_cast<double>(top - bottom);
  }
  return pixels;
}

bool GLES2Device::readPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgbaPixels) {
  if (width <= 0 || height <= 0) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  rgbaPixels.resize(rowBytes * static_cast<std::size_t>(height));
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPixels.data());
  if (GLenum error = glGetError(); error != GL_NO_ERROR) {
    logError("RENDER", "reading %d x %d pixels failed: GL error 0x%04x", width, height, error);
    return false;
  }
  // GL hands the bottom row first.
  std::vector<std::uint8_t> row(rowBytes);
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = rgbaPixels.data() + static_cast<std::size_t>(top) * rowBytes;
    std::uint8_t* b = rgbaPixels.data() + static_cast<std::size_t>(bottom) * rowBytes;
    std::memcpy(row.data(), a, rowBytes);
    std::memcpy(a, b, rowBytes);
    std::memcpy(b, row.data(), rowBytes);
  }
  return true;
}

}  // namespace engine
