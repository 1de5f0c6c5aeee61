// Frames that redraw only what changed show exactly what a full redraw shows, pixel for
// pixel, on the GLES2 device (Mesa's software rasteriser under the offscreen driver).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/GLProgramCache.h"
#include "engine/render/OffscreenFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine::testing {
namespace {

// A picture with soft, half-transparent edges, so overlaps and filtering show.
Texture2D* makeBlob(int size, Color4B colour) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
      const float alpha = std::fmax(0.0f, 1.0f - 2.2f * std::sqrt(dx * dx + dy * dy));
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * size + x) * 4)];
      p[0] = static_cast<std::uint8_t>(colour.r ^ (x * 7));
      p[1] = static_cast<std::uint8_t>(colour.g ^ (y * 5));
      p[2] = colour.b;
      p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
  }
  Texture2D* texture = Texture2D::createWithRGBA(pixels.data(), size, size);
  texture->retain();
  return texture;
}

Texture2D* makeBackdrop(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>((x + y) / 3);
      p[3] = 255;
    }
  }
  Texture2D* texture = Texture2D::createWithRGBA(pixels.data(), width, height);
  texture->retain();
  return texture;
}

// A sprite's corners: `size` texels shown `scale` times as large, turned by `degrees`.
Quad sprite(float x, float y, float size, float scale = 1, float degrees = 0, Color4B tint = {255, 255, 255, 255}) {
  const float half = size * scale / 2;
  const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
  auto corner = [&](float cx, float cy, float u, float v) {
    Vertex vertex;
    vertex.position = Vec3(x + cx * c - cy * s, y + cx * s + cy * c, 0);
    vertex.color = tint;
    vertex.u = u;
    vertex.v = v;
    return vertex;
  };
  return Quad{corner(-half, half, 0, 0), corner(-half, -half, 0, 1), corner(half, half, 1, 0),
              corner(half, -half, 1, 1)};
}

class PartialRedrawTest : public OffscreenFixture {
 protected:
  void SetUp() override {
    OffscreenFixture::SetUp();
    if (HasFatalFailure()) return;
    backdrop = makeBackdrop(WIDTH, HEIGHT);
    red = makeBlob(32, Color4B(250, 40, 10, 255));
    green = makeBlob(48, Color4B(20, 230, 60, 255));
    partialRenderer = std::make_unique<Renderer>(*device, *director->getGLProgramCache());
    fullRenderer = std::make_unique<Renderer>(*device, *director->getGLProgramCache());
    partialRenderer->setSkipsUnchangedFrames(true);
    partialRenderer->setRedrawsOnlyChanges(true);
    for (Renderer* renderer : {partialRenderer.get(), fullRenderer.get()}) {
      renderer->setViewportSize(WIDTH, HEIGHT);
      renderer->setClearColor(Color4F(0.1f, 0.2f, 0.3f, 1));
    }
  }
  void TearDown() override {
    for (Texture2D* texture : {backdrop, red, green}) {
      if (texture) texture->release();
    }
    partialRenderer.reset();
    fullRenderer.reset();
    OffscreenFixture::TearDown();
  }

