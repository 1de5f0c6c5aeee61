#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Ordered, so that a written property list is the same for the same contents.
using ValueMap = std::map<std::string, Value>;

// A loosely typed value as read from a property list: nothing, a boolean, an integer, a
// real number, a text, a list or a dictionary. The `as…` conversions never fail: numbers
// and texts convert into each other (a number too large for an integer gives the nearest
// one), and anything else gives the type's zero value.
class Value {
 public:
  enum class Type { NONE, BOOLEAN, INTEGER, DOUBLE, STRING, VECTOR, MAP };

  Value() = default;
  Value(bool value) : data(value) {}
  Value(int value) : data(static_cast<long long>(value)) {}
  Value(long long value) : data(value) {}
  Value(float value) : data(static_cast<double>(value)) {}
  Value(double value) : data(value) {}
  Value(const char* value) : data(std::string(value)) {}
  Value(std::string value) : data(std::move(value)) {}
  Value(ValueVector value) : data(std::move(value)) {}
  Value(ValueMap value) : data(std::move(value)) {}

  Type getType() const { return static_cast<Type>(data.index()); }
  bool isNull() const { return getType() == Type::NONE; }

  bool asBool() const;
  int asInt() const;
  long long asLongLong() const;
  float asFloat() const;
  double asDouble() const;
  std::string asString() const;

  // The list or dictionary inside; an empty one for any other type.
  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;
  ValueVector& asValueVector();
  ValueMap& asValueMap();

  bool operator==(const Value& other) const { return data == other.data; }

  static const Value Null;

 private:
  std::variant<std::monostate, bool, long long, double, std::string, ValueVector, ValueMap> data;
};

}  // namespace engine
