#pragma once

#include <cstdint>

#include "engine/base/Mat4.h"
#include "engine/scene/Node.h"

namespace engine {

// Which cameras draw a node: a node is drawn by every camera whose flag is in its mask.
enum class CameraFlag : unsigned short {
  DEFAULT = 1,
  USER1 = 1 << 1,
  USER2 = 1 << 2,
  USER3 = 1 << 3,
  USER4 = 1 << 4,
  USER5 = 1 << 5,
  USER6 = 1 << 6,
  USER7 = 1 << 7,
  USER8 = 1 << 8,
};

// An orthographic camera: it shows the rectangle of its width × height whose lower-left
// corner is at the camera's world position (so moving the camera scrolls what it shows).
// A camera draws once it is somewhere inside a running scene; the scene's cameras draw in
// order of depth (lowest first, ties in order of arrival), each drawing the nodes whose
// camera mask has its flag, in z-order. The scene's own default camera has flag DEFAULT and
// depth 0; new cameras have depth -1, so by default they draw before (beneath) it.
class Camera : public Node {
 public:
  [[nodiscard]] static Camera* createOrthographic(float width, float height, float nearPlane, float farPlane);
  // An orthographic camera of the win size (near 1, far 1000).
  [[nodiscard]] static Camera* create();
  // The camera drawing at the moment (during a scene's drawing), or none.
  static const Camera* getVisitingCamera();

  CameraFlag getCameraFlag() const { return flag; }
  void setCameraFlag(CameraFlag value) { flag = value; }
  std::int8_t getDepth() const { return depth; }
  void setDepth(std::int8_t value);

  const Mat4& getProjectionMatrix() const { return projection; }
  // World → camera: the inverse of the camera's node-to-world transform.
  Mat4 getViewMatrix() const;
  Mat4 getViewProjectionMatrix() const;
  Size getViewSize() const { return viewSize; }
  // Shows a rectangle of this size from now on (same corner, same depth range): a camera
  // that covers the screen follows the window's shape this way.
  void setViewSize(Size size);
  // The rectangle of the world the camera shows.
  Rect getVisibleRect() const;

  void onEnter() override;
  void onExit() override;
  ~Camera() override;

  // Used by Scene while it draws.
  static void setVisitingCamera(const Camera* camera);

 private:
  friend class Scene;
  Camera() = default;
  [[nodiscard]] bool initOrthographic(float width, float height, float nearPlane, float farPlane);

  CameraFlag flag = CameraFlag::DEFAULT;
  std::int8_t depth = -1;
  Mat4 projection;
  Size viewSize;
  float nearPlane = 1;
  float farPlane = 1000;
  Scene* registeredScene = nullptr;  // the scene whose camera list holds this camera
};

}  // namespace engine
