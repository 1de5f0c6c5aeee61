/*
 * Parses attribute strings into numbers, flags, vectors, sizes, colours and insets, returning
 * nothing when the text does not fit. Lists are cut at commas, and each part goes through the same
 * parser as a single value, so blanks and bad digits are treated alike everywhere. One bad part or
 * a wrong count rejects the whole value; there are no partial results. The functions keep no state
 * and report nothing, which leaves the message to the caller.
 */
#include "engine/ui/LayoutValues.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine::ui {

namespace {

// Returns a view into the caller's characters, so the result lasts no longer than they do.
std::string_view trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Yields at least one part, and empty parts are kept: "1,,2" gives "1", "" and "2", and a trailing
// comma adds an empty last part. The number parsers refuse empty parts, so stray commas make the
// value malformed.
std::vector<std::string_view> splitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    parts.push_back(
        trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

// Parses `count` numbers (or any count in [minCount, maxCount]) separated by commas.
std::optional<std::vector<float>> parseNumbers(std::string_view text, std::size_t minCount,
                                               std::size_t maxCount) {
  std::vector<std::string_view> parts = splitCommas(text);
  // The count is checked first, so "1,2,3" for a pair fails before any part is parsed.
  if (parts.size() < minCount || parts.size() > maxCount) return std::nullopt;
  std::vector<float> numbers;
  for (std::string_view part : parts) {
    std::optional<float> number = parseLayoutFloat(part);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

std::optional<std::vector<std::uint8_t>> parseBytes(std::string_view text, std::size_t minCount,
                                                    std::size_t maxCount) {
  std::vector<std::string_view> parts = splitCommas(text);
  if (parts.size() < minCount || parts.size() > maxCount) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::string_view part : parts) {
    std::optional<std::uint8_t> byte = parseLayoutByte(part);
    if (!byte) return std::nullopt;
    bytes.push_back(*byte);
  }
  return bytes;
}

}  // namespace

std::optional<float> parseLayoutFloat(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  // strtof needs a terminated string; layout values are short.
  std::string copy(text);
  char* end = nullptr;
  float value = std::strtof(copy.c_str(), &end);
  // Parsing must have used up the whole string, so "12px" fails. The finite test turns away "nan"
  // and "inf", and also numbers too large for a float, which strtof returns as infinity.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> parseLayoutInt(std::string_view text) {
  text = trim(text);
  // from_chars takes a leading minus but no plus, so the plus is dropped first: "+7" gives 7.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number outside the range of int sets error, and "1.5" stops at the point, so both are
  // refused.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> parseLayoutBool(std::string_view text) {
  text = trim(text);
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<Vec2> parseLayoutVec2(std::string_view text) {
  auto numbers = parseNumbers(text, 2, 2);
  if (!numbers) return std::nullopt;
  return Vec2((*numbers)[0], (*numbers)[1]);
}

std::optional<Size> parseLayoutSize(std::string_view text) {
  auto numbers = parseNumbers(text, 2, 2);
  // Zero is allowed in either direction.
  if (!numbers || (*numbers)[0] < 0 || (*numbers)[1] < 0) return std::nullopt;
  return Size((*numbers)[0], (*numbers)[1]);
}

std::optional<Vec2> parseLayoutScale(std::string_view text) {
  auto numbers = parseNumbers(text, 1, 2);
  if (!numbers) return std::nullopt;
  // A single number scales both axes: "2" gives (2, 2), while "2,3" gives (2, 3).
  return numbers->size() == 1 ? Vec2((*numbers)[0], (*numbers)[0]) : Vec2((*numbers)[0], (*numbers)[1]);
}

std::optional<std::uint8_t> parseLayoutByte(std::string_view text) {
  std::optional<int> value = parseLayoutInt(text);
  // Checked while still an int, because the cast would wrap: 256 would become 0.
  if (!value || *value < 0 || *value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

std::optional<Color3B> parseLayoutColor3(std::string_view text) {
  auto bytes = parseBytes(text, 3, 3);
  if (!bytes) return std::nullopt;
  return Color3B((*bytes)[0], (*bytes)[1], (*bytes)[2]);
}

std::optional<Color4B> parseLayoutColor4(std::string_view text) {
  auto bytes = parseBytes(text, 3, 4);
  if (!bytes) return std::nullopt;
  // Without a fourth number the colour is opaque: "255,0,0" gets alpha 255.
  std::uint8_t alpha = bytes->size() == 4 ? (*bytes)[3] : 255;
  return Color4B((*bytes)[0], (*bytes)[1], (*bytes)[2], alpha);
}

std::optional<LayoutInsets> parseLayoutInsets(std::string_view text) {
  auto numbers = parseNumbers(text, 4, 4);
  if (!numbers) return std::nullopt;
  // One negative side rejects all four, so "4,4,-1,4" gives nothing.
  for (float number : *numbers) {
    if (number < 0) return std::nullopt;
  }
  return LayoutInsets{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

}  // namespace engine::ui
