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

// Makes a one-pixel texture and adds a reference, so that it outlives a clearing of the
// autorelease pool. The caller owes a release, which TearDown pays.
Texture2D* keptTexture(std::uint8_t red) {
  const std::uint8_t pixels[4] = {red, 0, 0, 255};
  Texture2D* texture = Texture2D::createWithRGBA(pixels, 1, 1);
  texture->retain();
  return texture;
}

// A unit square with its lower left corner at (x, 0). Only the positions are set.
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
  // Counts the red quad too: 3 means one red and two of the second texture, which makes two draw
  // calls.
  int quads = 3;
  // Not owned; SetUp points it at the blue texture before each test.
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
    // The further quads stand at x = 2, 4 and so on, so picture.x moves the red quad alone.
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
  // A copy, so the frames drawn below cannot alter the numbers they are compared with.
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
  // Held until the end of the test, because the cases use it across many frames.
  effect->retain();
  // Starts at 1 so that setting 2 in a later case is a real change.
  effect->setUniformFloat("u_time", 1);
  // The cases build on each other, as no change is undone. The quads go from 3 to 2 and back to 3,
  // the second texture turns from blue to red, and the repainting then hits that red texture. The
  // uniform case needs the effect case before it: a uniform of an effect that no quad uses would
  // not alter the picture.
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
    // The first frame takes in whatever came before, and the second repeats it and must be left
    // out. Without that check, a frame drawn for some older reason could pass as a response to the
    // change.
    draw();
    draw();
    ASSERT_FALSE(renderer.wasLastFrameDrawn()) << "the scene stands still before the change";
    const std::size_t before = framesDrawn();
    c.change();
    draw();
    EXPECT_TRUE(renderer.wasLastFrameDrawn());
    // Exactly one more, so the two frames before the change and the one after it are all accounted
    // for.
    EXPECT_EQ(framesDrawn(), before + 1);
  }
  effect->release();
}

TEST_F(UnchangedFrameTest, DrawCallsHeldBackAreSentInOrderWhenALaterOneChanges) {
  picture.quads = 3;
  draw();
  // From here the stats count the next frame alone.
  device.resetStats();
  // Only the last quad changes: the first two draw calls were held while they repeated.
  picture.blend = BlendFunc::ADDITIVE;
  // The blend applies to both blue quads, which still share one draw call. The frame is therefore
  // an unchanged red call followed by a changed blue one. The red call has to be sent as well, and
  // first, or the cleared frame would lack its quad.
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
  // Flushing opens the device to direct use, so the frame can no longer be left out, even though
  // no quad was added to it.
  renderer.flush();
  renderer.endFrame();
  EXPECT_TRUE(renderer.wasLastFrameDrawn());
}

TEST_F(UnchangedFrameTest, WithoutSkippingEveryFrameIsDrawn) {
  renderer.setSkipsUnchangedFrames(false);
  // Three identical frames, which would count as one with skipping on.
  for (int i = 0; i < 3; ++i) draw();
  EXPECT_EQ(framesDrawn(), 3u);
  EXPECT_TRUE(renderer.wasLastFrameDrawn());
}

// Redrawing only what changed: the changed areas are drawn again into the kept picture,
// each under a scissor, and the picture is then copied whole to the window.
class PartialFrameTest : public UnchangedFrameTest {
 protected:
  void SetUp() override {
    UnchangedFrameTest::SetUp();
    renderer.setViewportSize(256, 256);
    renderer.setRedrawsOnlyChanges(true);
    picture.projection = Mat4::orthographic(0, 256, 0, 256, -1, 1);
    picture.x = 200;
  }
};

TEST_F(PartialFrameTest, ASmallChangeRedrawsItsAreaIntoTheKeptPictureAndCopiesIt) {
  draw();
  draw();  // still: the next frame is held to its end
  picture.x = 201;  // the red quad moves by a pixel (into the kept picture, first whole)
  draw();
  ASSERT_TRUE(renderer.wasLastFrameDrawnInPart());
  device.resetStats();
  picture.x = 202;
  draw();
  ASSERT_TRUE(renderer.wasLastFrameDrawnInPart());
  ASSERT_EQ(renderer.getLastRedrawnAreas().size(), 1u);
  const PixelRect area = renderer.getLastRedrawnAreas()[0];
  // The quad's old and new places, widened to the rasteriser's whole 64-pixel blocks.
  EXPECT_EQ(area, (PixelRect{192, 0, 64, 64}));
  EXPECT_EQ(device.getStats().framesBegun, 1u);
  EXPECT_EQ(device.getStats().clears, 1u);
  EXPECT_EQ(device.getStats().scissoredClears, 1u);
  const auto& draws = device.getDraws();
  ASSERT_GE(draws.size(), 2u);
  // The red quad's call is redrawn (the blue ones lie outside the area), then the copy.
  EXPECT_EQ(draws.size(), 2u);
  EXPECT_NE(draws.front().target, 0u);
  EXPECT_TRUE(draws.front().scissored);
  EXPECT_EQ(draws.front().scissor, area);
  EXPECT_EQ(draws.back().target, 0u);
  EXPECT_FALSE(draws.back().scissored);
  EXPECT_EQ(draws.back().blend, BlendFunc::DISABLE);
}

TEST_F(PartialFrameTest, ABigChangeIsDrawnToTheWindowAsUsual) {
  draw();
  draw();
  device.resetStats();
  // The camera zooms in on the red quad, which now fills the view.
  picture.x = 0;
  picture.projection = Mat4::orthographic(0, 1, 0, 1, -1, 1);  // 256 pixels a unit
  draw();
  EXPECT_TRUE(renderer.wasLastFrameDrawn());
  EXPECT_FALSE(renderer.wasLastFrameDrawnInPart());
  for (const NullDevice::RecordedDraw& recorded : device.getDraws()) {
    EXPECT_EQ(recorded.target, 0u);
    EXPECT_FALSE(recorded.scissored);
  }
}

TEST_F(PartialFrameTest, AStillFrameIsNotDrawnAndAnAskedForOneIsOnlyCopied) {
  for (int i = 0; i < 3; ++i) {
    picture.x = 200 + static_cast<float>(i);
    draw();
  }
  device.resetStats();
  draw();
  EXPECT_FALSE(renderer.wasLastFrameDrawn());
  EXPECT_EQ(device.getStats().framesBegun, 0u);
  renderer.invalidate();
  draw();
  EXPECT_TRUE(renderer.wasLastFrameDrawn());
  ASSERT_EQ(device.getDraws().size(), 1u) << "the kept picture already shows the frame";
  EXPECT_EQ(device.getDraws()[0].target, 0u);
}

}  // namespace
}  // namespace engine
