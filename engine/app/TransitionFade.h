#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that fades from the running scene through a colour (black) into the next one.
// For the first half of the duration it draws the old scene under an overlay growing
// opaque; for the second half the new scene under an overlay fading out. Input is blocked
// while it runs.
//
// Lifetimes: the old scene gets onExitTransitionDidStart when the transition starts, keeps
// running through the first half, and gets onExit and cleanup at the half-way point, where
// it is released. The new scene gets onEnter at the half-way point and
// onEnterTransitionDidFinish at the end, when the Director replaces the transition by it.
// A fade that is itself faded out by a later one never hands over: its new scene leaves
// with it when the later fade reaches black.
class TransitionFade : public Scene {
 public:
  [[nodiscard]] static TransitionFade* create(float duration, Scene* scene,
                                              const Color3B& color = Color3B::BLACK);

  void onEnter() override;
  void onExit() override;
  void render(Renderer& renderer) override;
  void update(float dt) override;

  Scene* getInScene() const { return inScene.get(); }
  float getDuration() const { return duration; }
  // Seconds since the transition started.
  float getElapsed() const { return elapsed; }

 private:
  TransitionFade() = default;
  [[nodiscard]] bool initWithDuration(float seconds, Scene* scene, const Color3B& color);
  void drawOverlay(Renderer& renderer, float alpha);

  RefPtr<Scene> inScene;
  RefPtr<Scene> outScene;
  Color3B color;
  float duration = 0;
  float elapsed = 0;
  bool switched = false;  // the new scene entered (second half)
  bool finished = false;
  bool handedOver = false;  // the Director was asked to replace this fade by the new scene
};

}  // namespace engine
