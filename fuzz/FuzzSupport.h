#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/NullDevice.h"

namespace engine {
class Scene;
}  // namespace engine

namespace fuzz {

// Silences the engine's log (a fuzzer runs each input thousands of times a second), once
// per process, and points the content root at the hand-written assets and the writable
// folder at the process's scratch folder, every time (a purged Director forgets them).
void prepareProcess();

// A folder of this process for the files an input is written to: on a memory file system
// when there is one, so that the atomic writes' syncs cost nothing.
const std::string& scratchFolder();
// Writes the bytes to `name` in the scratch folder and returns its full path.
std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size);

// A director drawing on a null device with a running scene, for one input; everything the
// input built goes with it.
class EngineSession {
 public:
  EngineSession();
  ~EngineSession();
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  engine::Scene* getScene() const { return scene; }
  void step(int frames, float dt = 1.0f / 60);

 private:
  engine::NullDevice device;
  engine::Scene* scene = nullptr;
};

}  // namespace fuzz
