#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A button: a normal, a pressed and a disabled picture, an optional title, and a zoom of
// its pictures while pressed. It acts when a touch that began on it ends on it (the click
// callback, or ENDED in the touch callback). Touch is on from the start.
//
// While pressed it shows the pressed picture if it has one (else the normal one); when not
// bright, the disabled picture if it has one, else the normal picture dimmed. The zoom
// scales only what is drawn: the touch area stays the button's size.
class Button : public Widget {
 public:
  [[nodiscard]] static Button* create();
  [[nodiscard]] static Button* create(const std::string& normal, const std::string& pressed = "",
                                      const std::string& disabled = "",
                                      TextureResType type = TextureResType::LOCAL);
  [[nodiscard]] bool init() override;

  // Empty names leave a picture out; missing pictures are logged and left out.
  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    TextureResType type = TextureResType::LOCAL);
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return sliced; }
  void setCapInsets(float left, float top, float right, float bottom);

  // The zoom while pressed: the pictures and the title grow by `zoomScale` (0.1 = 10 %).
  void setPressedActionEnabled(bool enabled);
  bool isPressedActionEnabled() const { return pressedActionEnabled; }
  void setZoomScale(float value);
  float getZoomScale() const { return zoomScale; }

  // The title is a true-type text centred on the button; it is drawn once a font is set.
  void setTitleText(const std::string& text);
  const std::string& getTitleText() const { return titleText; }
  void setTitleFontName(const std::string& fontName);
  const std::string& getTitleFontName() const { return titleFontName; }
  void setTitleFontSize(float size);
  float getTitleFontSize() const { return titleFontSize; }
  void setTitleColor(const Color3B& color);
  const Color3B& getTitleColor() const { return titleColor; }
  // An outline of `size` pixels round the title's glyphs (0 removes it); it stays when the
  // title's text changes.
  void setTitleOutline(const Color4B& color, int size);
  int getTitleOutlineSize() const { return titleOutlineSize; }
  const Color4B& getTitleOutlineColor() const { return titleOutlineColor; }
  // None until the title has both a text and a font.
  Label* getTitleRenderer() const { return title; }

  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override { return normal; }
  PictureRenderer* getRendererNormal() const { return normal; }
  PictureRenderer* getRendererClicked() const { return pressed; }
  PictureRenderer* getRendererDisabled() const { return disabled; }

 protected:
  Button() = default;
  bool adaptsToRenderer() const override { return true; }
  void onSizeChanged() override;
  void onVisualStateChanged() override;
  [[nodiscard]] Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

 private:
  PictureRenderer* addPicture(int order);
  void updateTitle();
  void updateLook();

  // Internal renderers.
  PictureRenderer* normal = nullptr;
  PictureRenderer* pressed = nullptr;
  PictureRenderer* disabled = nullptr;
  Label* title = nullptr;
  bool sliced = false;
  bool pressedActionEnabled = true;
  float zoomScale = 0.1f;
  std::string titleText;
  std::string titleFontName;
  float titleFontSize = 14;
  Color3B titleColor = Color3B::WHITE;
  Color4B titleOutlineColor{0, 0, 0, 255};
  int titleOutlineSize = 0;
};

}  // namespace engine::ui
