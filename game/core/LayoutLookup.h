#pragma once

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Helper.h"

namespace engine {
class Sprite;
}

// The widget (or any node) `name` anywhere under `root`, of the kind asked for. A missing
// one, or one of another kind, is a content problem of the layout `file`: it is logged and
// none is returned, so the screen goes on without it.
template <typename T = engine::Node>
T* findInLayout(engine::Node* root, const char* name, const char* file) {
  engine::Node* node = root ? engine::ui::Helper::seekNodeByName(root, name) : nullptr;
  T* found = dynamic_cast<T*>(node);
  if (!found)
    engine::logError("CONTENT", "%s: no %s \"%s\"", file, node ? "widget of the right kind" : "widget", name);
  return found;
}

// A sprite of an interface picture: the frame of that name if a sheet holds it, else the
// picture file.
[[nodiscard]] engine::Sprite* createPicture(const std::string& name);
// Shows the picture `name` (a sheet's frame, else a file) in a sprite or an image widget.
void showPicture(engine::Node* node, const std::string& name);
