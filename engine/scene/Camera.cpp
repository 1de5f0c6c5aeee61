/*
 * Gives a scene node an orthographic projection and derives its view from the node's place in the
 * world. A camera joins its scene's list on entering and leaves it on exit or destruction, and a
 * changed depth marks that list dirty.
 */
#include "engine/scene/Camera.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"

namespace engine {

namespace {
// One slot for the whole program, returned by reference so that getter and setter share it. It
// does not retain the camera.
const Camera*& visitingCamera() {
  static const Camera* camera = nullptr;
  return camera;
}
}  // namespace

Camera* Camera::createOrthographic(float width, float height, float nearPlane, float farPlane) {
  auto* camera = new Camera();
  if (!camera->initOrthographic(width, height, nearPlane, farPlane)) {
    // Not autoreleased yet, so a failed camera is deleted directly.
    delete camera;
    return nullptr;
  }
  camera->autorelease();
  return camera;
}

Camera* Camera::create() {
  SceneContext* context = SceneContext::getCurrent();
  Size size = context ? context->getWinSize() : Size();
  return createOrthographic(size.width, size.height, 1, 1000);
}

const Camera* Camera::getVisitingCamera() { return visitingCamera(); }

void Camera::setVisitingCamera(const Camera* camera) { visitingCamera() = camera; }

bool Camera::initOrthographic(float width, float height, float newNear, float newFar) {
  ENGINE_ASSERT(width > 0 && height > 0 && newFar > newNear, "a camera needs a size and a depth range");
  if (!Node::init()) return false;
  viewSize = Size(width, height);
  nearPlane = newNear;
  farPlane = newFar;
  // The view's origin is its lower left corner, not its centre. With a size of 800 × 600 and a
  // node transform that only moves by (100, 50), getVisibleRect spans x 100 to 900 and y 50 to
  // 650.
  projection = Mat4::orthographic(0, width, 0, height, nearPlane, farPlane);
  return true;
}

void Camera::setViewSize(Size size) {
  ENGINE_ASSERT(size.width > 0 && size.height > 0, "a camera needs a size");
  if (size == viewSize) return;
  viewSize = size;
  projection = Mat4::orthographic(0, size.width, 0, size.height, nearPlane, farPlane);
}

void Camera::setDepth(std::int8_t value) {
  if (depth == value) return;
  depth = value;
  if (registeredScene) registeredScene->markCamerasDirty();
}

Mat4 Camera::getViewMatrix() const {
  // Rotation and scale of a camera are not used; its view is the inverse of its place.
  return Mat4::fromAffine(getNodeToWorldTransform().inverse());
}

// The view applies first: world to camera space, then to clip space.
Mat4 Camera::getViewProjectionMatrix() const { return projection * getViewMatrix(); }

Rect Camera::getVisibleRect() const {
  return getNodeToWorldTransform().apply(Rect(0, 0, viewSize.width, viewSize.height));
}

Camera::~Camera() {
  // Covers a camera that is still registered, such as a default camera, which onExit leaves in
  // place.
  if (registeredScene) registeredScene->removeCamera(this);
}

void Camera::onEnter() {
  Node::onEnter();
  if (Scene* scene = getScene()) scene->addCamera(this);
}

void Camera::onExit() {
  if (registeredScene && registeredScene->getDefaultCamera() != this) registeredScene->removeCamera(this);
  Node::onExit();
}

}  // namespace engine
