/*
 * Shows text either as one picture rasterised from a true-type font or as a row of cells cut from
 * a ready picture. For true-type text, changes that affect the measurements go through relayout,
 * which sets the content size at once, while changes of text colour or alignment just mark the
 * picture stale. getTexture rasterises a stale picture, so several changes between two draws cost
 * one rasterisation. Character maps rebuild their quads when the text changes. In both kinds the
 * node's tint and opacity enter through the vertex colours at drawing time, so fading needs
 * neither step.
 */
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

// A label's text of one cell per byte can hold this many cells in one 16-bit-indexed batch.
constexpr std::size_t MOST_CELLS = 16383;

// The colour is a placeholder; draw puts the current tint in its place.
Vertex cornerVertex(Vec2 position, float u, float v) {
  return Vertex{Vec3(position.x, position.y, 0), Color4B(), u, v};
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  auto* label = new Label();
  if (!label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment)) {
    // The label has not been handed to the autorelease pool yet, so a failed one is deleted
    // directly.
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

Label* Label::createWithCharMap(const std::string& pictureFile, int itemWidth, int itemHeight,
                                int startCharacter) {
  Texture2D* picture = nullptr;
  SceneContext* context = SceneContext::getCurrent();
  if (TextureCache* cache = context ? context->getTextureCache() : nullptr) {
    picture = cache->addImage(pictureFile);
  } else {
    logError("RENDER", "%s: no texture cache to load the character map into", pictureFile.c_str());
  }
  // A failed load ends here too, so the overload below receives a real picture.
  if (!picture) return nullptr;
  return createWithCharMap(picture, itemWidth, itemHeight, startCharacter);
}

Label* Label::createWithCharMap(Texture2D* picture, int itemWidth, int itemHeight, int startCharacter) {
  auto* label = new Label();
  if (!label->initWithCharMap(picture, itemWidth, itemHeight, startCharacter)) {
    delete label;
    return nullptr;
  }
  label->autorelease();
  return label;
}

bool Label::initWithTTF(const std::string& newText, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  if (!Node::init()) return false;
  type = Type::TTF;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  text = newText;
  style.fontFile = fontFile;
  style.fontSize = fontSize;
  style.dimensions = dimensions;
  style.hAlignment = hAlignment;
  style.vAlignment = vAlignment;
  // Must come last, as it measures with the text and style set above.
  relayout();
  return true;
}

bool Label::initWithCharMap(Texture2D* picture, int width, int height, int start) {
  // The cell sizes are divisors in rebuildCharMapQuads, so neither may be zero.
  ENGINE_ASSERT(picture && width > 0 && height > 0, "a character map needs a picture and a cell size");
  if (!Node::init()) return false;
  type = Type::CHARMAP;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  texture = picture;
  itemWidth = width;
  itemHeight = height;
  startCharacter = start;
  // The text is still empty here, so this gives no quads and a content size of zero width and one
  // cell's height.
  rebuildCharMapQuads();
  return true;
}

void Label::setString(const std::string& newText) {
  if (newText == text) return;
  text = newText;
  if (type == Type::TTF) {
    relayout();
  } else {
    rebuildCharMapQuads();
  }
}

void Label::setTextColor(const Color4B& color) {
  if (style.textColor == color) return;
  style.textColor = color;
  // Colour does not change the measurements, so the layout and content size stay as they are.
  pictureStale = true;
}

void Label::enableOutline(const Color4B& color, int size) {
  // The size is compared after clamping, so a negative size on a label without an outline counts
  // as no change if the colour matches too.
  if (style.outlineColor == color && style.outlineSize == std::max(0, size)) return;
  style.outlineColor = color;
  style.outlineSize = std::max(0, size);
  relayout();
}

void Label::disableEffect() {
  if (style.outlineSize == 0) return;
  style.outlineSize = 0;
  relayout();
}

void Label::setFontFile(const std::string& fontFile) {
  if (style.fontFile == fontFile) return;
  style.fontFile = fontFile;
  relayout();
}

void Label::setFontSize(float size) {
  if (style.fontSize == size) return;
  style.fontSize = size;
  relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
  setHorizontalAlignment(hAlignment);
  setVerticalAlignment(vAlignment);
}

void Label::setHorizontalAlignment(TextHAlignment hAlignment) {
  if (style.hAlignment == hAlignment) return;
  style.hAlignment = hAlignment;
  // Alignment is applied when the picture is rendered from the layout; the content size stays the
  // same.
  pictureStale = true;
}

void Label::setVerticalAlignment(TextVAlignment vAlignment) {
  if (style.vAlignment == vAlignment) return;
  style.vAlignment = vAlignment;
  pictureStale = true;
}

void Label::setDimensions(float width, float height) {
  if (style.dimensions == Size(width, height)) return;
  style.dimensions = Size(width, height);
  relayout();
}

void Label::relayout() {
  // The style setters also work on character maps, but must not touch the content size that
  // rebuildCharMapQuads computed.
  if (type != Type::TTF) return;
  FontCache* fonts = getSceneContext() ? getSceneContext()->getFontCache() : nullptr;
  // On failure the layout is emptied, which makes the content size zero. The text and style are
  // kept, so a later change can succeed.
  if (!fonts || !layoutText(*fonts, text, style, layout)) layout = TextLayout();
  setContentSize(Size(static_cast<float>(layout.width), static_cast<float>(layout.height)));
  pictureStale = true;
}

void Label::rasterise() {
  // Cleared before the attempt, so a failed rendering is not repeated on each draw but waits for
  // the next change.
  pictureStale = false;
  TextPicture picture;
  FontCache* fonts = getSceneContext() ? getSceneContext()->getFontCache() : nullptr;
  if (!fonts || !renderText(*fonts, layout, style, picture) || picture.width == 0 || picture.height == 0) {
    texture = nullptr;
    return;
  }
  texture = Texture2D::createWithPremultipliedRGBA(std::move(picture.pixels), picture.width, picture.height);
  ++renderCount;
}

Texture2D* Label::getTexture() {
  if (type == Type::TTF && pictureStale) rasterise();
  return texture.get();
}

void Label::rebuildCharMapQuads() {
  localVertices.clear();
  indices.clear();
  const float pictureWidth = texture->getContentSize().width;
  const float pictureHeight = texture->getContentSize().height;
  // At least one column and row, so the modulo and division below never divide by zero. A 160 × 32
  // picture with 16 × 32 cells has 10 columns and 1 row; with start character 48, the byte '7'
  // (55) is cell 7 and spans u from 0.7 to 0.8.
  const int columns = std::max(1, static_cast<int>(pictureWidth) / itemWidth);
  const int rows = std::max(1, static_cast<int>(pictureHeight) / itemHeight);
  // Four vertices a cell make 65532 at most, so the highest index, 65531, fits in 16 bits. Text
  // beyond the limit is not shown.
  const std::size_t cells = std::min(text.size(), MOST_CELLS);
  const float cellHeight = static_cast<float>(itemHeight);

  for (std::size_t i = 0; i < cells; ++i) {
    // The cast keeps bytes above 127 positive where char is signed.
    int index = static_cast<unsigned char>(text[i]) - startCharacter;
    if (index < 0 || index >= columns * rows) continue;  // not in the picture: an empty cell
    float u0 = static_cast<float>((index % columns) * itemWidth) / pictureWidth;
    float v0 = static_cast<float>((index / columns) * itemHeight) / pictureHeight;
    float u1 = u0 + static_cast<float>(itemWidth) / pictureWidth;
    float v1 = v0 + cellHeight / pictureHeight;
    // The place follows the byte's position in the text, not the number of quads so far, so a
    // skipped byte leaves a gap.
    float left = static_cast<float>(i) * static_cast<float>(itemWidth);
    float right = left + static_cast<float>(itemWidth);
    // Taken from the vertex count rather than from i, because skipped cells add no vertices.
    auto base = static_cast<std::uint16_t>(localVertices.size());
    // v runs down the picture while y runs up the node, so the cell's upper edge v0 belongs to y =
    // cellHeight.
    localVertices.push_back(cornerVertex(Vec2(left, cellHeight), u0, v0));   // top left
    localVertices.push_back(cornerVertex(Vec2(left, 0), u0, v1));            // bottom left
    localVertices.push_back(cornerVertex(Vec2(right, cellHeight), u1, v0));  // top right
    localVertices.push_back(cornerVertex(Vec2(right, 0), u1, v1));           // bottom right
    for (std::uint16_t corner : {0, 1, 2, 2, 1, 3})
      indices.push_back(static_cast<std::uint16_t>(base + corner));
  }
  // Empty cells count towards the width as well.
  setContentSize(Size(static_cast<float>(cells * static_cast<std::size_t>(itemWidth)), cellHeight));
}

Color4B Label::vertexColor() const {
  // Premultiplied, as the sprite program expects.
  const Color3B tint = getDisplayedColor();
  const unsigned opacity = getDisplayedOpacity();
  auto scale = [opacity](std::uint8_t channel) {
    // Adding 127 rounds to the nearest value: 201 at opacity 128 gives 101, where plain division
    // would give 100.
    return static_cast<std::uint8_t>((channel * opacity + 127) / 255);
  };
  return Color4B(scale(tint.r), scale(tint.g), scale(tint.b), static_cast<std::uint8_t>(opacity));
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  // A stale true-type picture is rasterised here, during drawing.
  Texture2D* picture = getTexture();
  if (!picture) return;
  const Color4B color = vertexColor();

  if (type == Type::TTF) {
    const Size size = getContentSize();
    Quad quad;
    quad.topLeft = Vertex{Vec3(0, 0, 0), color, 0, 0};
    quad.bottomLeft = Vertex{Vec3(0, 0, 0), color, 0, 1};
    quad.topRight = Vertex{Vec3(0, 0, 0), color, 1, 0};
    quad.bottomRight = Vertex{Vec3(0, 0, 0), color, 1, 1};
    // The picture fills the content box: top row at the top.
    auto place = [&nodeToWorld](Vertex& vertex, Vec2 corner) {
      Vec2 world = nodeToWorld.apply(corner);
      vertex.position = Vec3(world.x, world.y, 0);
    };
    place(quad.topLeft, Vec2(0, size.height));
    place(quad.bottomLeft, Vec2(0, 0));
    place(quad.topRight, Vec2(size.width, size.height));
    place(quad.bottomRight, Vec2(size.width, 0));
    renderer.addQuad(quad, picture, getGLProgramState(), blendFunc);
    return;
  }

  // The text is empty or none of its bytes are in the picture.
  if (localVertices.empty()) return;
  worldVertices.resize(localVertices.size());
  for (std::size_t i = 0; i < localVertices.size(); ++i) {
    const Vertex& local = localVertices[i];
    Vec2 world = nodeToWorld.apply(Vec2(local.position.x, local.position.y));
    // The colour is filled in anew each frame, so tint and opacity changes need no rebuilding of
    // the quads.
    worldVertices[i] = Vertex{Vec3(world.x, world.y, 0), color, local.u, local.v};
  }
  renderer.addTriangles(worldVertices.data(), worldVertices.size(), indices.data(), indices.size(), picture,
                        getGLProgramState(), blendFunc);
}

}  // namespace engine
