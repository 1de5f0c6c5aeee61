#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Camera;

// The root of a screen. Its size is the win size; it owns a default camera (flag DEFAULT,
// depth 0) created with it as a child, and draws itself once per camera, in depth order.
// The default camera and the scene's size follow the win size when the window changes shape.
class Scene : public Node {
 public:
  [[nodiscard]] static Scene* create();
  ~Scene() override;

  [[nodiscard]] bool init() override;
  // The cameras of this scene in drawing order (only those inside the scene while it runs).
  const std::vector<Camera*>& getCameras();
  Camera* getDefaultCamera() const { return defaultCamera; }

  // Draws the scene: for each camera in order, the nodes its flag selects.
  virtual void render(Renderer& renderer);

  // Used by cameras entering and leaving the scene (the default camera stays registered).
  void addCamera(Camera* camera);
  void removeCamera(Camera* camera);
  void markCamerasDirty() { camerasDirty = true; }

 protected:
  Scene() = default;

 private:
  Camera* defaultCamera = nullptr;      // a child; the scene retains it as one
  std::vector<Camera*> cameras;         // not retained: each is in the scene's tree
  std::vector<Camera*> drawingCameras;  // render's copy of `cameras`, kept to spare an allocation per frame
  bool camerasDirty = false;
};

}  // namespace engine
