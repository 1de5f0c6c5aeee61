/*
 * Draws a panel's optional background and clips its children. The colour rectangle and the
 * background picture are internal renderers made when first needed and removed when switched off,
 * so their pointers also tell whether each is present. The settings live in the panel's fields and
 * are applied to the renderers by updateBackGroundColor and layoutBackGroundImage, so they can be
 * set before a renderer exists.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/PictureLayout.h"

namespace engine::ui {

namespace {
// Lets getBackGroundImageFile return a reference that stays valid when there is no picture
// renderer to ask.
const std::string kNoPicture;
}

Layout* Layout::create() {
  auto* layout = new Layout();
  if (!layout->init()) {
    delete layout;
    return nullptr;
  }
  layout->autorelease();
  return layout;
}

bool Layout::init() {
  if (!Widget::init()) return false;
  // Panels are placed by their lower-left corner, like the screens they divide.
  setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  return true;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
  if (name.empty()) {
    if (backGroundImage) removeInternalRenderer(backGroundImage);
    // The pointer must be cleared with the removal, since the other methods take a set pointer to
    // mean a live renderer.
    backGroundImage = nullptr;
    return;
  }
  // A later picture reuses the renderer that is already there.
  if (!backGroundImage) {
    backGroundImage = PictureRenderer::create();
    backGroundImage->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addInternalRenderer(backGroundImage, RENDERER_ORDER_IMAGE);
  }
  backGroundImage->loadPicture(name, type);
  layoutBackGroundImage();
}

const std::string& Layout::getBackGroundImageFile() const {
  return backGroundImage ? backGroundImage->getPictureName() : kNoPicture;
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
  backGroundImageSliced = enabled;
  layoutBackGroundImage();
}

void Layout::setBackGroundImageCapInsets(float left, float top, float right, float bottom) {
  // Kept in the panel because there may be no renderer yet; layoutBackGroundImage hands the values
  // over each time it runs.
  capLeft = left;
  capTop = top;
  capRight = right;
  capBottom = bottom;
  layoutBackGroundImage();
}

void Layout::onSizeChanged() {
  layoutBackGroundImage();
  if (backGroundColorRect) backGroundColorRect->setContentSize(getContentSize());
}

void Layout::layoutBackGroundImage() {
  if (!backGroundImage) return;
  backGroundImage->setCapInsets(capLeft, capTop, capRight, capBottom);
  fitPicture(backGroundImage, getContentSize(), backGroundImageSliced);
}

void Layout::setBackGroundColorType(BackGroundColorType value) {
  backGroundColorType = value;
  updateBackGroundColor();
}

void Layout::setBackGroundColor(const Color3B& color) {
  backGroundColor = color;
  updateBackGroundColor();
}

void Layout::setBackGroundColorOpacity(std::uint8_t value) {
  backGroundColorOpacity = value;
  updateBackGroundColor();
}

// Brings the colour rectangle in line with the fields. While the type is NONE, a new colour or
// opacity is only stored and shows once the type becomes SOLID.
void Layout::updateBackGroundColor() {
  if (backGroundColorType == BackGroundColorType::NONE) {
    if (backGroundColorRect) removeInternalRenderer(backGroundColorRect);
    backGroundColorRect = nullptr;
    return;
  }
  if (!backGroundColorRect) {
    backGroundColorRect = ColorRect::create();
    addInternalRenderer(backGroundColorRect, RENDERER_ORDER_COLOR);
  }
  backGroundColorRect->setContentSize(getContentSize());
  backGroundColorRect->setColor(backGroundColor);
  backGroundColorRect->setOpacity(backGroundColorOpacity);
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld, unsigned short cameraFlag) {
  // Without clipping, or when the panel is hidden, no clip rectangle is pushed.
  if (!clippingEnabled || !isVisible()) {
    Widget::visit(renderer, parentToWorld, cameraFlag);
    return;
  }
  // The clip rectangle is given in world coordinates, so the panel's own transform is joined to
  // its parent's first.
  AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
  const Size& size = getContentSize();
  renderer.pushClipRect(nodeToWorld.apply(Rect(0, 0, size.width, size.height)));
  // The base class gets the parent's transform, not nodeToWorld; otherwise the panel's own
  // transform would be applied twice.
  Widget::visit(renderer, parentToWorld, cameraFlag);
  // Each push needs its pop, or the clip would also cut whatever is drawn after this panel.
  renderer.popClipRect();
}

Widget* Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget* model) {
  auto* layout = static_cast<const Layout*>(model);
  layoutType = layout->layoutType;
  backGroundColor = layout->backGroundColor;
  backGroundColorOpacity = layout->backGroundColorOpacity;
  // The setter runs after colour and opacity are copied, so the rectangle it makes takes the
  // model's values and not the defaults.
  setBackGroundColorType(layout->backGroundColorType);
  backGroundImageSliced = layout->backGroundImageSliced;
  capLeft = layout->capLeft;
  capTop = layout->capTop;
  capRight = layout->capRight;
  capBottom = layout->capBottom;
  // Slicing and insets are already copied at this point, so the picture is laid out with them as
  // soon as it loads.
  if (layout->backGroundImage) {
    setBackGroundImage(layout->backGroundImage->getPictureName(), layout->backGroundImage->getPictureType());
  }
  clippingEnabled = layout->clippingEnabled;
}

}  // namespace engine::ui
