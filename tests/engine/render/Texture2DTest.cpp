/*
 * Checks that the device's size limit is met in getHandle, where a texture is first uploaded: a
 * refusal gives handle 0 and is remembered by the texture, so later frames neither ask nor log
 * again.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/NullDevice.h"
#include "support/LogCapture.h"

namespace {

TEST(Texture2DTest, APictureTheDeviceRefusesIsAskedForOnceAndLoggedOnce) {
  engine::NullDevice device;
  device.setMaxTextureSize(4);
  // These 64 bytes serve both shapes: 8 × 2 passes the limit of 4 in width, 4 × 4 just meets it.
  const std::vector<std::uint8_t> pixels(8 * 2 * 4, 255);
  engine::RefPtr<engine::Texture2D> wide = engine::Texture2D::createWithRGBA(pixels.data(), 8, 2);
  engine::RefPtr<engine::Texture2D> small = engine::Texture2D::createWithRGBA(pixels.data(), 4, 4);

  LogCapture log;
  for (int frame = 0; frame < 80; ++frame) EXPECT_EQ(wide->getHandle(device), 0u);
  EXPECT_NE(small->getHandle(device), 0u) << "a picture within the limit is still taken";
  EXPECT_EQ(log.lines.size(), 1u) << log.all();
  EXPECT_EQ(device.getStats().textureUploads, 1u);
  engine::AutoreleasePool::getInstance().clear();
}

}  // namespace
