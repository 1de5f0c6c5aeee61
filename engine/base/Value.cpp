/*
 * Converts a loosely typed value to the type the caller asks for. The scalar conversions switch on
 * the held type and fall back to a zero value; asInt and asFloat narrow the results of asLongLong
 * and asDouble. The const list and map accessors leave the value alone and may return a shared
 * empty container, while the non-const ones replace a value of another type with an empty
 * container, losing what it held.
 */
#include "engine/base/Value.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

const Value Value::Null;

namespace {
const ValueVector emptyVector;
const ValueMap emptyMap;

// Converting a real outside the integer range is undefined behaviour, and a data file may
// hold any real: it saturates instead, and NaN reads as 0.
long long saturatingInteger(double value) {
  if (std::isnan(value)) return 0;
  // As a double, LLONG_MAX rounds up to 2^63, which no longer fits, so the test must be >= and not
  // >.
  if (value >= static_cast<double>(LLONG_MAX)) return LLONG_MAX;
  if (value <= static_cast<double>(LLONG_MIN)) return LLONG_MIN;
  return static_cast<long long>(value);
}
}  // namespace

bool Value::asBool() const {
  switch (getType()) {
    case Type::BOOLEAN: return std::get<bool>(data);
    case Type::INTEGER: return std::get<long long>(data) != 0;
    case Type::DOUBLE: return std::get<double>(data) != 0.0;
    case Type::STRING: {
      const std::string& text = std::get<std::string>(data);
      // Just these spellings are false; "False", "no" and "0.0" all read as true.
      return !(text.empty() || text == "0" || text == "false");
    }
    default: return false;
  }
}

long long Value::asLongLong() const {
  switch (getType()) {
    case Type::BOOLEAN: return std::get<bool>(data) ? 1 : 0;
    case Type::INTEGER: return std::get<long long>(data);
    case Type::DOUBLE: return saturatingInteger(std::get<double>(data));
    // Reads the leading number and ignores the rest: "12px" gives 12, "3.9" gives 3 and "abc"
    // gives 0. Numbers out of range saturate.
    case Type::STRING: return std::strtoll(std::get<std::string>(data).c_str(), nullptr, 10);
    default: return 0;
  }
}

// Clamped before narrowing, so 3000000000 gives 2147483647 instead of wrapping round.
int Value::asInt() const { return static_cast<int>(std::clamp<long long>(asLongLong(), INT_MIN, INT_MAX)); }

double Value::asDouble() const {
  switch (getType()) {
    case Type::BOOLEAN: return std::get<bool>(data) ? 1.0 : 0.0;
    case Type::INTEGER: return static_cast<double>(std::get<long long>(data));
    case Type::DOUBLE: return std::get<double>(data);
    case Type::STRING: return std::strtod(std::get<std::string>(data).c_str(), nullptr);
    default: return 0.0;
  }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

std::string Value::asString() const {
  switch (getType()) {
    case Type::BOOLEAN: return std::get<bool>(data) ? "true" : "false";
    case Type::INTEGER: return std::to_string(std::get<long long>(data));
    case Type::DOUBLE: {
      // The stream keeps six significant digits by default: 0.1234567 becomes "0.123457".
      std::ostringstream out;
      out << std::get<double>(data);
      return out.str();
    }
    case Type::STRING: return std::get<std::string>(data);
    default: return "";
  }
}

const ValueVector& Value::asValueVector() const {
  return getType() == Type::VECTOR ? std::get<ValueVector>(data) : emptyVector;
}

const ValueMap& Value::asValueMap() const {
  return getType() == Type::MAP ? std::get<ValueMap>(data) : emptyMap;
}

ValueVector& Value::asValueVector() {
  if (getType() != Type::VECTOR) data = ValueVector();
  return std::get<ValueVector>(data);
}

ValueMap& Value::asValueMap() {
  if (getType() != Type::MAP) data = ValueMap();
  return std::get<ValueMap>(data);
}

}  // namespace engine
