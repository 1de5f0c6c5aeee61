/*
 * Turns styled text into pixels in two steps: layoutText splits it into lines and sizes the
 * picture, and renderText paints those lines into a premultiplied RGBA buffer. Both take the font
 * from the font cache by file and rounded size, so they need the same style for the measurements
 * to match. Text is measured with the plain font and the outline is added by arithmetic. Painting
 * runs front to back: glyphs first, then the outline in whatever they left uncovered.
 */
#include "engine/scene/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/FontCache.h"

namespace engine {

namespace {

// Halves round away from zero, so 12.5 becomes 13; anything that would round below 1 is raised to
// 1.
int pointSize(const TextStyle& style) { return std::max(1, static_cast<int>(std::lround(style.fontSize))); }

int widthOf(TTF_Font* font, const std::string& text) {
  if (text.empty()) return 0;
  int width = 0;
  int height = 0;
  TTF_SizeUTF8(font, text.c_str(), &width, &height);
  return width;
}

// The byte length of the UTF-8 sequence starting with `lead` (1 for stray bytes, so
// broken text still advances).
std::size_t sequenceLength(unsigned char lead) {
  // Tested from the highest lead byte down: 0xE2 is below 0xF0 but not below 0xE0, so it starts
  // three bytes.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Splits a word wider than the line at code-point boundaries.
void breakLongWord(TTF_Font* font, const std::string& word, int maxWidth, std::vector<std::string>& lines,
                   std::string& current) {
  // The line comes in empty and leaves holding the tail of the word, so the next word can still
  // join it.
  std::size_t at = 0;
  while (at < word.size()) {
    // Clipped to the bytes left, in case the text ends inside a sequence.
    std::size_t length = std::min(sequenceLength(static_cast<unsigned char>(word[at])), word.size() - at);
    std::string candidate = current + word.substr(at, length);
    // An empty line accepts its first code point even if that is too wide; otherwise empty lines
    // would be emitted.
    if (!current.empty() && widthOf(font, candidate) > maxWidth) {
      lines.push_back(current);
      current = word.substr(at, length);
    } else {
      current = candidate;
    }
    at += length;
  }
}

void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                   std::vector<std::string>& lines) {
  // Greedy filling: with room for five equally wide characters, "aa bb cc" becomes "aa bb" and
  // "cc".
  std::string current;
  std::size_t at = 0;
  // The bound is inclusive so that an empty paragraph still makes one pass; the last word sets the
  // position to size + 1, which ends the loop.
  while (at <= paragraph.size()) {
    std::size_t space = paragraph.find(' ', at);
    if (space == std::string::npos) space = paragraph.size();
    std::string word = paragraph.substr(at, space - at);
    std::string candidate = current.empty() ? word : current + " " + word;
    if (widthOf(font, candidate) <= maxWidth) {
      current = candidate;
    } else {
      if (!current.empty()) lines.push_back(current);
      current.clear();
      if (widthOf(font, word) > maxWidth) {
        breakLongWord(font, word, maxWidth, lines, current);
      } else {
        current = word;
      }
    }
    at = space + 1;
  }
  // Pushed even when empty, so a blank paragraph keeps its line in the layout.
  lines.push_back(current);
}

// Coverage (0…255) of a line drawn in white, as an SDL surface; none for an empty line.
SDL_Surface* coverage(TTF_Font* font, const std::string& line) {
  if (line.empty()) return nullptr;
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!drawn) return nullptr;
  // Fixes the byte order to R, G, B, A on every platform, so paintUnder finds alpha at byte 3. The
  // caller frees the returned surface.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  return converted;
}

// Paints `color` (straight alpha) through the coverage of `surface` at (left, top), under
// what is already painted (so the outline, drawn second, stays behind the glyphs).
void paintUnder(TextPicture& picture, SDL_Surface* surface, int left, int top, const Color4B& color) {
  if (!surface) return;
  SDL_LockSurface(surface);
  const float colorAlpha = color.a / 255.0f;
  for (int y = 0; y < surface->h; ++y) {
    int row = top + y;
    // Rows and columns outside the picture are skipped; this is what cuts text larger than a fixed
    // box.
    if (row < 0 || row >= picture.height) continue;
    // Rows are stepped by pitch, since a surface row may be padded beyond width × 4 bytes.
    const auto* source =
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      int column = left + x;
      if (column < 0 || column >= picture.width) continue;
      // Glyph coverage times the colour's own alpha: full coverage with alpha 51 gives 0.2.
      float alpha = source[x * 4 + 3] / 255.0f * colorAlpha;
      if (alpha <= 0) continue;
      std::uint8_t* out = &picture.pixels[(static_cast<std::size_t>(row) * picture.width + column) * 4];
      // Premultiplied "under": what is there keeps its share, the new colour fills the rest.
      float remaining = 1.0f - out[3] / 255.0f;
      // Over an opaque pixel the share is 0 and nothing changes. On an empty pixel with alpha 0.5,
      // a channel of 200 becomes 100 and alpha becomes 128; the added 0.5 rounds to nearest, and
      // the cap keeps the sum within a byte.
      float share = alpha * remaining;
      out[0] = static_cast<std::uint8_t>(std::min(255.0f, out[0] + color.r * share + 0.5f));
      out[1] = static_cast<std::uint8_t>(std::min(255.0f, out[1] + color.g * share + 0.5f));
      out[2] = static_cast<std::uint8_t>(std::min(255.0f, out[2] + color.b * share + 0.5f));
      out[3] = static_cast<std::uint8_t>(std::min(255.0f, out[3] + 255.0f * share + 0.5f));
    }
  }
  SDL_UnlockSurface(surface);
}

}  // namespace

