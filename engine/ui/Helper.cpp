/*
 * Finds a node in a layout tree by running one recursive search, seek, with a different test for
 * each public lookup.
 */
#include "engine/ui/Helper.h"

#include <functional>

#include "engine/ui/Widget.h"

namespace engine::ui {

namespace {

Node* seek(Node* root, const std::function<bool(Node*)>& matches) {
  // An empty root is allowed and simply finds nothing.
  if (!root) return nullptr;
  // The node is tested before its children, so a parent wins over a descendant with the same name
  // or tag.
  if (matches(root)) return root;
  auto* widget = dynamic_cast<Widget*>(root);
  for (Node* child : root->getChildren()) {
    // A widget's own renderers are not part of the layout, except a scroll view's content.
    if (widget && widget->isInternalRenderer(child) && !dynamic_cast<Widget*>(child)) continue;
    if (Node* found = seek(child, matches)) return found;
  }
  return nullptr;
}

}  // namespace

Node* Helper::seekNodeByName(Node* root, const std::string& name) {
  return seek(root, [&name](Node* node) { return node->getName() == name; });
}

Node* Helper::seekNodeByTag(Node* root, int tag) {
  return seek(root, [tag](Node* node) { return node->getTag() == tag; });
}

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
  // The cast holds because the test accepts only widgets; a plain node with the same name is
  // passed over and the search goes on.
  return static_cast<Widget*>(
      seek(root, [&name](Node* node) { return node->getName() == name && dynamic_cast<Widget*>(node); }));
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
  return static_cast<Widget*>(
      seek(root, [tag](Node* node) { return node->getTag() == tag && dynamic_cast<Widget*>(node); }));
}

}  // namespace engine::ui
