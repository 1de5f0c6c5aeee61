#pragma once

#include "engine/base/Geometry.h"

namespace engine::ui {

class PictureRenderer;

// Centres a widget's picture in a box of `size` and makes it cover the box: nine-sliced to
// that size when `sliced`, otherwise scaled (an empty picture keeps scale 1).
void fitPicture(PictureRenderer* picture, const Size& size, bool sliced);

}  // namespace engine::ui
