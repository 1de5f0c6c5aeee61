/*
 * Builds nodes from the input text in memory and runs them in a live scene for two frames.
 * Problems the reader reports are collected but do not fail the run.
 */
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

int layout(const std::uint8_t* data, std::size_t size) {
  prepareProcess();
  EngineSession session;
  std::vector<std::string> problems;
  engine::Node* root = engine::ui::LayoutReader::createNodeFromText(
      std::string(reinterpret_cast<const char*>(data), size), "fuzz.csb", &problems);
  if (!root) __builtin_trap();  // the reader promises a node whatever the text
  session.getScene()->addChild(root);
  session.step(2);
  return 0;
}

}  // namespace fuzz
