#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {

// A sprite of a big picture with large transparent parts (a skyline over the sky): it draws
// only the parts of the picture that hold something, and its opaque parts without blending,
// for the same pixels as the plain sprite at a fraction of the rasteriser's work.
//
// When it is made, the picture is cut into square cells; a cell is left out when it and
// the texel around it are fully transparent, drawn without blending when they are fully
// opaque, and blended otherwise (the ring of one texel keeps linear filtering at a cell's
// edge from mixing in a neighbour the cell's own treatment does not allow for). Rows of
// cells of one kind become one quad, and equal quads of consecutive rows one quad.
//
// It shows the whole picture; given a frame or a rectangle of it, or drawn half
// transparent or with a blend other than "over", it draws as a plain sprite would (opaque
// cells blended then).
class TrimmedSprite : public Sprite {
 public:
  static constexpr int kDefaultCellSize = 16;

  // The picture of a file (through the texture cache); none if it cannot be loaded.
  [[nodiscard]] static TrimmedSprite* create(const std::string& file, int cellSize = kDefaultCellSize);

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  // The quads it draws, for tests and benchmarks.
  std::size_t getOpaqueQuadCount() const { return opaqueRuns.size(); }
  std::size_t getBlendedQuadCount() const { return blendedRuns.size(); }
  // The share of the picture's area it draws at all.
  double getDrawnFraction() const;

 private:
  // A rectangle of the picture in fractions of its size, y from the top.
  struct Run {
    float left, right, top, bottom;
  };

  TrimmedSprite() = default;
  [[nodiscard]] bool initWithFileCut(const std::string& file, int cellSize);
  void cut(const std::vector<std::uint8_t>& pixels, int width, int height, int cellSize);
  void addRuns(Renderer& renderer, const AffineTransform& nodeToWorld, const std::vector<Run>& runs,
               const Color4B& color, const BlendFunc& blend);

  std::vector<Run> opaqueRuns;
  std::vector<Run> blendedRuns;
  bool cutDone = false;
  std::vector<Vertex> vertices;  // reused from frame to frame
  std::vector<std::uint16_t> indices;
};

}  // namespace engine
