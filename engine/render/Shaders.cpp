#include "engine/render/Shaders.h"

namespace engine::shaders {

const char* const positionTextureColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;

uniform mat4 u_MVPMatrix;

#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif

void main() {
  gl_Position = u_MVPMatrix * a_position;
  v_fragmentColor = a_color;
  v_texCoord = a_texCoord;
}
)";

// High precision on purpose: at lower precision Mesa samples into half floats and leaves
// its fast path for plain textured, tinted pixels (axis-aligned sprites of BGRA textures).
const char* const positionTextureColorFragment = R"(
#ifdef GL_ES
precision highp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform highp sampler2D u_texture;

void main() {
  gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

}  // namespace engine::shaders
