/*
 * Ties a handle to its device through a token that expires with the device and a generation
 * number, so liveDevice gives none once the device is gone or its handles were invalidated after
 * assign.
 */
#include "engine/render/RenderDevice.h"

namespace engine {

RenderTargetHandle RenderDevice::createWindowLikeTarget(int width, int height, TextureHandle& texture) {
  texture = createTexture(width, height, nullptr, TextureFilter::NEAREST);
  const RenderTargetHandle target = texture ? createRenderTarget(texture, width, height) : 0;
  // A texture without a target would be left with no use, so it is destroyed and both results come
  // back 0.
  if (!target && texture) {
    destroyTexture(texture);
    texture = 0;
  }
  return target;
}

RenderDevice::RenderDevice() : lifetime(std::make_shared<RenderDevice*>(this)) {}

RenderDevice::~RenderDevice() = default;

bool RenderDevice::readPixels(int, int, int, int, std::vector<std::uint8_t>&) { return false; }

bool DeviceResource::isValidOn(const RenderDevice& on) const { return liveDevice() == &on; }

RenderDevice* DeviceResource::liveDevice() const {
  if (handle == 0) return nullptr;
  std::shared_ptr<RenderDevice*> alive = device.lock();
  if (!alive || generation != (*alive)->getGeneration()) return nullptr;
  return *alive;
}

void DeviceResource::assign(RenderDevice& on, std::uint32_t newHandle) {
  device = on.getLifetimeToken();
  generation = on.getGeneration();
  handle = newHandle;
}

}  // namespace engine
