#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace engine::ui {

// Builds the node tree of a layout file (the ".csb" screens: an XML text format, described
// in docs/formats.md). Each element is one node, its tag the kind of node ("Button",
// "Text", "Panel"…), its attributes the node's properties, its child elements its children.
//
// Reading never fails outright: a missing or unreadable file, an unknown kind of node, a
// missing picture or a malformed value is logged ("CONTENT: <file>:<line>: <element>:
// <problem>") and the reader builds what it can: an unknown kind becomes a plain node (its
// children are still read), a malformed value keeps the default, a missing picture leaves
// an empty picture, and an unreadable file gives an empty node.
class LayoutReader {
 public:
  // Makes the node of a <Particle> element from its definition file; none when the file
  // cannot be used (the element then becomes a plain node, and is reported). Without one,
  // the reader makes an engine ParticleSystem from the file.
  using ParticleFactory = std::function<Node*(const std::string& file)>;
  // Gives the text of a localisation key for "textKey"/"titleKey" attributes. Without one
  // the key itself is shown, so a missing text is visible.
  using TextResolver = std::function<std::string(const std::string& key)>;

  // The root node of the layout, autoreleased; never none. `file` is a content name.
  [[nodiscard]] static Node* createNode(const std::string& file);
  // The same, also handing back every problem found (each already logged).
  [[nodiscard]] static Node* createNode(const std::string& file, std::vector<std::string>& problems);
  // From the text of a layout; `file` names it in messages.
  [[nodiscard]] static Node* createNodeFromText(const std::string& text, const std::string& file,
                                                std::vector<std::string>* problems = nullptr);

  static void setParticleFactory(ParticleFactory factory);
  static void setTextResolver(TextResolver resolver);
};

}  // namespace engine::ui
