#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextRenderer.h"

namespace engine {

class Texture2D;

// A node showing a line or block of text, in one of two kinds:
// - true-type: UTF-8 text drawn with a font file through SDL_ttf (colour, outline,
//   alignment, a box with wrapping). The text is rasterised into a texture of its own the
//   first time it is drawn after a change of text or style, and reused until the next one;
//   the content size is known at once (measuring does not rasterise).
// - character map: each byte of the text picks a fixed-size cell of a picture, the cells
//   read left to right and top to bottom starting at a given character (digit strips).
//   Bytes outside the picture leave their cell empty.
//
// The node's colour and opacity tint the drawn text (the text colour is baked into the
// true-type picture). The anchor point is the middle by default.
class Label : public Node {
 public:
  enum class Type { TTF, CHARMAP };

  // A true-type label; `fontFile` is a content name ("fonts/UTM Impact.ttf"). A missing
  // font logs once and the label shows nothing.
  [[nodiscard]] static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                            float fontSize, const Size& dimensions = Size::ZERO,
                                            TextHAlignment hAlignment = TextHAlignment::LEFT,
                                            TextVAlignment vAlignment = TextVAlignment::TOP);
  // A character-map label from a picture whose cells are itemWidth × itemHeight points,
  // the first cell showing `startCharacter`; none if the picture cannot be loaded.
  [[nodiscard]] static Label* createWithCharMap(const std::string& pictureFile, int itemWidth, int itemHeight,
                                                int startCharacter);
  [[nodiscard]] static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight,
                                                int startCharacter);

  Type getLabelType() const { return type; }

  virtual void setString(const std::string& text);
  const std::string& getString() const { return text; }

  // --- true-type style (ignored by character maps) ---
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return style.textColor; }
  // An outline of `size` pixels around every glyph (size ≤ 0 removes it).
  void enableOutline(const Color4B& color, int size);
  // Removes the outline.
  void disableEffect();
  int getOutlineSize() const { return style.outlineSize; }
  void setFontFile(const std::string& fontFile);
  const std::string& getFontFile() const { return style.fontFile; }
  void setFontSize(float size);
  float getFontSize() const { return style.fontSize; }
  void setAlignment(TextHAlignment hAlignment);
  void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
  void setHorizontalAlignment(TextHAlignment hAlignment);
  void setVerticalAlignment(TextVAlignment vAlignment);
  TextHAlignment getHorizontalAlignment() const { return style.hAlignment; }
  TextVAlignment getVerticalAlignment() const { return style.vAlignment; }
  // The layout box (see TextStyle::dimensions); a width wraps lines.
  void setDimensions(float width, float height);
  Size getDimensions() const { return style.dimensions; }
  // Wraps lines at the width, with a height that follows the text.
  void setMaxLineWidth(float width) { setDimensions(width, 0); }
  // The number of lines the text broke into.
  int getStringNumLines() const { return static_cast<int>(layout.lines.size()); }

  void setBlendFunc(const BlendFunc& blend) { blendFunc = blend; }
  const BlendFunc& getBlendFunc() const { return blendFunc; }

  // The texture shown (true-type: rasterised now if stale; character map: the picture).
  Texture2D* getTexture();
  // How often the true-type picture was rasterised (tests: a change re-renders, a redraw does not).
  int getRenderCount() const { return renderCount; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  Label() = default;

 private:
  [[nodiscard]] bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                 const Size& dimensions, TextHAlignment hAlignment,
                                 TextVAlignment vAlignment);
  [[nodiscard]] bool initWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharacter);
  // Measures again after a change of text or style; the picture goes stale.
  void relayout();
  void rasterise();
  void rebuildCharMapQuads();
  Color4B vertexColor() const;

  Type type = Type::TTF;
  std::string text;
  BlendFunc blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  RefPtr<Texture2D> texture;

  // True-type.
  TextStyle style;
  TextLayout layout;
  bool pictureStale = false;
  int renderCount = 0;

  // Character map: the cells' quads in the label's coordinates (white), rebuilt on setString.
  int itemWidth = 0;
  int itemHeight = 0;
  int startCharacter = 0;
  std::vector<Vertex> localVertices;
  std::vector<std::uint16_t> indices;
  std::vector<Vertex> worldVertices;  // reused every frame
};

}  // namespace engine
