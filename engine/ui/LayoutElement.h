#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/LayoutValues.h"
#include "engine/ui/PictureRenderer.h"

namespace tinyxml2 {
class XMLElement;
}

namespace engine::ui {

// One element of a layout file while it is being read: typed access to its attributes,
// each read attribute remembered, and every problem recorded with the file, the line and
// the element, as "HudScene.csb:12: Button "Button_Pause": <problem>".
class LayoutElement {
 public:
  LayoutElement(const tinyxml2::XMLElement& element, const std::string& file,
                std::vector<std::string>& problems);

  const std::string& getType() const { return type; }
  const std::string& getName() const { return name; }
  const tinyxml2::XMLElement& getXml() const { return element; }

  bool has(const char* attribute) const;
  // The raw text of an attribute, if present.
  std::optional<std::string> text(const char* attribute);
  // Typed values: nothing when absent; nothing and a problem when malformed.
  std::optional<float> number(const char* attribute);
  std::optional<int> integer(const char* attribute);
  std::optional<bool> boolean(const char* attribute);
  std::optional<Vec2> vec2(const char* attribute);
  std::optional<Size> size(const char* attribute);
  std::optional<Vec2> scale(const char* attribute);
  std::optional<Color3B> color3(const char* attribute);
  std::optional<Color4B> color4(const char* attribute);
  std::optional<std::uint8_t> byte(const char* attribute);
  std::optional<LayoutInsets> insets(const char* attribute);
  // One of the given words; anything else is a problem.
  std::optional<std::string> choice(const char* attribute, const std::vector<std::string>& words);

  // A picture reference: "frame:<name>" is a sprite frame; a plain name is a picture file,
  // or a sprite frame of that name when there is no such file.
  struct Picture {
    std::string name;
    TextureResType type = TextureResType::LOCAL;
  };
  std::optional<Picture> picture(const char* attribute);
  // Records the problem of a picture that could not be shown.
  void reportMissingPicture(const char* attribute, const Picture& picture);

  void report(const std::string& problem);
  // Reports every attribute that was never read (a misspelt or misplaced attribute).
  void reportUnusedAttributes();

 private:
  template <typename T, typename Parse>
  [[nodiscard]] std::optional<T> parsed(const char* attribute, Parse parse, const char* expected);

  const tinyxml2::XMLElement& element;
  const std::string& file;
  std::vector<std::string>& problems;
  std::string type;
  std::string name;
  std::set<std::string> used;
};

}  // namespace engine::ui
