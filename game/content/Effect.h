#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"

namespace engine {
class GLProgramState;
}  // namespace engine

// A replacement look for a sprite: a shader program built from the engine's sprite vertex
// shader and a fragment shader file, wrapped in a program state to put on the sprite
// (setGLProgramState). The fragment source is kept, so when the graphics context is made
// anew ("event_renderer_recreated") the program is rebuilt from it without reading the
// file again; the program state, and every sprite holding it, stay as they are.
//
// Effects built from the same source share one program and its state (the program cache
// holds it under kProgramNamePrefix followed by the source).
//
// The effect does not know the sprites that use its state. A sprite gets its normal look
// back from the program the loading scene registers as "default_glprogram".
class Effect : public engine::Ref {
 public:
  static constexpr const char* kProgramNamePrefix = "effect:";

  // Listens for "event_renderer_recreated" (fixed priority -1) from now until destroyed.
  Effect();
  ~Effect() override;

  // Reads the fragment shader file (a content name) and builds the program and its state,
  // or takes the ones an effect of the same source built before.
  // True when a program state results. Neither the file nor the program's build is
  // checked here: an unreadable file gives an empty source, and a program that does not
  // build draws nothing (logged when it is first used).
  [[nodiscard]] bool initGLProgramState(const std::string& fragmentFilename);

  // The state to put on a sprite; none until initGLProgramState succeeded.
  engine::GLProgramState* getGLProgramState() const { return glprogramstate.get(); }
  const std::string& getFragmentSource() const { return fragSource; }

 private:
  void rebuildProgram();

  engine::RefPtr<engine::GLProgramState> glprogramstate;
  std::string fragSource;
  // Retained here as well as by the dispatcher, so it can be removed safely even after the
  // dispatcher it was added to has gone.
  engine::RefPtr<engine::EventListenerCustom> rendererRecreatedListener;
};
