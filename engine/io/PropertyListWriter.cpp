/*
 * Prints a Value tree as XML through a tinyxml2 XMLPrinter, which takes care of indenting and
 * escaping. writePropertyList opens the <plist> element, and writeValue emits one element for each
 * value, calling itself for the items of arrays and dictionaries. Each element opened must be
 * closed again in the same call, or the nesting of what follows breaks.
 */
#include "engine/io/PropertyList.h"

#include <tinyxml2.h>

#include <cmath>

#include "engine/io/ShortestText.h"

namespace engine {
namespace {

// The shortest text that reads back as the same double.
std::string formatReal(double number) {
  // shortestText takes finite numbers only, so these are spelled out here, in words that strtod
  // reads back.
  if (std::isnan(number)) return "nan";
  if (std::isinf(number)) return number > 0 ? "inf" : "-inf";
  return shortestText(number);
}

void writeElementWithText(tinyxml2::XMLPrinter& printer, const char* name, const std::string& text) {
  printer.OpenElement(name);
  printer.PushText(text.c_str());
  printer.CloseElement(true);
}

void writeValue(tinyxml2::XMLPrinter& printer, const Value& value) {
  switch (value.getType()) {
    case Value::Type::NONE:
      printer.OpenElement("string");
      printer.CloseElement(true);
      break;
    case Value::Type::BOOLEAN:
      printer.OpenElement(value.asBool() ? "true" : "false");
      printer.CloseElement(true);
      break;
    case Value::Type::INTEGER:
      writeElementWithText(printer, "integer", std::to_string(value.asLongLong()));
      break;
    case Value::Type::DOUBLE: writeElementWithText(printer, "real", formatReal(value.asDouble())); break;
    case Value::Type::STRING: writeElementWithText(printer, "string", value.asString()); break;
    case Value::Type::VECTOR:
      printer.OpenElement("array");
      for (const Value& item : value.asValueVector()) writeValue(printer, item);
      printer.CloseElement();
      break;
    case Value::Type::MAP:
      printer.OpenElement("dict");
      for (const auto& [key, item] : value.asValueMap()) {
        // The key goes directly before its value, the pairing readDict insists on.
        writeElementWithText(printer, "key", key);
        writeValue(printer, item);
      }
      printer.CloseElement();
      break;
  }
}

}  // namespace

std::string writePropertyList(const Value& root) {
  tinyxml2::XMLPrinter printer;
  printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
  printer.OpenElement("plist");
  printer.PushAttribute("version", "1.0");
  writeValue(printer, root);
  printer.CloseElement();
  // CStrSize counts the closing null byte, which must not become part of the string.
  return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

}  // namespace engine