bool layoutText(FontCache& fonts, const std::string& text, const TextStyle& style, TextLayout& layout) {
  layout = TextLayout();
  TTF_Font* font = fonts.getFont(style.fontFile, pointSize(style));
  if (!font) return false;

  const int outline = std::max(0, style.outlineSize);
  // The outline takes room on both sides: a box 200 wide with an outline of 3 leaves 194 for the
  // glyphs. A value of 0 means no wrapping.
  const int wrapWidth =
      style.dimensions.width > 0 ? static_cast<int>(style.dimensions.width) - 2 * outline : 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t newline = text.find('\n', at);
    if (newline == std::string::npos) newline = text.size();
    std::string paragraph = text.substr(at, newline - at);
    // Text with CR LF line ends would otherwise carry the CR into the line.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    if (wrapWidth > 0) {
      wrapParagraph(font, paragraph, wrapWidth, layout.lines);
    } else {
      layout.lines.push_back(paragraph);
    }
    at = newline + 1;
  }
  // The loop yields one empty line for empty text; dropping it gives a size of 0 unless the box
  // fixes one.
  if (text.empty()) layout.lines.clear();

  layout.lineHeight = TTF_FontLineSkip(font);
  int widest = 0;
  for (const std::string& line : layout.lines) widest = std::max(widest, widthOf(font, line));
  // A fixed width is used as given, rounded up; otherwise the widest line plus the outline on both
  // sides decides.
  layout.width = style.dimensions.width > 0 ? static_cast<int>(std::ceil(style.dimensions.width))
                                            : (layout.lines.empty() ? 0 : widest + 2 * outline);
  layout.height =
      style.dimensions.height > 0
          ? static_cast<int>(std::ceil(style.dimensions.height))
          : (layout.lines.empty() ? 0
                                  : static_cast<int>(layout.lines.size()) * layout.lineHeight + 2 * outline);
  return true;
}

bool renderText(FontCache& fonts, const TextLayout& layout, const TextStyle& style, TextPicture& picture) {
  picture = TextPicture();
  // Nothing to draw counts as success, and the font is not even asked for.
  if (layout.width <= 0 || layout.height <= 0) return true;
  TTF_Font* font = fonts.getFont(style.fontFile, pointSize(style));
  if (!font) return false;
  const int outline = std::max(0, style.outlineSize);
  // A separate font instance carries the outline; if it cannot be had, the text is drawn without
  // one.
  TTF_Font* outlined = outline > 0 ? fonts.getFont(style.fontFile, pointSize(style), outline) : nullptr;

  picture.width = layout.width;
  picture.height = layout.height;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 0);

  // Three lines of 20 with an outline of 2 make 64; in a picture 100 high that puts the top at 18
  // when centred and 36 at the bottom. A block taller than the picture gives a negative top, and
  // its first rows are cut.
  const int blockHeight = static_cast<int>(layout.lines.size()) * layout.lineHeight + 2 * outline;
  int top = 0;
  if (style.vAlignment == TextVAlignment::CENTER) top = (picture.height - blockHeight) / 2;
  if (style.vAlignment == TextVAlignment::BOTTOM) top = picture.height - blockHeight;

  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const std::string& line = layout.lines[i];
    // A blank line draws nothing but still takes its height, because the position comes from the
    // index.
    if (line.empty()) continue;
    const int lineWidth = widthOf(font, line) + 2 * outline;
    int left = 0;
    if (style.hAlignment == TextHAlignment::CENTER) left = (picture.width - lineWidth) / 2;
    if (style.hAlignment == TextHAlignment::RIGHT) left = picture.width - lineWidth;
    const int lineTop = top + static_cast<int>(i) * layout.lineHeight;

    SDL_Surface* glyphs = coverage(font, line);
    if (!glyphs) {
      logError("RENDER", "text \"%s\" does not render: %s", line.c_str(), TTF_GetError());
      continue;
    }
    // The glyphs are shifted in by the outline so that the larger rim, painted at the unshifted
    // corner, surrounds them evenly.
    paintUnder(picture, glyphs, left + outline, lineTop + outline, style.textColor);
    SDL_FreeSurface(glyphs);
    if (outlined) {
      // An outlined glyph is `outline` pixels larger on every side.
      SDL_Surface* rim = coverage(outlined, line);
      paintUnder(picture, rim, left, lineTop, style.outlineColor);
      if (rim) SDL_FreeSurface(rim);
    }
  }
  return true;
}

}  // namespace engine
