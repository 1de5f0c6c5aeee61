/*
 * Keeps a pair of shader sources and turns them into a device program only when a handle is asked
 * for. getHandle returns the stored handle while it is valid on the device, and otherwise builds
 * and stores a new one. A failed build is recorded too, and holds until new sources, reset or link
 * clear it, or the device or its generation differs.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"

namespace engine {

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
  auto* program = new GLProgram();
  program->initWithByteArrays(vertexSource, fragmentSource);
  program->autorelease();
  return program;
}

GLProgram* GLProgram::createSpriteProgram(const char* vertexSource, const char* fragmentSource) {
  GLProgram* program = createWithByteArrays(vertexSource, fragmentSource);
  // Still in time after the sources are set, since the kind is first read when getHandle builds.
  program->kind = ProgramKind::SPRITE;
  return program;
}

GLProgram::~GLProgram() { destroyOnDevice(); }

bool GLProgram::initWithByteArrays(const char* newVertexSource, const char* newFragmentSource) {
  reset();
  vertexSource = newVertexSource ? newVertexSource : "";
  fragmentSource = newFragmentSource ? newFragmentSource : "";
  ++version;
  return true;
}

bool GLProgram::link(RenderDevice& device) {
  // Without this a recorded failure would make getHandle return 0 with no new attempt.
  failedDevice.reset();
  return getHandle(device) != 0;
}

void GLProgram::reset() {
  destroyOnDevice();
  failedDevice.reset();
}

ProgramHandle GLProgram::getHandle(RenderDevice& device) {
  if (resource.isValidOn(device)) return resource.handle;
  // Sources that failed on this device are not compiled again every frame.
  std::shared_ptr<RenderDevice*> failedOn = failedDevice.lock();
  // An expired token locks to null and counts as no recorded failure.
  if (failedOn && *failedOn == &device && failedGeneration == device.getGeneration()) return 0;
  destroyOnDevice();
  std::string errorLog;
  ProgramHandle handle = device.createProgram(vertexSource, fragmentSource, kind, errorLog);
  if (handle == 0) {
    logError("RENDER", "shader program does not build: %s", errorLog.c_str());
    failedDevice = device.getLifetimeToken();
    failedGeneration = device.getGeneration();
    return 0;
  }
  failedDevice.reset();
  resource.assign(device, handle);
  return handle;
}

void GLProgram::destroyOnDevice() {
  if (RenderDevice* device = resource.liveDevice()) device->destroyProgram(resource.handle);
  resource = DeviceResource();
}

}  // namespace engine
