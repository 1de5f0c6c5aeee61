#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneContext.h"

namespace engine {

Scene* Scene::create() {
  auto* scene = new Scene();
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

Scene::~Scene() {
  for (Camera* camera : cameras) camera->registeredScene = nullptr;
}

bool Scene::init() {
  if (!Node::init()) return false;
  if (getSceneContext()) setContentSize(getSceneContext()->getWinSize());
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  defaultCamera = Camera::create();
  defaultCamera->setCameraFlag(CameraFlag::DEFAULT);
  defaultCamera->setDepth(0);
  addChild(defaultCamera);
  // Registered at once and for good, so a scene drawn without running (tests) has it too.
  addCamera(defaultCamera);
  return true;
}

void Scene::addCamera(Camera* camera) {
  if (camera->registeredScene == this) return;
  if (camera->registeredScene) camera->registeredScene->removeCamera(camera);
  cameras.push_back(camera);
  camera->registeredScene = this;
  camerasDirty = true;
}

void Scene::removeCamera(Camera* camera) {
  std::erase(cameras, camera);
  camera->registeredScene = nullptr;
  if (camera == defaultCamera) defaultCamera = nullptr;
  camerasDirty = true;
}

const std::vector<Camera*>& Scene::getCameras() {
  if (camerasDirty) {
    // Stable: cameras of equal depth draw in the order they joined the scene.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->getDepth() < b->getDepth(); });
    camerasDirty = false;
  }
  return cameras;
}

void Scene::render(Renderer& renderer) {
  // The default camera shows the whole visible area: after the window changed shape it
  // takes the new one, so what it draws keeps its proportions (round stays round).
  const Size winSize = getSceneContext() ? getSceneContext()->getWinSize() : Size();
  if (defaultCamera && winSize.width > 0 && winSize.height > 0 && defaultCamera->getViewSize() != winSize) {
    defaultCamera->setViewSize(winSize);
    setContentSize(winSize);
  }
  // A copy: a camera removed while drawing (it should not be) would otherwise break the walk.
  drawingCameras = getCameras();
  for (const Camera* camera : drawingCameras) {
    if (!camera->isVisible()) continue;
    Camera::setVisitingCamera(camera);
    renderer.beginCamera(camera->getViewProjectionMatrix());
    visit(renderer, AffineTransform::IDENTITY, static_cast<unsigned short>(camera->getCameraFlag()));
    renderer.endCamera();
  }
  Camera::setVisitingCamera(nullptr);
}

}  // namespace engine
