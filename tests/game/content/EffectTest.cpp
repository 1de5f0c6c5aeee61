/*
 * Follows an Effect from shader file to drawn frame. initGLProgramState reads a fragment source
 * and pairs it with the engine's sprite vertex shader, and the resulting state is put on sprites.
 * Programs are shared between effects and outlive them, and every live effect listens for a
 * recreated renderer so that its program can be built again. The tests read the draws and counters
 * of the fixture's render device, so the order of resetting, stepping and reading matters.
 */
#include "game/content/Effect.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/TemporaryContent.h"

namespace {

// Plain texture times colour. The tests care about its text, which the program must hand back
// unchanged, and not about the look.
constexpr const char* SEPIA = R"(precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_fragmentColor; }
)";

class EffectTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The path is kept because one test deletes the file after the program has been built.
    shaderPath = content.write("example_sepia.fsh", SEPIA);
    // What the loading scene does with the standard sprite program.
    auto* programs = engine::Director::getInstance()->getGLProgramCache();
    // Registers the same program under a second name; the end of the power-up fetches it by that
    // name.
    programs->addGLProgram(programs->getGLProgram(engine::ProgramNames::positionTextureColor),
                           "default_glprogram");
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // One texture for all sprites, so that only a different program can split them into separate
    // draws.
    texture = engine::Texture2D::createWithRGBA(white, 1, 1);
  }

  // The programs the last frame drew with, in order.
  std::vector<engine::ProgramHandle> drawnPrograms() const {
    std::vector<engine::ProgramHandle> programs;
    // One entry for each draw call, not for each sprite: two sprites in one batch give a single
    // handle.
    for (const auto& draw : device.getDraws()) programs.push_back(draw.program);
    return programs;
  }

  void frame() {
    // Draws and counters start from nothing, so what is read afterwards belongs to this frame
    // alone.
    device.resetStats();
    step(1.0f / 60);
  }

  TemporaryContent content{*engine::Director::getInstance()->getFileUtils()};
  std::string shaderPath;
  engine::RefPtr<engine::Texture2D> texture;
};

TEST_F(EffectTest, EffectsOfOneSourceShareOneProgramAndState) {
  engine::RefPtr<Effect> first(new Effect());
  first->release();  // the RefPtr holds the one reference
  engine::RefPtr<Effect> second(new Effect());
  second->release();
  ASSERT_TRUE(first->initGLProgramState("example_sepia.fsh"));
  ASSERT_TRUE(second->initGLProgramState("example_sepia.fsh"));
  // A power-up makes a new effect each time; a new program each time would pile up.
  EXPECT_EQ(first->getGLProgramState(), second->getGLProgramState());
  EXPECT_EQ(first->getGLProgramState()->getGLProgram(), second->getGLProgramState()->getGLProgram());
  // The program outlives both effects, and another source gets its own.
  engine::GLProgram* shared = first->getGLProgramState()->getGLProgram();
  first = nullptr;
  second = nullptr;
  // Only a comment line is added. The shader would draw the same, but the changed source in a
  // second file still gets its own program.
  content.write("other.fsh", std::string(SEPIA) + "// another\n");
  engine::RefPtr<Effect> third(new Effect());
  third->release();
  ASSERT_TRUE(third->initGLProgramState("other.fsh"));
  EXPECT_NE(third->getGLProgramState()->getGLProgram(), shared);
  engine::RefPtr<Effect> fourth(new Effect());
  fourth->release();
  ASSERT_TRUE(fourth->initGLProgramState("example_sepia.fsh"));
  // No effect was using the first program any more, yet asking for its source again finds it
  // instead of building another.
  EXPECT_EQ(fourth->getGLProgramState()->getGLProgram(), shared);
  EXPECT_EQ(fourth->getFragmentSource(), SEPIA);
  EXPECT_EQ(shared->getVertexSource(), engine::shaders::positionTextureColorVertex)
      << "the engine's own sprite vertex shader";
}

