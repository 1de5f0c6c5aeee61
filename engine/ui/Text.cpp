/*
 * Shows a string through up to two Label nodes, the text and an optional shadow behind it. The
 * fields hold the settings, so they can be set before a font exists; syncLabels creates or removes
 * the labels to match and applies the whole style again. Changes of string, text colour or blend
 * function go straight to existing labels instead. The widget takes its size from the text label,
 * and onSizeChanged positions both labels around the widget's centre.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Label.h"

namespace engine::ui {

Text* Text::create() {
  auto* text = new Text();
  if (!text->init()) {
    delete text;
    return nullptr;
  }
  text->autorelease();
  return text;
}

Text* Text::create(const std::string& string, const std::string& fontName, float fontSize) {
  Text* text = create();
  if (!text) return nullptr;
  // Font and size are stored directly, so the labels are built just once, when setString finds no
  // label and calls syncLabels.
  text->fontName = fontName;
  text->fontSize = fontSize;
  text->setString(string);
  return text;
}

bool Text::init() {
  if (!Widget::init()) return false;
  updateContentSizeFromRenderer();
  return true;
}

void Text::applyStyle(Label* target, const Color4B& color, const Color4B& outline) const {
  target->setFontFile(fontName);
  target->setFontSize(fontSize);
  target->setDimensions(areaSize.width, areaSize.height);
  target->setAlignment(hAlignment, vAlignment);
  if (outlineSize > 0) {
    target->enableOutline(outline, outlineSize);
  } else {
    // Labels are reused between calls, so an outline set earlier has to be removed explicitly.
    target->disableEffect();
  }
  target->setTextColor(color);
  target->setBlendFunc(blendFunc);
  target->setString(string);
}

void Text::syncLabels() {
  // If creation fails, label stays null and the next syncLabels call tries again. The empty string
  // is only a start, as applyStyle sets the real one.
  if (!fontName.empty() && !label) {
    label = Label::createWithTTF("", fontName, fontSize);
    if (label) {
      label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
      // The order 1 puts the text in front of the shadow, which is added at 0.
      addInternalRenderer(label, 1);
    }
  }
  if (label) applyStyle(label, textColor, outlineColor);

  bool wantShadow = shadowEnabled && label;
  if (wantShadow && !shadow) {
    shadow = Label::createWithTTF("", fontName, fontSize);
    if (shadow) {
      shadow->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
      addInternalRenderer(shadow, 0);
    }
  } else if (!wantShadow && shadow) {
    removeInternalRenderer(shadow);
    // The pointer is cleared because the node has been given up; a later enableShadow then creates
    // a new one.
    shadow = nullptr;
  }
  if (shadow) {
    // The whole outlined glyph casts the shadow; its alpha becomes the shadow's opacity.
    Color4B solid(shadowColor.r, shadowColor.g, shadowColor.b, 255);
    applyStyle(shadow, solid, solid);
    shadow->setOpacity(shadowColor.a);
  }
  updateContentSizeFromRenderer();
}

void Text::setString(const std::string& text) {
  string = text;
  // Without a label the string is only stored, unless a font is known and syncLabels can now
  // create one.
  if (!label) {
    syncLabels();
    return;
  }
  // Texts change every few frames (scores, money): only the string is laid out again.
  label->setString(text);
  if (shadow) shadow->setString(text);
  updateContentSizeFromRenderer();
}

std::size_t Text::getStringLength() const {
  std::size_t count = 0;
  for (unsigned char byte : string) {
    // In UTF-8 "é" is the bytes C3 A9: C3 & C0 is C0 and counts, A9 & C0 is 80 and does not, so
    // "aé" has length 2.
    if ((byte & 0xC0) != 0x80) ++count;  // continuation bytes belong to the previous character
  }
  return count;
}

void Text::setFontName(const std::string& name) {
  fontName = name;
  syncLabels();
}

void Text::setFontSize(float size) {
  fontSize = size;
  syncLabels();
}

void Text::setTextColor(const Color4B& color) {
  textColor = color;
  // The shadow is left out because it has its own colour.
  if (label) label->setTextColor(color);
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
  hAlignment = alignment;
  syncLabels();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
  vAlignment = alignment;
  syncLabels();
}

void Text::setTextAreaSize(const Size& size) {
  areaSize = size;
  syncLabels();
}

void Text::enableOutline(const Color4B& color, int size) {
  outlineColor = color;
  outlineSize = size > 0 ? size : 0;
  syncLabels();
}

void Text::enableShadow(const Color4B& color, const Size& offset, int blur) {
  (void)blur;  // not drawn
  shadowEnabled = true;
  shadowColor = color;
  shadowOffset = offset;
  syncLabels();
}

void Text::disableEffect() {
  outlineSize = 0;
  shadowEnabled = false;
  syncLabels();
}

void Text::setBlendFunc(const BlendFunc& blend) {
  blendFunc = blend;
  if (label) label->setBlendFunc(blend);
  if (shadow) shadow->setBlendFunc(blend);
}

Size Text::getVirtualRendererSize() const {
  if (label) return label->getContentSize();
  // Before a label exists, the text area stands in as the size, which is zero unless one was set.
  return areaSize;
}

Node* Text::getVirtualRenderer() { return label; }

void Text::onSizeChanged() {
  const Size& size = getContentSize();
  Vec2 centre(size.width / 2, size.height / 2);
  if (label) label->setPosition(centre);
  // In a widget of 100 × 40 the text sits at (50, 20), and the default offset (2, -2) puts the
  // shadow at (52, 18), right and below.
  if (shadow) shadow->setPosition(centre + Vec2(shadowOffset.width, shadowOffset.height));
}

Widget* Text::createCloneInstance() const { return Text::create(); }

void Text::copySpecialProperties(const Widget* model) {
  auto* text = static_cast<const Text*>(model);
  string = text->string;
  fontName = text->fontName;
  fontSize = text->fontSize;
  textColor = text->textColor;
  hAlignment = text->hAlignment;
  vAlignment = text->vAlignment;
  areaSize = text->areaSize;
  outlineColor = text->outlineColor;
  outlineSize = text->outlineSize;
  shadowEnabled = text->shadowEnabled;
  shadowColor = text->shadowColor;
  shadowOffset = text->shadowOffset;
  blendFunc = text->blendFunc;
  // One call after all fields are copied builds the labels once, instead of restyling them for
  // every property.
  syncLabels();
}

}  // namespace engine::ui
