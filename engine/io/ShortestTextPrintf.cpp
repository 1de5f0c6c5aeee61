#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/io/ShortestText.h"

namespace engine {

namespace {

// The fewest significant digits that read back as the number: 17 always do for a double,
// 9 for a float.
template <typename Number, typename Read>
std::string viaPrintf(Number number, int mostDigits, Read read) {
  // Seventeen digits, a sign, a point and an exponent fit with room to spare.
  char buffer[40];
  auto write = [&](int digits) {
    const int length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(number));
    return std::string(buffer,
                       static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
  };
  for (int digits = 1; digits < mostDigits; ++digits) {
    std::string text = write(digits);
    if (read(text.c_str()) == number) return text;
  }
  return write(mostDigits);
}

}  // namespace

std::string shortestText(double number) {
  return viaPrintf(number, 17, [](const char* text) { return std::strtod(text, nullptr); });
}

std::string shortestText(float number) {
  return viaPrintf(number, 9, [](const char* text) { return std::strtof(text, nullptr); });
}

}  // namespace engine
