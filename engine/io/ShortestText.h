#pragma once

#include <string>

namespace engine {

// The shortest decimal text that reads back (strtod, strtof) as the very same number; what
// the saves and the profile write, so 0.7f is written "0.7". Finite numbers only. The
// standard library's shortest conversion where it has one (ShortestTextCharconv.cpp);
// where it has none for floating point (the browser build's), a search over printf's
// precisions (ShortestTextPrintf.cpp).
std::string shortestText(double number);
std::string shortestText(float number);

}  // namespace engine
