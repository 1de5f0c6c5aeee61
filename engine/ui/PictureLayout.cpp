/*
 * Centres a picture in a box and sizes it to fill that box, by slicing or by scaling.
 */
#include "engine/ui/PictureLayout.h"

#include "engine/ui/PictureRenderer.h"

namespace engine::ui {

void fitPicture(PictureRenderer* picture, const Size& size, bool sliced) {
  picture->setPosition(Vec2(size.width / 2, size.height / 2));
  picture->setPreferredSize(size);
  picture->setSliced(sliced);
  Size own = picture->getPictureSize();
  // Testing for an empty picture avoids dividing by zero below.
  if (sliced || own.width <= 0 || own.height <= 0) {
    picture->setScale(1);
  } else {
    picture->setScale(size.width / own.width, size.height / own.height);
  }
}

}  // namespace engine::ui
