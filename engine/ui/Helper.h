#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Widget;

// Lookups through a whole layout tree (Node::getChildByName looks at direct children only).
// The walk is depth first in child order, the root included; widgets' own pictures and
// labels are never matched. The first match is returned, or none.
class Helper {
 public:
  static Widget* seekWidgetByName(Node* root, const std::string& name);
  static Widget* seekWidgetByTag(Node* root, int tag);
  // Any node (sprites and particle systems too), not only widgets.
  static Node* seekNodeByName(Node* root, const std::string& name);
  static Node* seekNodeByTag(Node* root, int tag);
};

}  // namespace engine::ui
