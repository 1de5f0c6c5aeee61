/*
 * Shows a picture cut to a percentage of its width. Loading a picture updates the widget's content
 * size from it, a size change fits the picture to the widget, and any change of percentage,
 * direction or size goes through updateBar, which applies the cut.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/ui/PictureLayout.h"

namespace engine::ui {

LoadingBar* LoadingBar::create() {
  auto* loadingBar = new LoadingBar();
  if (!loadingBar->init()) {
    delete loadingBar;
    return nullptr;
  }
  loadingBar->autorelease();
  return loadingBar;
}

LoadingBar* LoadingBar::create(const std::string& name, float percent) {
  return create(name, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
  LoadingBar* loadingBar = create();
  if (loadingBar) {
    loadingBar->loadTexture(name, type);
    loadingBar->setPercent(percent);
  }
  return loadingBar;
}

bool LoadingBar::init() {
  if (!Widget::init()) return false;
  bar = PictureRenderer::create();
  // fitPicture positions the picture at the middle of the widget, which centres it only with a
  // middle anchor.
  bar->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  addInternalRenderer(bar, 0);
  return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
  bar->loadPicture(name, type);
  updateContentSizeFromRenderer();
}

void LoadingBar::setPercent(float value) {
  percent = std::clamp(value, 0.0f, 100.0f);
  updateBar();
}

void LoadingBar::setDirection(Direction value) {
  direction = value;
  updateBar();
}

void LoadingBar::onSizeChanged() {
  // A size change can arrive before init has made the renderer.
  if (!bar) return;
  fitPicture(bar, getContentSize(), false);
  updateBar();
}

// The renderer takes a fraction, so 25 percent is passed as 0.25.
void LoadingBar::updateBar() { bar->setVisibleFraction(percent / 100, direction == Direction::RIGHT); }

Widget* LoadingBar::createCloneInstance() const { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(const Widget* model) {
  auto* loadingBar = static_cast<const LoadingBar*>(model);
  loadTexture(loadingBar->bar->getPictureName(), loadingBar->bar->getPictureType());
  // Set directly, without a redraw, because setPercent then applies direction and percentage
  // together.
  direction = loadingBar->direction;
  setPercent(loadingBar->percent);
}

}  // namespace engine::ui
