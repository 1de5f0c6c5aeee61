/*
 * Writes numbers with std::to_chars, which without a precision gives the shortest text that reads
 * back exactly; 64 bytes hold any double so written.
 */
#include <charconv>

#include "engine/io/ShortestText.h"

namespace engine {

namespace {

template <typename Number>
std::string viaToChars(Number number) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string shortestText(double number) { return viaToChars(number); }
std::string shortestText(float number) { return viaToChars(number); }

}  // namespace engine
