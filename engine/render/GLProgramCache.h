#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"

namespace engine {

// The programs by name (the Director owns one). It holds the built-in programs
// (ProgramNames) from the start, and any program a caller registers ("default_glprogram").
class GLProgramCache {
 public:
  GLProgramCache();
  GLProgramCache(const GLProgramCache&) = delete;
  GLProgramCache& operator=(const GLProgramCache&) = delete;

  // Registers (retains) the program under the name, replacing an earlier one of that name.
  void addGLProgram(GLProgram* program, const std::string& name);
  // The program of that name, or none. Looked up without building a string: the renderer
  // asks for the built-in program every batch.
  GLProgram* getGLProgram(std::string_view name) const;
  // Rebuilds the built-in programs from their sources (after a lost context).
  void reloadDefaultGLPrograms();

  // The shared state of a program without uniform values of its own: one per program,
  // kept (with its program) as long as the cache.
  GLProgramState* getSharedState(GLProgram* program);

 private:
  std::map<std::string, RefPtr<GLProgram>, std::less<>> programs;
  // Each state retains its program, so the keys stay valid.
  std::map<GLProgram*, RefPtr<GLProgramState>> sharedStates;
};

}  // namespace engine
