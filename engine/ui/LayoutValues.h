#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine::ui {

// The value syntax of layout files. Every parser takes the whole text (blanks around the
// parts are allowed) and gives nothing when any of it does not fit.

// A decimal number: "12", "-3.5", "1e3".
[[nodiscard]] std::optional<float> parseLayoutFloat(std::string_view text);
// A whole number: "12", "-3".
[[nodiscard]] std::optional<int> parseLayoutInt(std::string_view text);
// "true" or "false".
[[nodiscard]] std::optional<bool> parseLayoutBool(std::string_view text);
// Two numbers separated by a comma: "640,360".
[[nodiscard]] std::optional<Vec2> parseLayoutVec2(std::string_view text);
// Two numbers, neither negative: "1280,720".
[[nodiscard]] std::optional<Size> parseLayoutSize(std::string_view text);
// One number (both axes) or two: "0.5" or "1,-1".
[[nodiscard]] std::optional<Vec2> parseLayoutScale(std::string_view text);
// Three whole numbers 0..255: "255,128,0".
std::optional<Color3B> parseLayoutColor3(std::string_view text);
// Three or four whole numbers 0..255 (the fourth is the alpha, 255 when left out).
std::optional<Color4B> parseLayoutColor4(std::string_view text);
// A whole number 0..255.
[[nodiscard]] std::optional<std::uint8_t> parseLayoutByte(std::string_view text);
// Four numbers, none negative: "left,top,right,bottom".
struct LayoutInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
};
[[nodiscard]] std::optional<LayoutInsets> parseLayoutInsets(std::string_view text);

}  // namespace engine::ui
