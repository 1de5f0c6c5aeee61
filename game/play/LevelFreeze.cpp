/*
 * Lists the nodes below a root, then pauses that list. Thawing resumes the same list instead of
 * walking the tree again, so nodes added meanwhile are left alone.
 */
#include "game/play/LevelFreeze.h"

void LevelFreeze::freeze(engine::Node* root, const engine::Node* keepGoing) {
  if (frozen || !root) return;
  frozen = true;
  for (engine::Node* child : root->getChildren()) collect(child, keepGoing);
  for (const auto& node : nodes) node->pause();
}

void LevelFreeze::thaw() {
  if (!frozen) return;
  frozen = false;
  for (const auto& node : nodes) node->resume();
  nodes.clear();
}

void LevelFreeze::collect(engine::Node* node, const engine::Node* keepGoing) {
  if (node == keepGoing) return;
  nodes.emplace_back(node);
  for (engine::Node* child : node->getChildren()) collect(child, keepGoing);
}
