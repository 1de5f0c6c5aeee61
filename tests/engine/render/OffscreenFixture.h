#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLES2Device.h"
#include "engine/render/GLWindow.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine::testing {

// Pixels as read back from GL or a file: RGBA, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  const std::uint8_t* at(int x, int y) const {
    return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

bool loadImage(const std::string& path, Image& image);
bool saveImage(const std::string& path, const Image& image);

// How far two pictures differ: the pixels with a channel off by more than `tolerance`.
struct ImageDifference {
  std::size_t pixelsOff = 0;
  int largestChannelDifference = 0;
  Image map;  // the differing pixels in red over a dimmed copy of `expected`
};
ImageDifference compareImages(const Image& expected, const Image& actual, int tolerance);

// Loads the GL driver for the rest of the process. Closing the last GL window would unload
// it, and the leak checker then finds the driver's still-referenced allocations orphaned.
void keepGLDriverLoaded();

// A GLES2 device on a hidden window under SDL's offscreen driver (a real OpenGL ES 2
// context on Mesa's software rasteriser, no display needed), driving the Director. The
// design size equals the window size, so a design point is a pixel. Every frame the
// Director draws is captured just before it is presented (`frame`).
class OffscreenFixture : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 640;
  static constexpr int HEIGHT = 360;

  void SetUp() override {
    // Also when the binary is run by hand on a desktop: the pixels must not depend on it.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    keepGLDriverLoaded();
    Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_TEST_CONTENT_DIR);
    GLWindow::Options options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    window = GLWindow::create(options);
    ASSERT_TRUE(window) << "no OpenGL ES 2 context under the offscreen driver";

    GLES2Device::Config config;
    config.finishEveryFrame = true;
    config.present = [this] {
      EXPECT_TRUE(device->readPixels(0, 0, WIDTH, HEIGHT, frame.pixels))
          << "the frame could not be read back";
    };
    device = std::make_unique<GLES2Device>(config);
    frame.width = WIDTH;
    frame.height = HEIGHT;

    director = Director::getInstance();
    director->setFrameSize(WIDTH, HEIGHT);
    director->setDesignResolutionSize(WIDTH, HEIGHT);
    director->setRenderDevice(device.get());
  }

  void TearDown() override {
    Director::purgeDirector();
    AutoreleasePool::getInstance().clear();
    device.reset();
    window.reset();
  }

  Scene* runScene() {
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    return scene;
  }

  // Draws a frame and returns it.
  const Image& drawFrame(float dt = 1.0f / 60) {
    director->stepFrame(dt);
    return frame;
  }

  // The pixel at design point (x, y) (y up, as nodes are placed) of the last frame.
  const std::uint8_t* pixelAt(int x, int y) const { return frame.at(x, HEIGHT - 1 - y); }

  std::unique_ptr<GLWindow> window;
  std::unique_ptr<GLES2Device> device;
  Director* director = nullptr;
  Image frame;
};

// Expects a pixel to match an RGBA colour within `tolerance` per channel.
::testing::AssertionResult pixelNear(const std::uint8_t* pixel, Color4B expected, int tolerance = 2);

}  // namespace engine::testing
