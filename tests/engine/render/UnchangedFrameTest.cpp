// The renderer leaves out frames that repeat the last one, and draws every frame that
// differs in anything the picture depends on.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/NullDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

Texture2D* keptTexture(std::uint8_t red) {
  const std::uint8_t pixels[4] = {red, 0, 0, 255};
  Texture2D* texture = Texture2D::createWithRGBA(pixels, 1, 1);
  texture->retain();
  return texture;
}

Quad quadAt(float x) {
  Quad quad;
  quad.topLeft.position = Vec3(x, 1, 0);
  quad.bottomLeft.position = Vec3(x, 0, 0);
  quad.topRight.position = Vec3(x + 1, 1, 0);
  quad.bottomRight.position = Vec3(x + 1, 0, 0);
  return quad;
}

// What a little scene shows; each case changes one thing of it.
struct Picture {
  float x = 0;
  int quads = 3;
  Texture2D* second = nullptr;
  BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
  Mat4 projection = Mat4::IDENTITY;
  GLProgramState* effect = nullptr;
};

class UnchangedFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer.setSkipsUnchangedFrames(true);
    red = keptTexture(255);
    blue = keptTexture(10);
    picture.second = blue;
  }
  void TearDown() override {
    red->release();
    blue->release();
    AutoreleasePool::getInstance().clear();
  }

  // Draws the picture as one frame: a first quad of red, then `quads` - 1 of the second texture.
  void draw() {
    renderer.beginFrame();
    renderer.beginCamera(picture.projection);
    renderer.addQuad(quadAt(picture.x), red, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    for (int i = 1; i < picture.quads; ++i)
      renderer.addQuad(quadAt(static_cast<float>(i) * 2), picture.second, picture.effect, picture.blend);
    renderer.endCamera();
    renderer.endFrame();
  }

  // Frames the device began since the test started.
  std::size_t framesDrawn() const { return device.getStats().framesBegun; }

  NullDevice device;
  GLProgramCache programs;
  Renderer renderer{device, programs};
  Texture2D* red = nullptr;
  Texture2D* blue = nullptr;
  Picture picture;
};

TEST_F(UnchangedFrameTest, AFrameThatRepeatsTheLastNeverReachesTheDevice) {
  draw();
  ASSERT_EQ(framesDrawn(), 1u);
  const NullDevice::Stats afterFirst = device.getStats();
  for (int i = 0; i < 10; ++i) draw();
  EXPECT_EQ(device.getStats().framesBegun, afterFirst.framesBegun);
  EXPECT_EQ(device.getStats().framesEnded, afterFirst.framesEnded);
  EXPECT_EQ(device.getStats().clears, afterFirst.clears);
  EXPECT_EQ(device.getStats().drawCalls, afterFirst.drawCalls);
  EXPECT_FALSE(renderer.wasLastFrameDrawn());
  // The frame still holds its draw calls, drawn or not.
  EXPECT_EQ(renderer.getLastFrameDrawCalls(), 2u);
}

TEST_F(UnchangedFrameTest, EveryChangeOfThePictureDrawsTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  GLProgramState* effect = GLProgramState::create(GLProgram::createWithByteArrays("v", "f"));
  effect->retain();
  effect->setUniformFloat("u_time", 1);
  const Case cases[] = {
      {"a quad moves", [&] { picture.x += 0.25f; }},
      {"a quad fewer", [&] { picture.quads -= 1; }},
      {"a quad more", [&] { picture.quads += 1; }},
      {"another texture", [&] { picture.second = picture.second == blue ? red : blue; }},
      {"the texture repainted",
       [&] {
         const std::uint8_t green[4] = {0, 255, 0, 255};
         picture.second->updatePixels(device, 0, 0, 1, 1, green);
       }},
      {"the texture drawn into", [&] { picture.second->noteContentChanged(); }},
      {"another blend", [&] { picture.blend = BlendFunc::ADDITIVE; }},
      {"the camera moves", [&] { picture.projection = Mat4::orthographic(0, 2, 0, 2, 1, 1000); }},
      {"an effect", [&] { picture.effect = effect; }},
      {"the effect's uniform", [&] { effect->setUniformFloat("u_time", 2); }},
      {"the clear colour", [&] { renderer.setClearColor(Color4F(0.2f, 0, 0, 1)); }},
      {"the window's size", [&] { renderer.setViewportSize(640, 360); }},
      {"a new context", [&] { device.simulateContextLoss(); }},
      {"asked to", [&] { renderer.invalidate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draw();
    draw();
    ASSERT_FALSE(renderer.wasLastFrameDrawn()) << "the scene stands still before the change";
    const std::size_t before = framesDrawn();
    c.change();
    draw();
    EXPECT_TRUE(renderer.wasLastFrameDrawn());
    EXPECT_EQ(framesDrawn(), before + 1);
  }
  effect->release();
}

TEST_F(UnchangedFrameTest, DrawCallsHeldBackAreSentInOrderWhenALaterOneChanges) {
  picture.quads = 3;
  draw();
  device.resetStats();
  // Only the last quad changes: the first two draw calls were held while they repeated.
  picture.blend = BlendFunc::ADDITIVE;
  draw();
  ASSERT_EQ(device.getDraws().size(), 2u);
  EXPECT_EQ(device.getDraws()[0].texture, red->getHandle(device));
  EXPECT_EQ(device.getDraws()[1].texture, blue->getHandle(device));
  EXPECT_EQ(device.getDraws()[1].blend, BlendFunc::ADDITIVE);
  EXPECT_EQ(device.getStats().clears, 1u) << "the frame is cleared before anything is drawn";
}

TEST_F(UnchangedFrameTest, UsingTheDeviceDirectlyInsideAFrameDrawsThatFrame) {
  draw();
  draw();
  ASSERT_FALSE(renderer.wasLastFrameDrawn());
  // What a render texture does before it switches targets.
  renderer.beginFrame();
  renderer.flush();
  renderer.endFrame();
  EXPECT_TRUE(renderer.wasLastFrameDrawn());
}

TEST_F(UnchangedFrameTest, WithoutSkippingEveryFrameIsDrawn) {
  renderer.setSkipsUnchangedFrames(false);
  for (int i = 0; i < 3; ++i) draw();
  EXPECT_EQ(framesDrawn(), 3u);
  EXPECT_TRUE(renderer.wasLastFrameDrawn());
}

}  // namespace
}  // namespace engine
