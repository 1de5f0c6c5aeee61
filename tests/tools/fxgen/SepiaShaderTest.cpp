/*
 * Draws one texel through the sepia fragment shader on a real GLES2 context and compares the pixel
 * read back with expected values. SetUp makes the hidden window, the context and the linked
 * program, in that order because each step needs the one before. The table test then calls shade
 * once per row, and shade relies on that context being current and on the attribute slots fixed at
 * link time. TearDown releases the same three handles in reverse.
 */
#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Mesa's software driver keeps allocations it never frees, and the leak checker cannot
// even name the module they come from. Allocations made while GL is in use are left out
// of the leak check; everything else stays checked.
struct GlDriverLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
  // The leak checker counts disable and enable calls per thread, so the pair is tied to one
  // object's lifetime and copying is deleted: a copy would run the enable once too often.
  GlDriverLeaksIgnored() { __lsan_disable(); }
  ~GlDriverLeaksIgnored() { __lsan_enable(); }
#else
  GlDriverLeaksIgnored() = default;
#endif
  GlDriverLeaksIgnored(const GlDriverLeaksIgnored&) = delete;
  GlDriverLeaksIgnored& operator=(const GlDriverLeaksIgnored&) = delete;
};

const std::filesystem::path kShader = std::filesystem::path(STOMPOLIS_CONTENT_DIR) / "example_sepia.fsh";

// The contract of the sprite vertex shader the effect is paired with: it hands the
// fragment shader v_fragmentColor (tint × opacity, premultiplied) and v_texCoord.
const char* const kVertexShader = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
  gl_Position = a_position;
  v_fragmentColor = a_color;
  v_texCoord = a_texCoord;
}
)";

// A file that cannot be opened gives an empty string, not an error. SetUp then stops at its check
// of the opening line, before any compiling.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Returns 0 when compilation fails, which glCreateShader never gives for a valid shader, so
// callers can test the handle alone. The log is overwritten on success too, and holds at most 1023
// characters plus the terminator.
GLuint compile(GLenum kind, const std::string& source, std::string& log) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  // Without a length array GL reads up to the terminating null, which c_str() guarantees.
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  char buffer[1024] = {};
  glGetShaderInfoLog(shader, sizeof(buffer), nullptr, buffer);
  log = buffer;
  return ok == GL_TRUE ? shader : 0;
}

// A one-pixel GLES2 context on SDL's offscreen driver, and the sepia program.
class SepiaShaderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already chosen in the environment, so the test can be run
    // on a real display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // GL attributes are read when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The alpha the shader writes has to survive into the pixels read back.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    window = SDL_CreateWindow("sepia", 0, 0, 4, 4, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();

    const std::string fragmentSource = readFile(kShader);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: 0 on a match, npos otherwise.
    ASSERT_EQ(fragmentSource.rfind("precision mediump float;", 0), 0u) << "the shader must open with its precision";
    std::string log;
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, log);
    ASSERT_NE(vertex, 0u) << log;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    ASSERT_NE(fragment, 0u) << kShader << ": " << log;
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect at the next link, so these calls must come before glLinkProgram. shade
    // uses the numbers 0, 1 and 2 directly and would feed the wrong inputs if they changed here
    // alone.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, GL_TRUE);
    // A shader still attached to a program is only marked for deletion, so the program keeps
    // working and the shaders go when it does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
  }

  // GoogleTest calls this even after an ASSERT in SetUp has failed, so a handle may still be null
  // or 0. The program goes first because deleting it needs the context.
  void TearDown() override {
    if (program != 0) {
      glDeleteProgram(program);
    }
    if (context != nullptr) {
      SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) {
      SDL_DestroyWindow(window);
    }
    SDL_Quit();
  }

  // Draws the whole viewport from a one-texel texture with a vertex colour, reads a pixel back.
  std::array<double, 4> shade(const std::array<GLubyte, 4>& texel, const std::array<GLfloat, 4>& colour) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());

    // Corners in strip order, two triangles covering clip space from -1 to 1, so all 4 × 4 pixels
    // are drawn.
    const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glViewport(0, 0, 4, 4);
    // With blending off the framebuffer receives the shader's own output, alpha included, instead
    // of a mix with the cleared background.
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // With its array disabled, attribute 2 takes the constant set by glVertexAttrib4fv for all
    // four vertices, so the colour does not vary across the quad.
    glDisableVertexAttribArray(2);
    // No vertex buffer is bound, so GL reads these local arrays directly during glDrawArrays; they
    // must stay alive until then.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    glVertexAttrib4fv(2, colour.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    std::array<GLubyte, 4> pixel = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    glDeleteTextures(1, &texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return {pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0, pixel[3] / 255.0};
  }

  // As a member it is constructed before SetUp and destroyed after TearDown, so the driver's
  // allocations in both are covered.
  GlDriverLeaksIgnored driverLeaks;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint program = 0;
};

TEST_F(SepiaShaderTest, TonesTheTexelWarmAndMultipliesByTheSpriteColour) {
  struct Case {
    const char* what;
    std::array<GLubyte, 4> texel;  // premultiplied
    std::array<GLfloat, 4> colour;  // premultiplied
    std::array<double, 4> expected;
  };
  // A byte of 128 is 128 / 255 = 0.502. The mid grey and half-transparent rows share their colour
  // bytes, yet red is expected at 0.678 in one and 0.502 in the other: premultiplied colour may
  // not exceed its alpha. The opacity row is the blue row halved, 0.189 × 0.5 ≈ 0.094.
  const std::vector<Case> cases = {
      {"blue turns dark brown", {0, 0, 255, 255}, {1, 1, 1, 1}, {0.189, 0.168, 0.131, 1.0}},
      {"mid grey turns light brown", {128, 128, 128, 255}, {1, 1, 1, 1}, {0.678, 0.603, 0.470, 1.0}},
      {"white stays white, never past it", {255, 255, 255, 255}, {1, 1, 1, 1}, {1.0, 1.0, 0.937, 1.0}},
      {"half-transparent white keeps its alpha", {128, 128, 128, 128}, {1, 1, 1, 1}, {0.502, 0.502, 0.470, 0.502}},
      {"the sprite's opacity fades it", {0, 0, 255, 255}, {0.5, 0.5, 0.5, 0.5}, {0.094, 0.084, 0.066, 0.5}},
      {"a red tint keeps only the red", {128, 128, 128, 255}, {1, 0, 0, 1}, {0.678, 0.0, 0.0, 1.0}},
  };
  for (const Case& c : cases) {
    const std::array<double, 4> pixel = shade(c.texel, c.colour);
    for (std::size_t channel = 0; channel < 4; ++channel) {
      // Allows three steps of an 8-bit channel, about 0.012, for mediump arithmetic and rounding
      // in the framebuffer.
      EXPECT_NEAR(pixel[channel], c.expected[channel], 3.0 / 255.0) << c.what << ", channel " << channel;
    }
  }
}

}  // namespace
