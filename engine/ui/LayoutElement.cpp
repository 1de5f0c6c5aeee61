/*
 * Turns the raw attributes of one XML element into typed values and collects what is wrong with
 * them. The typed getters go through parsed, which fetches the string with text and hands it to a
 * value parser; choice and picture call text themselves. text also notes the name in the used set,
 * which reportUnusedAttributes compares with the attributes present, so that check belongs after
 * the last read. Problems meet in report, which logs them and appends them to the caller's list.
 */
#include "engine/ui/LayoutElement.h"
#include "engine/scene/SceneContext.h"

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine::ui {

// The XML element, the file name and the problem list are held by reference, so all three must
// outlive this object. Reading "name" straight from the XML does not mark it as read.
LayoutElement::LayoutElement(const tinyxml2::XMLElement& xml, const std::string& fileName,
                             std::vector<std::string>& problemList)
    : element(xml), file(fileName), problems(problemList), type(xml.Name()) {
  if (const char* value = xml.Attribute("name")) name = value;
}

// Leaves the used set alone: an attribute that is only tested here still counts as unread.
bool LayoutElement::has(const char* attribute) const { return element.Attribute(attribute) != nullptr; }

std::optional<std::string> LayoutElement::text(const char* attribute) {
  // Marking an absent attribute does no harm, since reportUnusedAttributes walks only those
  // present.
  used.insert(attribute);
  const char* value = element.Attribute(attribute);
  if (!value) return std::nullopt;
  return std::string(value);
}

// The result is empty both for an absent and for a malformed value; only the second is reported. A
// malformed value has already been marked as read, so it is not reported again as unknown.
template <typename T, typename Parse>
std::optional<T> LayoutElement::parsed(const char* attribute, Parse parse, const char* expected) {
  std::optional<std::string> raw = text(attribute);
  if (!raw) return std::nullopt;
  std::optional<T> value = parse(*raw);
  if (!value) report(std::string("attribute '") + attribute + "': '" + *raw + "' is not " + expected);
  return value;
}

std::optional<float> LayoutElement::number(const char* attribute) {
  return parsed<float>(attribute, parseLayoutFloat, "a number");
}

std::optional<int> LayoutElement::integer(const char* attribute) {
  return parsed<int>(attribute, parseLayoutInt, "a whole number");
}

std::optional<bool> LayoutElement::boolean(const char* attribute) {
  return parsed<bool>(attribute, parseLayoutBool, "true or false");
}

std::optional<Vec2> LayoutElement::vec2(const char* attribute) {
  return parsed<Vec2>(attribute, parseLayoutVec2, "two numbers \"x,y\"");
}

std::optional<Size> LayoutElement::size(const char* attribute) {
  return parsed<Size>(attribute, parseLayoutSize, "a size \"width,height\" without negative numbers");
}

std::optional<Vec2> LayoutElement::scale(const char* attribute) {
  return parsed<Vec2>(attribute, parseLayoutScale, "one number or two \"x,y\"");
}

std::optional<Color3B> LayoutElement::color3(const char* attribute) {
  return parsed<Color3B>(attribute, parseLayoutColor3, "a colour \"r,g,b\" of whole numbers 0 to 255");
}

std::optional<Color4B> LayoutElement::color4(const char* attribute) {
  return parsed<Color4B>(attribute, parseLayoutColor4,
                         "a colour \"r,g,b\" or \"r,g,b,a\" of whole numbers 0 to 255");
}

std::optional<std::uint8_t> LayoutElement::byte(const char* attribute) {
  return parsed<std::uint8_t>(attribute, parseLayoutByte, "a whole number 0 to 255");
}

std::optional<LayoutInsets> LayoutElement::insets(const char* attribute) {
  return parsed<LayoutInsets>(attribute, parseLayoutInsets,
                              "four numbers \"left,top,right,bottom\", none negative");
}

std::optional<std::string> LayoutElement::choice(const char* attribute,
                                                 const std::vector<std::string>& words) {
  std::optional<std::string> raw = text(attribute);
  if (!raw) return std::nullopt;
  // The match is exact, so "Left" is refused where the word is "left".
  for (const std::string& word : words) {
    if (*raw == word) return raw;
  }
  std::string expected;
  for (const std::string& word : words) expected += (expected.empty() ? "" : ", ") + word;
  report(std::string("attribute '") + attribute + "': '" + *raw + "' is not one of " + expected);
  return std::nullopt;
}

std::optional<LayoutElement::Picture> LayoutElement::picture(const char* attribute) {
  std::optional<std::string> raw = text(attribute);
  if (!raw) return std::nullopt;
  static constexpr std::string_view kFramePrefix = "frame:";
  // Searching from position 0 matches only at the start: "frame:ok.png" gives the sprite frame
  // "ok.png".
  if (raw->rfind(kFramePrefix, 0) == 0)
    return Picture{raw->substr(kFramePrefix.size()), TextureResType::PLIST};
  SceneContext* context = SceneContext::getCurrent();
  // An empty value stays LOCAL without a file lookup. With no current scene context nothing can be
  // looked up, so a non-empty name is taken as a sprite frame.
  if (raw->empty() || (context && context->getFileUtils()->isFileExist(*raw)))
    return Picture{*raw, TextureResType::LOCAL};
  return Picture{*raw, TextureResType::PLIST};
}

void LayoutElement::reportMissingPicture(const char* attribute, const Picture& missing) {
  report(std::string("attribute '") + attribute + "': no picture '" + missing.name + "' (" +
         (missing.type == TextureResType::PLIST ? "no such file or sprite frame" : "cannot be loaded") + ")");
}

void LayoutElement::report(const std::string& problem) {
  std::string where = file + ":" + std::to_string(element.GetLineNum()) + ": " + type;
  if (!name.empty()) where += " \"" + name + "\"";
  std::string line = where + ": " + problem;
  // Logged before the move below empties the line; "%s" keeps percent signs in layout text from
  // being read as formatting.
  logError("CONTENT", "%s", line.c_str());
  problems.push_back(std::move(line));
}

void LayoutElement::reportUnusedAttributes() {
  for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
       attribute = attribute->Next()) {
    if (!used.count(attribute->Name())) report(std::string("unknown attribute '") + attribute->Name() + "'");
  }
}

}  // namespace engine::ui
