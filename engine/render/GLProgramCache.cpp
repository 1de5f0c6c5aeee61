/*
 * Keeps programs under string names, and one state per program for sprites that share it. The
 * constructor registers the built-in sprite program, so lookups for it succeed from then on, while
 * an unknown name gives null. Shared states are made on first request and found again by the
 * program's address.
 */
#include "engine/render/GLProgramCache.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Shaders.h"

namespace engine {

GLProgramCache::GLProgramCache() {
  addGLProgram(GLProgram::createSpriteProgram(shaders::positionTextureColorVertex,
                                              shaders::positionTextureColorFragment),
               ProgramNames::positionTextureColor);
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
  ENGINE_ASSERT(program, "no program to register");
  programs[name] = program;
}

GLProgram* GLProgramCache::getGLProgram(std::string_view name) const {
  auto found = programs.find(name);
  return found == programs.end() ? nullptr : found->second.get();
}

void GLProgramCache::reloadDefaultGLPrograms() {
  if (GLProgram* program = getGLProgram(ProgramNames::positionTextureColor)) {
    program->reset();
    // The same object is refilled, not replaced, so pointers to it and its entry in sharedStates
    // stay good.
    program->initWithByteArrays(shaders::positionTextureColorVertex, shaders::positionTextureColorFragment);
  }
}

GLProgramState* GLProgramCache::getSharedState(GLProgram* program) {
  ENGINE_ASSERT(program, "a program state needs a program");
  auto found = sharedStates.find(program);
  if (found != sharedStates.end()) return found->second.get();
  GLProgramState* state = GLProgramState::create(program);
  // The map's reference keeps the autoreleased state alive once the pool lets go of it.
  sharedStates[program] = state;
  return state;
}

}  // namespace engine
