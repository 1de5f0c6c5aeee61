#include "engine/render/ImageDecoder.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

int picture(const std::uint8_t* data, std::size_t size) {
  engine::DecodedPixels pixels;
  std::string problem;
  // Smaller limits than the game's keep each input quick; the paths taken are the same.
  engine::ImageLimits limits;
  limits.maxSide = 2048;
  if (engine::decodePng(data, size, pixels, problem, limits) &&
      pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4)
    __builtin_trap();
  return 0;
}

}  // namespace fuzz
