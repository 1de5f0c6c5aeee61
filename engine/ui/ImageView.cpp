/*
 * Shows one picture through a single internal renderer and fits it to the widget's size. Loading a
 * picture updates the widget's size, and a size change or a switch of slicing fits the picture
 * again through onSizeChanged.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/PictureLayout.h"

namespace engine::ui {

ImageView* ImageView::create() {
  auto* image = new ImageView();
  if (!image->init()) {
    delete image;
    return nullptr;
  }
  image->autorelease();
  return image;
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
  ImageView* image = create();
  if (image) image->loadTexture(name, type);
  return image;
}

bool ImageView::init() {
  if (!Widget::init()) return false;
  renderer = PictureRenderer::create();
  renderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  addInternalRenderer(renderer, 0);
  return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
  renderer->loadPicture(name, type);
  updateContentSizeFromRenderer();
}

void ImageView::setScale9Enabled(bool enabled) {
  sliced = enabled;
  onSizeChanged();
}

void ImageView::setCapInsets(float left, float top, float right, float bottom) {
  renderer->setCapInsets(left, top, right, bottom);
}

void ImageView::onSizeChanged() {
  // The renderer is null until init has made it, so earlier size changes have nothing to fit.
  if (renderer) fitPicture(renderer, getContentSize(), sliced);
}

Widget* ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget* model) {
  auto* image = static_cast<const ImageView*>(model);
  // Slicing, blending and flips are copied before loadTexture, so the size update that ends the
  // load finds the slicing already in place.
  sliced = image->sliced;
  renderer->copySlicing(*image->renderer);
  renderer->setBlendFunc(image->renderer->getBlendFunc());
  renderer->setFlippedX(image->renderer->isFlippedX());
  renderer->setFlippedY(image->renderer->isFlippedY());
  loadTexture(image->renderer->getPictureName(), image->renderer->getPictureType());
}

}  // namespace engine::ui
