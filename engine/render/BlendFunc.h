#pragma once

#include <cstdint>

namespace engine {

// OpenGL ES 2 blend factors, with GL's numeric values, so that code above the render
// device need not include GL headers.
namespace gl {
inline constexpr std::uint32_t ZERO = 0;
inline constexpr std::uint32_t ONE = 1;
inline constexpr std::uint32_t SRC_COLOR = 0x0300;
inline constexpr std::uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr std::uint32_t SRC_ALPHA = 0x0302;
inline constexpr std::uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr std::uint32_t DST_ALPHA = 0x0304;
inline constexpr std::uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr std::uint32_t DST_COLOR = 0x0306;
inline constexpr std::uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace gl

// How a drawn pixel combines with what is already there: result = src × source + dst × destination.
struct BlendFunc {
  std::uint32_t src = gl::ONE;
  std::uint32_t dst = gl::ONE_MINUS_SRC_ALPHA;

  constexpr bool operator==(const BlendFunc&) const = default;

  // For textures with premultiplied alpha (every texture the engine loads).
  static const BlendFunc ALPHA_PREMULTIPLIED;
  // For colours with straight alpha.
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;
  // Glows and sparks: adds light.
  static const BlendFunc ADDITIVE;
  // Overwrites.
  static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{gl::ONE, gl::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{gl::SRC_ALPHA, gl::ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{gl::ONE, gl::ZERO};

}  // namespace engine
