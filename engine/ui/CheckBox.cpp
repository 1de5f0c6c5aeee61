/*
 * Draws a tickable box from five stacked pictures that init makes once and that stay for the
 * widget's life; the loaders only change what they hold. What is seen comes from updatePictures,
 * which works out each picture's visibility and tint from the visual state, the selected flag and
 * which pictures have loaded. Size changes, visual state changes and setSelected all lead there. A
 * click arrives in releaseUpEvent, which flips the flag through setSelected and then tells the
 * listener.
 */
#include "engine/ui/CheckBox.h"

#include "engine/ui/PictureLayout.h"

namespace engine::ui {

CheckBox* CheckBox::create() {
  auto* checkBox = new CheckBox();
  if (!checkBox->init()) {
    delete checkBox;
    return nullptr;
  }
  // From here the box belongs to the autorelease pool, so a caller that wants to keep it must
  // retain it or add it to a parent.
  checkBox->autorelease();
  return checkBox;
}

CheckBox* CheckBox::create(const std::string& backgroundName, const std::string& crossName,
                           TextureResType type) {
  CheckBox* checkBox = create();
  if (checkBox) checkBox->loadTextures(backgroundName, "", crossName, "", "", type);
  return checkBox;
}

bool CheckBox::init() {
  if (!Widget::init()) return false;
  // The orders stack the pictures: both ticks (3 and 4) lie above the three boxes (0 to 2), so a
  // tick is drawn over whichever box is showing.
  background = addPicture(0);
  backgroundSelected = addPicture(1);
  backgroundDisabled = addPicture(2);
  cross = addPicture(3);
  crossDisabled = addPicture(4);
  setTouchEnabled(true);
  // Sets the first visibility: selected starts false, so both ticks are hidden even before a
  // picture is loaded.
  updatePictures();
  return true;
}

PictureRenderer* CheckBox::addPicture(int order) {
  PictureRenderer* picture = PictureRenderer::create();
  picture->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  addInternalRenderer(picture, order);
  return picture;
}

void CheckBox::loadTextures(const std::string& backgroundName, const std::string& backgroundSelectedName,
                            const std::string& crossName, const std::string& backgroundDisabledName,
                            const std::string& crossDisabledName, TextureResType type) {
  background->loadPicture(backgroundName, type);
  backgroundSelected->loadPicture(backgroundSelectedName, type);
  cross->loadPicture(crossName, type);
  backgroundDisabled->loadPicture(backgroundDisabledName, type);
  crossDisabled->loadPicture(crossDisabledName, type);
  updateContentSizeFromRenderer();
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
  background->loadPicture(name, type);
  // The normal box is the picture getVirtualRendererSize measures, so a new one can change the
  // widget's own size. The other single loaders only refit the pictures to the current size.
  updateContentSizeFromRenderer();
}

void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
  backgroundSelected->loadPicture(name, type);
  onSizeChanged();
}

void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) {
  cross->loadPicture(name, type);
  onSizeChanged();
}

void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
  backgroundDisabled->loadPicture(name, type);
  onSizeChanged();
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
  crossDisabled->loadPicture(name, type);
  onSizeChanged();
}

void CheckBox::setSelected(bool value) {
  selected = value;
  updatePictures();
}

void CheckBox::releaseUpEvent() {
  // The flag flips before the base class handles the release, so code run from there already sees
  // the new state.
  setSelected(!selected);
  Widget::releaseUpEvent();
  if (eventCallback) {
    // A copy is called, so a listener that replaces itself through addEventListener does not
    // destroy the function that is still running.
    Callback callback = eventCallback;
    callback(this, selected ? EventType::SELECTED : EventType::UNSELECTED);
  }
}

void CheckBox::onSizeChanged() {
  // A size change that comes before init has made the first picture is ignored.
  if (!background) return;
  for (PictureRenderer* picture :
       {background, backgroundSelected, cross, backgroundDisabled, crossDisabled}) {
    fitPicture(picture, getContentSize(), false);
  }
  updatePictures();
}

void CheckBox::onVisualStateChanged() { updatePictures(); }

// Shows one of the three boxes and at most one tick. A special picture takes over only if it has
// loaded. For example, a selected, disabled box with a disabled background but no disabled tick
// shows backgroundDisabled untinted and the normal tick in grey.
void CheckBox::updatePictures() {
  if (!background) return;
  VisualState state = getVisualState();
  bool disabledLook = state == VisualState::DISABLED;
  bool pressedLook = state == VisualState::PRESSED && backgroundSelected->hasPicture();
  bool disabledBox = disabledLook && backgroundDisabled->hasPicture();
  bool disabledCross = disabledLook && crossDisabled->hasPicture();
  background->setVisible(!pressedLook && !disabledBox);
  backgroundSelected->setVisible(pressedLook && !disabledBox);
  backgroundDisabled->setVisible(disabledBox);
  cross->setVisible(selected && !disabledCross);
  crossDisabled->setVisible(selected && disabledCross);
  // Without pictures of its own for the disabled look the box is dimmed.
  Color3B dim = disabledLook && !disabledBox ? Color3B::GRAY : Color3B::WHITE;
  // White is set as well as grey, so the dimming goes away once the widget leaves the disabled
  // look.
  background->setColor(dim);
  cross->setColor(disabledLook && !disabledCross ? Color3B::GRAY : Color3B::WHITE);
}

Widget* CheckBox::createCloneInstance() const { return CheckBox::create(); }

// Loads the model's pictures again by name and type into this box's own renderers, then takes over
// the selected flag. The listener is not copied here.
void CheckBox::copySpecialProperties(const Widget* model) {
  auto* checkBox = static_cast<const CheckBox*>(model);
  auto nameOf = [](const PictureRenderer* picture) { return picture->getPictureName(); };
  background->loadPicture(nameOf(checkBox->background), checkBox->background->getPictureType());
  backgroundSelected->loadPicture(nameOf(checkBox->backgroundSelected),
                                  checkBox->backgroundSelected->getPictureType());
  cross->loadPicture(nameOf(checkBox->cross), checkBox->cross->getPictureType());
  backgroundDisabled->loadPicture(nameOf(checkBox->backgroundDisabled),
                                  checkBox->backgroundDisabled->getPictureType());
  crossDisabled->loadPicture(nameOf(checkBox->crossDisabled), checkBox->crossDisabled->getPictureType());
  updateContentSizeFromRenderer();
  setSelected(checkBox->selected);
}

}  // namespace engine::ui
