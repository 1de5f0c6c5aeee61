#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture2D;

// An off-screen picture to draw nodes into (the screenshot to share). Between begin() and
// end(), visit nodes into it; saveToFile writes it as PNG or JPEG (by extension) into the
// writable folder. On a device without render targets (the null device) drawing goes
// nowhere and saveToFile writes the picture's current pixels (black unless set).
class RenderTexture : public Node {
 public:
  enum class Format { PNG, JPEG };

  [[nodiscard]] static RenderTexture* create(int width, int height);
  ~RenderTexture() override;

  // Clears the picture to the colour and starts drawing into it.
  void beginWithClear(float r, float g, float b, float a);
  void begin();
  // Draws a node (and its subtree) into the picture with the default camera's view.
  void drawNode(Node* node);
  // The same through another view, e.g. a camera's (Camera::getViewProjectionMatrix), so
  // that what that camera shows lands on the picture.
  void drawNode(Node* node, const Mat4& viewProjection);
  void end();

  // Whether end() reads the picture back for saveToFile (the default). A picture only
  // shown on screen through its texture need not: the read-back waits for the GPU.
  void setReadsBack(bool value) { readsBack = value; }

  // Writes the picture; a relative name goes into the writable folder. False (and a
  // "RENDER:" log line) if it cannot be written.
  bool saveToFile(const std::string& fileName, Format format);
  bool saveToFile(const std::string& fileName);

  Texture2D* getTexture() const { return texture.get(); }
  // The sprite showing the picture (a child of this node).
  Sprite* getSprite() const { return sprite; }

 private:
  RenderTexture() = default;
  [[nodiscard]] bool initWithSize(int width, int height);

  RefPtr<Texture2D> texture;
  Sprite* sprite = nullptr;  // a child
  RenderTargetHandle target = 0;
  bool drawing = false;
  bool readsBack = true;
  std::vector<std::uint8_t> capturedPixels;  // read back at end(), top row first
  int width = 0;
  int height = 0;
};

}  // namespace engine
