/*
 * Looks up required keys in a parsed dictionary, checks the type of what it finds and turns a
 * failure into a logged, counted problem instead of stopping. The typed readers share one path:
 * require finds the key, wrongType words a mismatch, and both end in report, the only place where
 * the count grows. A failed read gives a neutral result, so only the count tells a bad key from a
 * real zero or empty string.
 */
#include "game/data/ContentReader.h"

#include "engine/base/Log.h"

bool isNumber(const engine::Value& value) {
  return value.getType() == engine::Value::Type::INTEGER || value.getType() == engine::Value::Type::DOUBLE;
}

void ContentReader::report(const std::string& where, const std::string& problem) {
  ++problemCount;
  engine::logError("CONTENT", "%s: %s: %s", file.c_str(), where.c_str(), problem.c_str());
}

const engine::Value* ContentReader::require(const engine::ValueMap& entry, const std::string& where,
                                            const char* key) {
  auto found = entry.find(key);
  if (found == entry.end()) {
    report(where, std::string("missing key \"") + key + "\"");
    return nullptr;
  }
  // Points into the caller's dictionary, so it is valid only while that entry stays alive and
  // unchanged.
  return &found->second;
}

void ContentReader::wrongType(const std::string& where, const char* key, const char* expected) {
  report(where, std::string("key \"") + key + "\" is not " + expected);
}

int ContentReader::requireInt(const engine::ValueMap& entry, const std::string& where, const char* key) {
  const engine::Value* value = require(entry, where, key);
  // The missing key is already reported by require; returning here keeps it at one problem.
  if (!value) return 0;
  // A real is refused even when it is whole, such as 3.0, rather than being cut to an integer.
  if (value->getType() != engine::Value::Type::INTEGER) {
    wrongType(where, key, "an <integer>");
    return 0;
  }
  return value->asInt();
}

double ContentReader::requireNumber(const engine::ValueMap& entry, const std::string& where,
                                    const char* key) {
  const engine::Value* value = require(entry, where, key);
  if (!value) return 0.0;
  if (!isNumber(*value)) {
    wrongType(where, key, "a number");
    return 0.0;
  }
  return value->asDouble();
}

std::string ContentReader::requireString(const engine::ValueMap& entry, const std::string& where,
                                         const char* key) {
  const engine::Value* value = require(entry, where, key);
  if (!value) return "";
  if (value->getType() != engine::Value::Type::STRING) {
    wrongType(where, key, "a <string>");
    return "";
  }
  return value->asString();
}

const engine::ValueVector* ContentReader::requireArray(const engine::ValueMap& entry,
                                                       const std::string& where, const char* key) {
  const engine::Value* value = require(entry, where, key);
  if (!value) return nullptr;
  if (value->getType() != engine::Value::Type::VECTOR) {
    wrongType(where, key, "an <array>");
    return nullptr;
  }
  return &value->asValueVector();
}
