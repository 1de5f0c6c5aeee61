#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// A shader program: a vertex and a fragment source, built on a render device when first
// drawn with (and built again after the device lost its context). The sources are kept so
// the program can always be rebuilt.
class GLProgram : public Ref {
 public:
  [[nodiscard]] static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
  // The engine's built-in sprite program (ProgramKind::SPRITE): the device may draw its
  // plain batches with cheaper variants. Every other program is CUSTOM.
  [[nodiscard]] static GLProgram* createSpriteProgram(const char* vertexSource, const char* fragmentSource);

  ~GLProgram() override;

  // Sets new sources; the program is rebuilt on next use. Always true: whether the sources
  // compile is known only when a device builds them (a failure is logged then).
  bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
  // Builds now on the given device; false (and a "RENDER:" log line) when it does not compile.
  bool link(RenderDevice& device);
  // Forgets the device program (it is built again on next use).
  void reset();
  // Kept for callers written against GL engines: uniforms are sent with every draw here,
  // so there is nothing to update.
  void updateUniforms() {}

  // The handle on `device`, building the program first if needed; 0 when it does not build
  // (it is not tried again until the sources change or the context is made anew).
  ProgramHandle getHandle(RenderDevice& device);

  // Changes with every new pair of sources (a rebuilt program may get its old handle back).
  std::uint32_t getVersion() const { return version; }

  ProgramKind getKind() const { return kind; }
  const std::string& getVertexSource() const { return vertexSource; }
  const std::string& getFragmentSource() const { return fragmentSource; }

 private:
  GLProgram() = default;
  void destroyOnDevice();

  std::string vertexSource;
  std::string fragmentSource;
  std::uint32_t version = 0;
  ProgramKind kind = ProgramKind::CUSTOM;
  DeviceResource resource;
  // The device (and its generation) on which the sources last failed to build.
  std::weak_ptr<RenderDevice*> failedDevice;
  std::uint32_t failedGeneration = 0;
};

}  // namespace engine
