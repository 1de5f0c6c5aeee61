#pragma once

#include <string>

#include "engine/scene/TextRenderer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A true-type text as a widget. Its size is the text's size (or its text area's, when one
// is set; nothing is drawn or measured before a font is given); the widget's colour and opacity tint it like
// any widget. The shadow is a copy of the text in the shadow colour drawn behind it at an offset (a blur is
// not drawn).
class Text : public Widget {
 public:
  [[nodiscard]] static Text* create();
  [[nodiscard]] static Text* create(const std::string& text, const std::string& fontName, float fontSize);
  [[nodiscard]] bool init() override;

  void setString(const std::string& text);
  // The same as setString.
  void setText(const std::string& text) { setString(text); }
  const std::string& getString() const { return string; }
  // The number of characters (UTF-8 sequences, not bytes).
  std::size_t getStringLength() const;

  void setFontName(const std::string& fontName);
  const std::string& getFontName() const { return fontName; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize; }
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return textColor; }
  void setTextHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getTextHorizontalAlignment() const { return hAlignment; }
  void setTextVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getTextVerticalAlignment() const { return vAlignment; }
  // A box the text is laid out in (a width wraps lines); zero: as large as the text.
  void setTextAreaSize(const Size& size);
  Size getTextAreaSize() const { return areaSize; }

  void enableOutline(const Color4B& color, int size = 1);
  void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2),
                    int blur = 0);
  // Removes outline and shadow.
  void disableEffect();
  bool isShadowEnabled() const { return shadowEnabled; }
  Size getShadowOffset() const { return shadowOffset; }
  Color4B getShadowColor() const { return shadowColor; }
  int getOutlineSize() const { return outlineSize; }

  void setBlendFunc(const BlendFunc& blend);

  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override;
  // None until a font is given.
  Label* getLabelRenderer() const { return label; }

 protected:
  Text() = default;
  bool adaptsToRenderer() const override { return true; }
  void onSizeChanged() override;
  [[nodiscard]] Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

 private:
  // Creates the label once a font is known and hands it every property; the shadow copies
  // everything but the colours.
  void syncLabels();
  void applyStyle(Label* target, const Color4B& color, const Color4B& outline) const;

  Label* label = nullptr;   // an internal renderer, once a font is given
  Label* shadow = nullptr;  // an internal renderer, while the shadow is on
  std::string string;
  std::string fontName;
  float fontSize = 12;
  Color4B textColor{255, 255, 255, 255};
  TextHAlignment hAlignment = TextHAlignment::LEFT;
  TextVAlignment vAlignment = TextVAlignment::TOP;
  Size areaSize;
  Color4B outlineColor{0, 0, 0, 255};
  int outlineSize = 0;
  bool shadowEnabled = false;
  Color4B shadowColor{0, 0, 0, 128};
  Size shadowOffset{2, -2};
  BlendFunc blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine::ui
