#pragma once

namespace engine {

// The built-in GLSL ES 1.00 sources. The sprite vertex shader takes a_position, a_color and
// a_texCoord, transforms by u_MVPMatrix (world → clip, vertices are already in world
// space) and hands `varying vec4 v_fragmentColor` and `varying vec2 v_texCoord` to the
// fragment shader, whose texture is `uniform sampler2D u_texture` (premultiplied alpha).
// Custom fragment shaders written for sprites rely on exactly these names.
namespace shaders {
extern const char* const positionTextureColorVertex;
extern const char* const positionTextureColorFragment;
}  // namespace shaders

// Names of the built-in programs in the GLProgramCache.
namespace ProgramNames {
// Textured, coloured triangles: sprites, draw nodes (through a white texture), labels, particles.
inline constexpr const char* positionTextureColor = "engine_position_texture_color";
}  // namespace ProgramNames

}  // namespace engine
