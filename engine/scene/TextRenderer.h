#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class FontCache;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// How a true-type text looks.
struct TextStyle {
  std::string fontFile;  // a content name or full path
  float fontSize = 12;   // points
  Color4B textColor{255, 255, 255, 255};
  Color4B outlineColor{0, 0, 0, 255};
  int outlineSize = 0;  // pixels around every glyph, 0 for none
  TextHAlignment hAlignment = TextHAlignment::LEFT;
  TextVAlignment vAlignment = TextVAlignment::TOP;
  // The box the text is laid out in: a width > 0 wraps lines at it (between words, inside
  // a word only when the word alone is wider); a height > 0 fixes the picture's height
  // (lines beyond it are cut). Zero: as large as the text.
  Size dimensions;

  bool operator==(const TextStyle&) const = default;
};

// The lines a text breaks into, and the size of its picture.
struct TextLayout {
  std::vector<std::string> lines;
  int width = 0;
  int height = 0;
  int lineHeight = 0;
};

// A text rasterised with SDL_ttf: premultiplied RGBA, top row first.
struct TextPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Breaks UTF-8 text into lines ('\n' and wrapping) and measures it. False when the font
// cannot be had (already logged by the font cache).
bool layoutText(FontCache& fonts, const std::string& text, const TextStyle& style, TextLayout& layout);
// Draws a laid-out text: each line in the text colour over its outline, aligned in the
// picture. An empty layout gives an empty picture.
bool renderText(FontCache& fonts, const TextLayout& layout, const TextStyle& style, TextPicture& picture);

}  // namespace engine
