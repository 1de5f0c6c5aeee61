#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

// The XML property-list format the game's data files use. Supported elements:
// <dict> with <key>/value pairs, <array>, <string>, <integer>, <real>, <true/>, <false/>,
// and <date>/<data>, which are read as texts. The document element is <plist> holding
// exactly one value.

// Parses a whole property list into `root`. On any problem (not XML, wrong document
// element, unknown element, a key without a value, a number that does not parse…) returns
// false, leaves `root` null and describes the first problem in `problem`.
[[nodiscard]] bool parsePropertyList(std::string_view text, Value& root, std::string& problem);
// The same, recovering what one bad number would otherwise cost: a dictionary's <integer> or
// <real> that does not read is left out with its key, and an <integer> beyond the 64-bit
// range is read as the nearest limit; each is described in `recovered`.
[[nodiscard]] bool parsePropertyList(std::string_view text, Value& root, std::string& problem,
                                     std::vector<std::string>* recovered);

// Writes `root` as an indented property list, declaration included. Reals are written so
// that they read back as the same double; a null value is written as an empty <string/>.
std::string writePropertyList(const Value& root);

}  // namespace engine