TEST_F(EffectTest, ASpriteDrawsThroughItsEffectUntilGivenTheDefaultProgramBack) {
  engine::Scene* scene = runScene();
  engine::Sprite* plain = engine::Sprite::createWithTexture(texture);
  engine::Sprite* powered = engine::Sprite::createWithTexture(texture);
  scene->addChild(plain);
  scene->addChild(powered);

  // The power-up: an effect handed to the pool, its state put on the sprite.
  auto* effect = new Effect();
  // The pool holds the only reference to the effect, so the state has to be kept alive by the
  // sprite once the pool lets go.
  effect->autorelease();
  ASSERT_TRUE(effect->initGLProgramState("example_sepia.fsh"));
  powered->setGLProgramState(effect->getGLProgramState());
  frame();
  std::vector<engine::ProgramHandle> programs = drawnPrograms();
  ASSERT_EQ(programs.size(), 2u) << "a different program breaks the batch";
  EXPECT_NE(programs[0], programs[1]);
  frame();
  EXPECT_EQ(drawnPrograms().size(), 2u) << "the sprite keeps the state after the effect itself has gone";

  // The end of the power-up.
  engine::GLProgram* normal =
      engine::Director::getInstance()->getGLProgramCache()->getGLProgram("default_glprogram");
  // The shared state of the default program is what makes batching possible again: the sprite then
  // matches its plain neighbour in texture and program.
  powered->setGLProgramState(engine::Director::getInstance()->getGLProgramCache()->getSharedState(normal));
  frame();
  EXPECT_EQ(powered->getGLProgramState()->getGLProgram(), normal);
  programs = drawnPrograms();
  ASSERT_EQ(programs.size(), 1u) << "back in one batch with the plain sprite";
  EXPECT_EQ(programs[0], normal->getHandle(device));
}

TEST_F(EffectTest, ARecreatedContextRebuildsTheProgramFromTheKeptSource) {
  engine::Scene* scene = runScene();
  engine::RefPtr<Effect> effect(new Effect());
  effect->release();
  ASSERT_TRUE(effect->initGLProgramState("example_sepia.fsh"));
  engine::Sprite* powered = engine::Sprite::createWithTexture(texture);
  powered->setGLProgramState(effect->getGLProgramState());
  scene->addChild(powered);
  frame();
  // Taken after frame(), which resets the counters, and compared before the next frame() would
  // reset them again.
  const std::size_t built = device.getStats().programsCreated;

  std::remove(shaderPath.c_str());  // the rebuild must not need the file
  device.simulateContextLoss();
  // The loss comes first and the event second, as the rebuild has to create its program on the new
  // context.
  director->getEventDispatcher()->dispatchCustomEvent(engine::EVENT_RENDERER_RECREATED);

  engine::GLProgram* program = effect->getGLProgramState()->getGLProgram();
  EXPECT_EQ(program->getFragmentSource(), SEPIA);
  // No frame has been drawn since the event, so the extra program was built while handling it and
  // not at the next draw.
  EXPECT_EQ(device.getStats().programsCreated, built + 1) << "linked at once, on the new context";
  EXPECT_EQ(powered->getGLProgramState(), effect->getGLProgramState()) << "the sprite keeps its state";
  frame();
  ASSERT_EQ(drawnPrograms().size(), 1u);
  EXPECT_EQ(drawnPrograms()[0], program->getHandle(device));
  // Rules out that the two handles above matched only because both were zero.
  EXPECT_NE(drawnPrograms()[0], 0u);
}

TEST_F(EffectTest, ListensForTheNewContextExactlyAsLongAsItLives) {
  const std::size_t before = director->getEventDispatcher()->getListenerCount();
  {
    engine::RefPtr<Effect> effect(new Effect());
    effect->release();
    // The effect has loaded no shader yet, so it is the constructor that registers the listener;
    // the count after the block shows the destructor taking it away.
    EXPECT_EQ(director->getEventDispatcher()->getListenerCount(), before + 1);
  }
  EXPECT_EQ(director->getEventDispatcher()->getListenerCount(), before);
  // No effect is left to hear it: nothing happens.
  director->getEventDispatcher()->dispatchCustomEvent(engine::EVENT_RENDERER_RECREATED);
}

TEST_F(EffectTest, AMissingShaderFileStillGivesAStateThatDrawsNothing) {
  engine::Scene* scene = runScene();
  engine::RefPtr<Effect> effect(new Effect());
  effect->release();
  // The result is true even without the file, so a caller cannot learn of the missing shader here.
  // The state exists and can be put on a sprite, and the empty source shows what happened.
  EXPECT_TRUE(effect->initGLProgramState("no_such_shader.fsh"));
  EXPECT_EQ(effect->getFragmentSource(), "");
  engine::Sprite* powered = engine::Sprite::createWithTexture(texture);
  powered->setGLProgramState(effect->getGLProgramState());
  scene->addChild(powered);
  frame();
  EXPECT_EQ(device.getStats().drawCalls, 0u) << "a program that does not build draws nothing";
}

}  // namespace
