#include "engine/app/TransitionFade.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  auto* transition = new TransitionFade();
  if (!transition->initWithDuration(duration, scene, color)) {
    delete transition;
    return nullptr;
  }
  transition->autorelease();
  return transition;
}

bool TransitionFade::initWithDuration(float seconds, Scene* scene, const Color3B& newColor) {
  ENGINE_ASSERT(scene, "a transition needs the scene it leads to");
  if (!Scene::init()) return false;
  duration = seconds > 0 ? seconds : 0;
  inScene = scene;
  // The scene running now is the one faded out.
  outScene = Director::getInstance()->getRunningScene();
  color = newColor;
  return true;
}

void TransitionFade::onEnter() {
  Scene::onEnter();
  // The new scene runs in this fade's tree until it takes over.
  inScene->setSceneContext(getSceneContext());
  Director::getInstance()->getEventDispatcher()->setInputBlocked(true);
  if (outScene) outScene->onExitTransitionDidStart();
  elapsed = 0;
  switched = false;
  finished = false;
  handedOver = false;
  scheduleUpdate();
  if (duration <= 0) update(0);
}

void TransitionFade::update(float dt) {
  if (finished) return;
  elapsed += dt;
  const float half = duration / 2;
  if (!switched && elapsed + 1e-6f >= half) {
    // Black: the old scene leaves and the new one enters, unseen.
    switched = true;
    if (outScene) {
      RefPtr<Scene> leaving = outScene;
      outScene = nullptr;
      if (leaving->isRunning()) leaving->onExit();
      leaving->cleanup();
    }
    inScene->onEnter();
  }
  if (switched && elapsed + 1e-6f >= duration) {
    finished = true;
    // Hand over only while this fade is what the Director shows and nothing else is
    // waiting: a later fade drawing this one as its old scene, or a scene already asked
    // for, decides what comes next, and the new scene here leaves with this fade.
    Director* director = Director::getInstance();
    if (director->getRunningScene() == this && !director->getNextScene()) {
      handedOver = true;
      director->replaceScene(inScene.get());
    }
  }
}

void TransitionFade::onExit() {
  Director::getInstance()->getEventDispatcher()->setInputBlocked(false);
  // Cut short by another replacement (or ended without handing over): whichever scene
  // still runs here leaves with it.
  if (!handedOver) {
    if (switched && inScene->isRunning()) {
      inScene->onExit();
      inScene->cleanup();
    } else if (!switched && outScene && outScene->isRunning()) {
      outScene->onExit();
      outScene->cleanup();
    }
  }
  outScene = nullptr;
  Scene::onExit();
}

void TransitionFade::render(Renderer& renderer) {
  const float half = duration / 2;
  float alpha;
  if (!switched) {
    if (outScene) outScene->render(renderer);
    alpha = half > 0 ? elapsed / half : 1;
  } else {
    inScene->render(renderer);
    alpha = half > 0 ? 1 - (elapsed - half) / half : 0;
  }
  drawOverlay(renderer, alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha));
}

void TransitionFade::drawOverlay(Renderer& renderer, float alpha) {
  if (alpha <= 0) return;
  Size size = getContentSize();
  auto a = static_cast<std::uint8_t>(alpha * 255 + 0.5f);
  // Premultiplied like every vertex colour.
  Color4B shade(static_cast<std::uint8_t>(color.r * a / 255), static_cast<std::uint8_t>(color.g * a / 255),
                static_cast<std::uint8_t>(color.b * a / 255), a);
  auto vertex = [&](float x, float y) {
    Vertex v;
    v.position = Vec3(x, y, 0);
    v.color = shade;
    v.u = v.v = 0.5f;
    return v;
  };
  Quad quad{vertex(0, size.height), vertex(0, 0), vertex(size.width, size.height), vertex(size.width, 0)};
  renderer.beginCamera(Mat4::orthographic(0, size.width, 0, size.height, 1, 1000));
  renderer.addQuad(quad, renderer.getWhiteTexture(), nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
  renderer.endCamera();
}

}  // namespace engine