  // One frame of the scene at frame `t`: a backdrop, a row of pixel-exact tiles among
  // which one moves by fractions of a pixel, a turning and pulsing blob, a tinted
  // additive glow and a half-transparent blob that blinks in and out (a draw call more or
  // fewer).
  void drawScene(Renderer& renderer, int t, const std::function<void(Renderer&, int)>& moving) {
    renderer.beginFrame();
    renderer.beginCamera(Mat4::orthographic(0, WIDTH, 0, HEIGHT, -1, 1));
    // The backdrop is a picture of the viewport's size: one texel a pixel.
    Quad screen = sprite(0, 0, 0);
    screen.topLeft.position = Vec3(0, HEIGHT, 0);
    screen.topRight.position = Vec3(WIDTH, HEIGHT, 0);
    screen.bottomRight.position = Vec3(WIDTH, 0, 0);
    renderer.addQuad(screen, backdrop, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    for (int i = 0; i < 12; ++i)
      renderer.addQuad(sprite(40.0f + 40.0f * static_cast<float>(i), 300, 32), red, nullptr,
                       BlendFunc::ALPHA_PREMULTIPLIED);
    moving(renderer, t);
    if ((t / 7) % 2 == 0)
      renderer.addQuad(sprite(500, 200, 48, 1.5f), green, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer.addQuad(sprite(120, 120, 48, 2, 15), red, nullptr, BlendFunc::ADDITIVE);
    renderer.endCamera();
    renderer.endFrame();
  }

  // Draws `frames` frames with both renderers and compares every one. `tolerance`: a
  // linearly filtered sprite exactly half a pixel off the grid samples its texels at
  // weights of one half, which Mesa's rasteriser rounds one step apart in a texture and in
  // the window (it fills the window's rows top first, with its own edge rule).
  int expectSamePictures(int frames, const std::function<void(Renderer&, int)>& moving, int tolerance = 0) {
    Renderer& partial = *partialRenderer;
    Renderer& full = *fullRenderer;
    int drawnInPart = 0;
    for (int t = 0; t < frames; ++t) {
      SCOPED_TRACE(::testing::Message() << "frame " << t);
      drawScene(partial, t, moving);
      if (!partial.wasLastFrameDrawn()) continue;  // a repeat: the window still shows it
      drawnInPart += partial.wasLastFrameDrawnInPart() ? 1 : 0;
      const Image shown = frame;
      drawScene(full, t, moving);
      const ImageDifference difference = compareImages(frame, shown, tolerance);
      EXPECT_EQ(difference.pixelsOff, 0u) << "largest channel difference " << difference.largestChannelDifference;
      if (difference.pixelsOff != 0) break;
    }
    return drawnInPart;
  }

  // Made once the device is: one redraws only what changed, the other every frame whole.
  std::unique_ptr<Renderer> partialRenderer;
  std::unique_ptr<Renderer> fullRenderer;
  Texture2D* backdrop = nullptr;
  Texture2D* red = nullptr;
  Texture2D* green = nullptr;
};

TEST_F(PartialRedrawTest, SmallChangesRedrawnInPartLookLikeFullRedraws) {
  struct Case {
    const char* what;
    std::function<void(Renderer&, int)> moving;
    int tolerance = 0;
  };
  const Case cases[] = {
      {"a tile among pixel-exact ones moves by fractions of a pixel",
       [this](Renderer& r, int t) {
         r.addQuad(sprite(200.0f + 0.37f * static_cast<float>(t), 300, 32), red, nullptr,
                   BlendFunc::ALPHA_PREMULTIPLIED);
       }},
      {"a blob turns and pulses",
       [this](Renderer& r, int t) {
         r.addQuad(sprite(330, 150, 48, 1 + 0.05f * static_cast<float>(t % 9), 4.0f * static_cast<float>(t)),
                   green, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
       }},
      {"a tint fades",
       [this](Renderer& r, int t) {
         const auto level = static_cast<std::uint8_t>(255 - 9 * (t % 20));
         r.addQuad(sprite(400, 280, 32, 1, 0, Color4B(level, level, 255, level)), red, nullptr,
                   BlendFunc::ALPHA_PREMULTIPLIED);
       }},
      {"two things far apart move",
       [this](Renderer& r, int t) {
         r.addQuad(sprite(30, 30 + static_cast<float>(t), 32), red, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
         r.addQuad(sprite(600, 330 - 0.5f * static_cast<float>(t), 48), green, nullptr,
                   BlendFunc::ALPHA_PREMULTIPLIED);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int drawnInPart = expectSamePictures(30, c.moving, c.tolerance);
    EXPECT_GE(drawnInPart, 20) << "most frames change little and are redrawn in part";
  }
}

TEST_F(PartialRedrawTest, ABigChangeIsDrawnWholeAndLaterSmallOnesInPartAgain) {
  const int drawnInPart = expectSamePictures(20, [this](Renderer& r, int t) {
    // Frame 5 covers the screen; afterwards it is gone again.
    if (t == 5) r.addQuad(sprite(WIDTH / 2.0f, HEIGHT / 2.0f, 48, 20), green, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    r.addQuad(sprite(100 + static_cast<float>(t), 60, 32), red, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
  });
  EXPECT_GE(drawnInPart, 12);
  EXPECT_LE(drawnInPart, 17) << "the frames around the big change are drawn whole";
}

}  // namespace
}  // namespace engine::testing
