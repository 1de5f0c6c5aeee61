/*
 * Shows a string through a Label made from a character map and held as an internal renderer.
 * Changing the picture or its cells replaces the label, while text and blend changes go to the
 * existing one. The fields keep the last values given, so they survive without a label and a clone
 * can be built from them. Text and picture changes end in updateContentSizeFromRenderer, which
 * takes the label's size while the widget adapts and then centres the label through onSizeChanged.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/scene/Label.h"

namespace engine::ui {

TextAtlas* TextAtlas::create() {
  auto* atlas = new TextAtlas();
  if (!atlas->init()) {
    delete atlas;
    return nullptr;
  }
  atlas->autorelease();
  return atlas;
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& file, int width, int height,
                             const std::string& start) {
  TextAtlas* atlas = create();
  if (atlas) atlas->setProperty(text, file, width, height, start);
  return atlas;
}

bool TextAtlas::init() {
  if (!Widget::init()) return false;
  updateContentSizeFromRenderer();
  return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& file, int width, int height,
                            const std::string& start) {
  string = text;
  charMapFile = file;
  itemWidth = width;
  itemHeight = height;
  startCharacter = start;
  // Must run while the pointer still names the old label, since the base finds the child by that
  // pointer.
  if (label) removeInternalRenderer(label);
  label = nullptr;
  if (!file.empty() && width > 0 && height > 0) {
    // The cast keeps bytes above 127 positive: 0xE9 gives 233 where a signed char would give -23.
    // "0" gives 48.
    int first = start.empty() ? 0 : static_cast<unsigned char>(start[0]);
    label = Label::createWithCharMap(file, width, height, first);
  }
  if (label) {
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label->setBlendFunc(blendFunc);
    label->setString(string);
    addInternalRenderer(label, 0);
  }
  updateContentSizeFromRenderer();
}

void TextAtlas::setString(const std::string& text) {
  string = text;
  if (label) label->setString(text);
  updateContentSizeFromRenderer();
}

void TextAtlas::setBlendFunc(const BlendFunc& blend) {
  blendFunc = blend;
  if (label) label->setBlendFunc(blend);
}

Size TextAtlas::getVirtualRendererSize() const { return label ? label->getContentSize() : Size::ZERO; }

Node* TextAtlas::getVirtualRenderer() { return label; }

void TextAtlas::onSizeChanged() {
  if (!label) return;
  const Size& size = getContentSize();
  label->setPosition(Vec2(size.width / 2, size.height / 2));
}

Widget* TextAtlas::createCloneInstance() const { return TextAtlas::create(); }

void TextAtlas::copySpecialProperties(const Widget* model) {
  auto* atlas = static_cast<const TextAtlas*>(model);
  // Set before setProperty, which hands blendFunc to the label it creates.
  blendFunc = atlas->blendFunc;
  setProperty(atlas->string, atlas->charMapFile, atlas->itemWidth, atlas->itemHeight, atlas->startCharacter);
}

}  // namespace engine::ui
