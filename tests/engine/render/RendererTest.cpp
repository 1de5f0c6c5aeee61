/*
 * Checks how the renderer groups quads into draw calls, builds programs and textures, and passes
 * state on, using a device that records draws and counts work. Tests add quads between the begin
 * and end calls of a frame and its camera, then read the device's counters and recorded draws. The
 * counters add up over frames until they are reset. Textures and program states come from the
 * autorelease pool, so they last until it is cleared. The last two tests look at textures alone,
 * without a renderer.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/NullDevice.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture2D.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// One opaque pixel, so premultiplying leaves it unchanged. Each call makes a separate texture,
// which the pool owns unless the caller retains it.
Texture2D* solidTexture(std::uint8_t red) {
  const std::uint8_t pixels[4] = {red, 0, 0, 255};
  return Texture2D::createWithRGBA(pixels, 1, 1);
}

// Only the positions are set; colours and texture coordinates keep their defaults, as the tests
// here do not look at them.
Quad unitQuad() {
  Quad quad;
  quad.topLeft.position = Vec3(0, 1, 0);
  quad.bottomLeft.position = Vec3(0, 0, 0);
  quad.topRight.position = Vec3(1, 1, 0);
  quad.bottomRight.position = Vec3(1, 0, 0);
  return quad;
}

class RendererTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so textures dying with the pool still find a
  // live device to give their handles back to.
  void TearDown() override { AutoreleasePool::getInstance().clear(); }

  // Draws one frame with one camera; `body` adds the geometry.
  template <typename Body>
  void frame(Body body) {
    // Geometry belongs between beginCamera and endCamera, because each camera draws its own batch
    // with its own projection.
    renderer.beginFrame();
    renderer.beginCamera(Mat4::IDENTITY);
    body();
    renderer.endCamera();
    renderer.endFrame();
  }

  // Declared before the renderer because members are built in this order: the renderer needs both,
  // and on destruction it goes first.
  NullDevice device;
  GLProgramCache programs;
  Renderer renderer{device, programs};
};

TEST_F(RendererTest, ConsecutiveQuadsOfOneTextureShareOneDrawCall) {
  Texture2D* texture = solidTexture(255);
  frame([&] {
    for (int i = 0; i < 100; ++i)
      renderer.addQuad(unitQuad(), texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
  });
  EXPECT_EQ(device.getStats().drawCalls, 1u);
  EXPECT_EQ(device.getStats().quads, 100u);
  EXPECT_EQ(renderer.getLastFrameDrawCalls(), 1u);
}

TEST_F(RendererTest, EachChangeOfTextureBlendOrProgramStateStartsANewDrawCall) {
  Texture2D* first = solidTexture(10);
  Texture2D* second = solidTexture(20);
  // A separate program built from the position-texture-colour sources, so its state is not the
  // shared one that batches with the default.
  GLProgramState* tinted = GLProgramState::create(GLProgram::createWithByteArrays(
      shaders::positionTextureColorVertex, shaders::positionTextureColorFragment));
  tinted->setUniformFloat("u_amount", 0.5f);

  // Each case differs from the first quad in one respect only, so a split can have no other cause.
  struct Case {
    const char* what;
    Texture2D* secondTexture;
    BlendFunc secondBlend;
    GLProgramState* secondState;
  };
  const Case cases[] = {
      {"texture", second, BlendFunc::ALPHA_PREMULTIPLIED, nullptr},
      {"blend", first, BlendFunc::ADDITIVE, nullptr},
      {"program state with uniforms", first, BlendFunc::ALPHA_PREMULTIPLIED, tinted},
  };
  for (const Case& c : cases) {
    // Without this the draw calls of earlier cases would be counted again.
    device.resetStats();
    frame([&] {
      // Even and odd quads alternate, so no two neighbours match and ten quads need ten calls. Two
      // calls would mean the renderer had reordered them by state, which would change what
      // overlaps what.
      for (int i = 0; i < 10; ++i) {
        bool odd = i % 2 == 1;
        renderer.addQuad(unitQuad(), odd ? c.secondTexture : first, odd ? c.secondState : nullptr,
                         odd ? c.secondBlend : BlendFunc::ALPHA_PREMULTIPLIED);
      }
    });
    EXPECT_EQ(device.getStats().drawCalls, 10u) << c.what;
  }
}

TEST_F(RendererTest, TheSharedStateOfTheSpriteProgramBatchesWithTheDefault) {
  Texture2D* texture = solidTexture(255);
  // Taken from the same cache the renderer was given; a null state and this one must count as
  // equal, or sprites that name the default program would break batches.
  GLProgramState* shared = programs.getSharedState(programs.getGLProgram(ProgramNames::positionTextureColor));
  frame([&] {
    renderer.addQuad(unitQuad(), texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer.addQuad(unitQuad(), texture, shared, BlendFunc::ALPHA_PREMULTIPLIED);
  });
  EXPECT_EQ(device.getStats().drawCalls, 1u);
}

TEST_F(RendererTest, EachCameraFlushesItsOwnBatchWithItsProjection) {
  Texture2D* texture = solidTexture(255);
  // Any projection other than the identity would do; it lets the two recorded draws be told apart.
  Mat4 second = Mat4::orthographic(0, 10, 0, 10, 1, 1000);
  renderer.beginFrame();
  renderer.beginCamera(Mat4::IDENTITY);
  renderer.addQuad(unitQuad(), texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
  renderer.endCamera();
  renderer.beginCamera(second);
  // Texture, blend and state are the same as under the first camera, so only the change of camera
  // can split the batch.
  renderer.addQuad(unitQuad(), texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
  renderer.endCamera();
  renderer.endFrame();
  ASSERT_EQ(device.getDraws().size(), 2u);
  EXPECT_EQ(device.getDraws()[0].projection, Mat4::IDENTITY);
  EXPECT_EQ(device.getDraws()[1].projection, second);
}

TEST_F(RendererTest, TexturesUploadOnceAndProgramsBuildOnce) {
  Texture2D* texture = solidTexture(255);
  // The texture stays in the pool across the frames, so one object is drawn three times and has to
  // keep its handle.
  for (int i = 0; i < 3; ++i)
    frame([&] { renderer.addQuad(unitQuad(), texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED); });
  EXPECT_EQ(device.getStats().textureUploads, 1u);
  EXPECT_EQ(device.getStats().programsCreated, 1u);
}

TEST_F(RendererTest, ALostContextRebuildsProgramsAndTexturesOnNextUse) {
  Texture2D* texture = solidTexture(255);
  texture->retain();
  frame([&] { renderer.addQuad(unitQuad(), texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED); });
  device.simulateContextLoss();
  frame([&] { renderer.addQuad(unitQuad(), texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED); });
  // Totals over both frames: one upload and one program before the loss, one of each after it.
  EXPECT_EQ(device.getStats().textureUploads, 2u);
  EXPECT_EQ(device.getStats().programsCreated, 2u);
  EXPECT_EQ(device.getStats().drawCalls, 2u);
  // Drops the test's own reference; clearing the pool then drops the last one and destroys the
  // texture while the device is still there to count it.
  texture->release();
  AutoreleasePool::getInstance().clear();
  EXPECT_EQ(device.getLiveTextureCount(), 0u);  // the texture let go of its new handle
}

TEST_F(RendererTest, AProgramThatDoesNotBuildIsLoggedOnceAndDrawsNothing) {
  LogCapture log;
  // Set before the first frame, as programs are built when they are first drawn with.
  device.failProgramsWith("0:3: syntax error");
  GLProgramState* broken = GLProgramState::create(GLProgram::createWithByteArrays("v", "f"));
  Texture2D* texture = solidTexture(255);
  // Three frames with the same broken program: a single log line shows that the failure is
  // remembered and not reported again in every frame.
  for (int i = 0; i < 3; ++i)
    frame([&] { renderer.addQuad(unitQuad(), texture, broken, BlendFunc::ALPHA_PREMULTIPLIED); });
  EXPECT_EQ(device.getStats().drawCalls, 0u);
  ASSERT_EQ(log.lines.size(), 1u) << log.all();
  EXPECT_EQ(log.lines[0].tag, "RENDER");
  EXPECT_NE(log.lines[0].message.find("syntax error"), std::string::npos) << log.all();
}

TEST_F(RendererTest, UniformValuesAndExtraTexturesReachTheDevice) {
  // The sources are mere placeholders, which works because this device does not compile them.
  GLProgramState* state = GLProgramState::create(GLProgram::createWithByteArrays("v", "f"));
  Texture2D* extra = solidTexture(1);
  state->setUniformVec2("u_offset", Vec2(1, 2));
  state->setUniformTexture("u_mask", extra, 1);
  state->setUniformVec2("u_offset", Vec2(3, 4));  // replaces, does not add
  frame([&] { renderer.addQuad(unitQuad(), solidTexture(2), state, BlendFunc::ALPHA_PREMULTIPLIED); });
  ASSERT_EQ(device.getDraws().size(), 1u);
  const std::vector<UniformValue>& uniforms = device.getDraws()[0].uniforms;
  // Three values were set but two remain: the second u_offset took the place of the first and kept
  // its position in the list.
  ASSERT_EQ(uniforms.size(), 2u);
  EXPECT_EQ(uniforms[0].name, "u_offset");
  // A two-part value travels in a four-part vector, with the rest filled with zeros.
  EXPECT_EQ(uniforms[0].vector, Vec4(3, 4, 0, 0));
  EXPECT_EQ(uniforms[1].type, UniformValue::Type::TEXTURE);
  // A handle other than 0 shows that the extra texture was uploaded too, although no quad uses it
  // as its picture.
  EXPECT_NE(uniforms[1].texture, 0u);
  // For a texture, the integer carries the unit it was set with.
  EXPECT_EQ(uniforms[1].integer, 1);
}

TEST_F(RendererTest, QuadsAreDrawnAsTwoTrianglesInCornerOrder) {
  frame([&] { renderer.addQuad(unitQuad(), solidTexture(1), nullptr, BlendFunc::ALPHA_PREMULTIPLIED); });
  ASSERT_EQ(device.getDraws().size(), 1u);
  const std::vector<Vertex>& v = device.getDraws()[0].vertices;
  // Four corners become six vertices, as the top-right and bottom-left corners belong to both
  // triangles. Both triangles run counter-clockwise with y upwards.
  ASSERT_EQ(v.size(), 6u);
  // (top-left, bottom-left, top-right), (top-right, bottom-left, bottom-right)
  EXPECT_EQ(v[0].position, Vec3(0, 1, 0));
  EXPECT_EQ(v[1].position, Vec3(0, 0, 0));
  EXPECT_EQ(v[2].position, Vec3(1, 1, 0));
  EXPECT_EQ(v[5].position, Vec3(1, 0, 0));
}

TEST(Texture2DTest, StraightAlphaPixelsArePremultiplied) {
  const std::uint8_t pixels[8] = {255, 100, 0, 128, 10, 20, 30, 255};
  Texture2D* texture = Texture2D::createWithRGBA(pixels, 2, 1);
  const std::vector<std::uint8_t>& stored = texture->getPixels();
  ASSERT_EQ(stored.size(), 8u);
  EXPECT_EQ(stored[0], 128);  // 255 × 128 / 255
  EXPECT_EQ(stored[1], 50);   // 100 × 128 / 255, rounded
  EXPECT_EQ(stored[3], 128);
  EXPECT_EQ(stored[4], 10);  // opaque pixels are unchanged
  // There is no fixture here to empty the pool, so the test does it itself.
  AutoreleasePool::getInstance().clear();
}

TEST(Texture2DTest, AMissingPictureIsLoggedAndGivesNoTexture) {
  // The capture must exist before the load, or the message would be missed.
  LogCapture log;
  EXPECT_EQ(Texture2D::createWithImageFile("/nonexistent/picture.png"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u) << log.all();
  EXPECT_TRUE(log.has("RENDER", "/nonexistent/picture.png")) << log.all();
}

}  // namespace
}  // namespace engine
