/*
 * Turns property-list XML into a Value tree. parsePropertyList lets tinyxml2 build the document,
 * checks that the root is a <plist> with exactly one child element, and hands that child to a
 * Reader, which descends through readValue, readArray and readDict. A read that fails sets the
 * problem text and returns false, and the callers above pass that false on; only readDict may
 * instead drop a bad number with its key, when a `recovered` list was given. The caller's root is
 * filled as the last step, so a failure leaves it null.
 */
#include "engine/io/PropertyList.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Reads one value element. The XML parser already refuses documents nested deeper
// than its own limit, so the recursion here is bounded.
class Reader {
 public:
  // Names are matched exactly, case included. `out` is written only on success, so a failure deep
  // in the tree never hands back half a value.
  [[nodiscard]] bool readValue(const tinyxml2::XMLElement* element, Value& out) {
    const char* name = element->Name();
    if (std::strcmp(name, "dict") == 0) return readDict(element, out);
    if (std::strcmp(name, "array") == 0) return readArray(element, out);
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0) {
      out = Value(std::string(textOf(element)));
      return true;
    }
    if (std::strcmp(name, "integer") == 0) return readInteger(element, out);
    if (std::strcmp(name, "real") == 0) return readReal(element, out);
    if (std::strcmp(name, "true") == 0) {
      out = Value(true);
      return true;
    }
    if (std::strcmp(name, "false") == 0) {
      out = Value(false);
      return true;
    }
    return fail(element, std::string("unknown element <") + name + ">");
  }

  // Holds one failure at a time: either it ends the whole reading, or readDict moves it into
  // `recovered` and clears it.
  std::string problem;
  // Where a reading that recovers values notes each one (null: any bad value fails the
  // whole list).
  std::vector<std::string>* recovered = nullptr;

 private:
  // Tells which failures readDict may forgive. A bad number directly inside an <array> fails the
  // array, and as an <array> is not a number, the <dict> around it fails too.
  static bool isNumber(const tinyxml2::XMLElement* element) {
    return std::strcmp(element->Name(), "integer") == 0 || std::strcmp(element->Name(), "real") == 0;
  }

  // GetText gives null for an element without text, such as <string/>, and a std::string must not
  // be built from null.
  static const char* textOf(const tinyxml2::XMLElement* element) {
    const char* text = element->GetText();
    return text ? text : "";
  }

  bool fail(const tinyxml2::XMLElement* element, std::string message) {
    problem = "line " + std::to_string(element->GetLineNum()) + ": " + std::move(message);
    return false;
  }

  // A number must fill its whole element, apart from surrounding blanks.
  static bool onlyBlanksFrom(const char* rest) {
    while (*rest == ' ' || *rest == '\t' || *rest == '\n' || *rest == '\r') ++rest;
    return *rest == '\0';
  }

  [[nodiscard]] bool readInteger(const tinyxml2::XMLElement* element, Value& out) {
    const char* text = textOf(element);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would make
    // a good number look out of range.
    errno = 0;
    long long number = std::strtoll(text, &end, 10);
    // On overflow strtoll itself returns the nearest limit: 9223372036854775808 comes back as
    // 9223372036854775807, with ERANGE set.
    if (recovered && end != text && onlyBlanksFrom(end) && errno == ERANGE) {
      // Too large either way for any counter: the nearest integer there is.
      recovered->push_back("line " + std::to_string(element->GetLineNum()) + ": <integer> \"" + text +
                           "\" is out of range, read as " + std::to_string(number));
      out = Value(number);
      return true;
    }
    // `end == text` means no digits were found, as in an empty element. "12px" stops at the p and
    // is refused, while " 12 " passes, since strtoll skips the blanks in front and onlyBlanksFrom
    // those behind.
    if (end == text || !onlyBlanksFrom(end) || errno == ERANGE) {
      return fail(element, std::string("<integer> holds \"") + text + "\", not an integer");
    }
    out = Value(number);
    return true;
  }

  [[nodiscard]] bool readReal(const tinyxml2::XMLElement* element, Value& out) {
    const char* text = textOf(element);
    char* end = nullptr;
    // strtod also reads "inf", "-inf" and "nan", the texts the writer uses for numbers that are
    // not finite.
    double number = std::strtod(text, &end);
    if (end == text || !onlyBlanksFrom(end)) {
      return fail(element, std::string("<real> holds \"") + text + "\", not a number");
    }
    out = Value(number);
    return true;
  }

  [[nodiscard]] bool readArray(const tinyxml2::XMLElement* element, Value& out) {
    ValueVector items;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
      Value item;
      if (!readValue(child, item)) return false;
      items.push_back(std::move(item));
    }
    out = Value(std::move(items));
    return true;
  }

  [[nodiscard]] bool readDict(const tinyxml2::XMLElement* element, Value& out) {
    ValueMap entries;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
      if (std::strcmp(child->Name(), "key") != 0) {
        return fail(child, std::string("<") + child->Name() + "> in a <dict> where a <key> belongs");
      }
      std::string key = textOf(child);
      const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
      if (!valueElement) return fail(child, "key \"" + key + "\" has no value");
      if (std::strcmp(valueElement->Name(), "key") == 0) {
        return fail(valueElement, "key \"" + key + "\" is followed by another key instead of a value");
      }
      Value value;
      // Steps the loop onto the value before reading it, so that its normal step and the
      // `continue` below both land on the next key. With key a, <integer>, key b, `child` goes
      // from a to the <integer> here, and the loop then takes it to b.
      child = valueElement;
      if (!readValue(valueElement, value)) {
        // A number that does not read costs only its own key, when the caller recovers.
        if (!recovered || !isNumber(valueElement)) return false;
        recovered->push_back(std::move(problem) + " (key \"" + key + "\" left out)");
        // A moved-from string has no promised content, so it is emptied before the next failure
        // uses it.
        problem.clear();
        continue;
      }
      // A key that appears twice keeps the later value that could be read.
      entries[key] = std::move(value);
    }
    out = Value(std::move(entries));
    return true;
  }
};

}  // namespace

bool parsePropertyList(std::string_view text, Value& root, std::string& problem) {
  return parsePropertyList(text, root, problem, nullptr);
}

bool parsePropertyList(std::string_view text, Value& root, std::string& problem,
                       std::vector<std::string>* recovered) {
  root = Value();
  tinyxml2::XMLDocument document;
  // The length is passed along because a string_view need not end in a null byte.
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    problem = std::string("not valid XML: ") + document.ErrorStr();
    return false;
  }
  const tinyxml2::XMLElement* plist = document.RootElement();
  // A document holding only a declaration or a comment parses without error but has no root
  // element.
  if (!plist) {
    problem = "the document is empty";
    return false;
  }
  if (std::strcmp(plist->Name(), "plist") != 0) {
    problem = std::string("the document element is <") + plist->Name() + ">, not <plist>";
    return false;
  }
  const tinyxml2::XMLElement* top = plist->FirstChildElement();
  if (!top) {
    problem = "<plist> holds no value";
    return false;
  }
  if (top->NextSiblingElement()) {
    problem = "<plist> holds more than one value";
    return false;
  }
  Reader reader;
  reader.recovered = recovered;
  Value value;
  if (!reader.readValue(top, value)) {
    problem = std::move(reader.problem);
    return false;
  }
  root = std::move(value);
  return true;
}

}  // namespace engine
