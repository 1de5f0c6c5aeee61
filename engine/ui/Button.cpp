/*
 * Shows one of three stacked pictures (normal, pressed, disabled) with an optional title on top,
 * chosen by the widget's visual state. updateLook works out fit, visibility, tint and zoom afresh
 * from the stored fields, and the size and state hooks lead to it as well as several setters.
 * updateTitle passes the title fields to a label that is created on demand. Changes that can alter
 * the button's natural size, those to the normal picture or the title's text, font or outline, end
 * in updateContentSizeFromRenderer.
 */
#include "engine/ui/Button.h"

#include <utility>

#include "engine/scene/Label.h"
#include "engine/ui/PictureLayout.h"

namespace engine::ui {

Button* Button::create() {
  auto* button = new Button();
  if (!button->init()) {
    delete button;
    return nullptr;
  }
  button->autorelease();
  return button;
}

Button* Button::create(const std::string& normalName, const std::string& pressedName,
                       const std::string& disabledName, TextureResType type) {
  Button* button = create();
  if (button) button->loadTextures(normalName, pressedName, disabledName, type);
  return button;
}

// The three pictures must exist before updateLook runs, since it works on all of them.
bool Button::init() {
  if (!Widget::init()) return false;
  normal = addPicture(0);
  pressed = addPicture(1);
  disabled = addPicture(2);
  setTouchEnabled(true);
  updateLook();
  return true;
}

PictureRenderer* Button::addPicture(int order) {
  PictureRenderer* picture = PictureRenderer::create();
  // Anchored in the middle so that the pressed zoom grows the picture evenly on all sides.
  picture->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  addInternalRenderer(picture, order);
  return picture;
}

void Button::loadTextures(const std::string& normalName, const std::string& pressedName,
                          const std::string& disabledName, TextureResType type) {
  normal->loadPicture(normalName, type);
  pressed->loadPicture(pressedName, type);
  disabled->loadPicture(disabledName, type);
  updateContentSizeFromRenderer();
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
  normal->loadPicture(name, type);
  updateContentSizeFromRenderer();
}

// The pressed and disabled pictures play no part in getVirtualRendererSize, so loading one needs a
// new look but no new content size.
void Button::loadTexturePressed(const std::string& name, TextureResType type) {
  pressed->loadPicture(name, type);
  updateLook();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
  disabled->loadPicture(name, type);
  updateLook();
}

void Button::setScale9Enabled(bool enabled) {
  sliced = enabled;
  updateLook();
}

void Button::setCapInsets(float left, float top, float right, float bottom) {
  for (PictureRenderer* picture : {normal, pressed, disabled})
    picture->setCapInsets(left, top, right, bottom);
}

void Button::setPressedActionEnabled(bool enabled) {
  pressedActionEnabled = enabled;
  updateLook();
}

void Button::setZoomScale(float value) {
  zoomScale = value;
  updateLook();
}

void Button::setTitleText(const std::string& text) {
  titleText = text;
  updateTitle();
}

void Button::setTitleFontName(const std::string& fontName) {
  titleFontName = fontName;
  updateTitle();
}

void Button::setTitleFontSize(float size) {
  titleFontSize = size;
  updateTitle();
}

// Colour does not change the title's measurements, so it goes straight to the label. Before there
// is a label the field keeps it, and updateTitle applies it later.
void Button::setTitleColor(const Color3B& color) {
  titleColor = color;
  if (title) title->setTextColor(Color4B(color, 255));
}

void Button::setTitleOutline(const Color4B& color, int size) {
  titleOutlineColor = color;
  titleOutlineSize = size;
  updateTitle();
}

void Button::updateTitle() {
  // A title without a font cannot be measured: it waits for its font.
  if (!title && !titleText.empty() && !titleFontName.empty()) {
    // Created with an empty string; the real text is set further down, after font, size and
    // outline. Once made, the label stays, even if the title text is emptied.
    title = Label::createWithTTF("", titleFontName, titleFontSize);
    if (!title) return;
    title->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addInternalRenderer(title, 3);
  }
  if (!title) return;
  title->setFontFile(titleFontName);
  title->setFontSize(titleFontSize);
  title->setTextColor(Color4B(titleColor, 255));
  // A size of 0 or less also has to take away an outline enabled by an earlier call.
  if (titleOutlineSize > 0) {
    title->enableOutline(titleOutlineColor, titleOutlineSize);
  } else {
    title->disableEffect();
  }
  title->setString(titleText);
  updateContentSizeFromRenderer();
}

// The title counts only without a normal picture: a 120 by 40 picture with a title 200 wide still
// gives 120 by 40.
Size Button::getVirtualRendererSize() const {
  if (normal && normal->hasPicture()) return normal->getPictureSize();
  if (title) return title->getContentSize();
  return Size::ZERO;
}

void Button::onSizeChanged() { updateLook(); }

void Button::onVisualStateChanged() { updateLook(); }

void Button::updateLook() {
  // Until init has made the pictures there is nothing to arrange, so a size or state hook that
  // comes earlier ends here.
  if (!normal) return;
  const Size& size = getContentSize();
  // The fit comes before the zoom, which multiplies the scale it finds. Without a fresh scale, two
  // pressed updates at 1.1 would add up to 1.21.
  for (PictureRenderer* picture : {normal, pressed, disabled}) fitPicture(picture, size, sliced);

  VisualState state = getVisualState();
  // A state without a picture of its own falls back to the normal one.
  bool showPressed = state == VisualState::PRESSED && pressed->hasPicture();
  bool showDisabled = state == VisualState::DISABLED && disabled->hasPicture();
  normal->setVisible(!showPressed && !showDisabled);
  pressed->setVisible(showPressed);
  disabled->setVisible(showDisabled);
  // A disabled button without a disabled picture shows the normal one greyed; white takes the tint
  // off again in the other cases.
  normal->setColor(state == VisualState::DISABLED && !showDisabled ? Color3B::GRAY : Color3B::WHITE);

  // zoomScale is the part added to full size, so 0.1 gives 1.1 while pressed.
  float zoom = state == VisualState::PRESSED && pressedActionEnabled ? 1 + zoomScale : 1;
  for (PictureRenderer* picture : {normal, pressed, disabled}) {
    picture->setScale(picture->getScaleX() * zoom, picture->getScaleY() * zoom);
  }
  if (title) {
    title->setPosition(Vec2(size.width / 2, size.height / 2));
    // Set outright and not multiplied, since the title is not fitted to the button and its base
    // scale is 1.
    title->setScale(zoom);
  }
}

Widget* Button::createCloneInstance() const { return Button::create(); }

// The model must be a Button, as the cast does not check. Fields are assigned directly and not
// through the setters, so the title is updated once, with all its values in place.
void Button::copySpecialProperties(const Widget* model) {
  auto* button = static_cast<const Button*>(model);
  sliced = button->sliced;
  pressedActionEnabled = button->pressedActionEnabled;
  zoomScale = button->zoomScale;
  const std::pair<PictureRenderer*, const PictureRenderer*> pictures[] = {
      {normal, button->normal}, {pressed, button->pressed}, {disabled, button->disabled}};
  // The clone loads the pictures again by name and type into its own renderers and shares none
  // with the model.
  for (const auto& [to, from] : pictures) {
    to->copySlicing(*from);
    to->loadPicture(from->getPictureName(), from->getPictureType());
  }
  titleText = button->titleText;
  titleFontName = button->titleFontName;
  titleFontSize = button->titleFontSize;
  titleColor = button->titleColor;
  titleOutlineColor = button->titleOutlineColor;
  titleOutlineSize = button->titleOutlineSize;
  updateTitle();
  // Needed besides updateTitle, which returns before its own size update when there is no title.
  updateContentSizeFromRenderer();
}

}  // namespace engine::ui
