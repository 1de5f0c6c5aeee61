#include "game/content/Effect.h"

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shaders.h"

Effect::Effect() {
  rendererRecreatedListener = engine::EventListenerCustom::create(
      engine::EVENT_RENDERER_RECREATED, [this](engine::EventCustom*) { rebuildProgram(); });
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
      rendererRecreatedListener, -1);
}

Effect::~Effect() {
  engine::Director::getInstance()->getEventDispatcher()->removeEventListener(rendererRecreatedListener);
}

bool Effect::initGLProgramState(const std::string& fragmentFilename) {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  std::string source = files->getStringFromFile(files->fullPathForFilename(fragmentFilename));
  // Every power-up makes an effect, and the engine keeps a state per program until the
  // end: effects of one source share one program (registered in the program cache under
  // its source), so they cost one program however often they are made.
  engine::GLProgramCache* programs = engine::Director::getInstance()->getGLProgramCache();
  const std::string cacheName = std::string(kProgramNamePrefix) + source;
  engine::GLProgram* program = programs->getGLProgram(cacheName);
  if (!program) {
    program =
        engine::GLProgram::createWithByteArrays(engine::shaders::positionTextureColorVertex, source.c_str());
    programs->addGLProgram(program, cacheName);
  }
  fragSource = source;
  glprogramstate = engine::Director::getInstance()->getGLProgramCache()->getSharedState(program);
  return glprogramstate != nullptr;
}

void Effect::rebuildProgram() {
  if (!glprogramstate) return;
  engine::GLProgram* program = glprogramstate->getGLProgram();
  program->reset();
  program->initWithByteArrays(engine::shaders::positionTextureColorVertex, fragSource.c_str());
  if (engine::RenderDevice* device = engine::Director::getInstance()->getRenderDevice())
    program->link(*device);
  program->updateUniforms();
}
