/*
 * Cuts a picture once, at creation, into runs of opaque and of mixed cells, and afterwards draws
 * only those runs. The cut reads the alpha of the pixels and stores each run as fractions of the
 * picture, so it stays valid when the sprite moves, scales or flips; draw turns the fractions into
 * vertices from the sprite's current quad on each call. If the cut did not happen, or the sprite
 * shows something other than the whole unrotated picture, plain Sprite drawing takes over.
 */
#include "engine/scene/TrimmedSprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {

// EMPTY cells produce no run, OPAQUE ones go to opaqueRuns and MIXED ones to blendedRuns.
enum class Cell : std::uint8_t { EMPTY, OPAQUE, MIXED };

// Blend functions that give the source itself where the source is opaque.
bool isOver(const BlendFunc& blend) {
  // With a source alpha of 1 both source factors equal 1 and the destination factor is 0, so
  // blending yields the source whether its colours are premultiplied or straight.
  return blend.dst == gl::ONE_MINUS_SRC_ALPHA && (blend.src == gl::ONE || blend.src == gl::SRC_ALPHA);
}

}  // namespace

TrimmedSprite* TrimmedSprite::create(const std::string& file, int cellSize) {
  auto* sprite = new TrimmedSprite();
  if (!sprite->initWithFileCut(file, cellSize)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

// Fails only when the sprite itself cannot be loaded. Without pixels to cut it still succeeds:
// cutDone stays false and draw falls back to the plain sprite.
bool TrimmedSprite::initWithFileCut(const std::string& file, int cellSize) {
  ENGINE_ASSERT(cellSize > 0, "cells need a size");
  if (!initWithFile(file)) return false;
  Texture2D* picture = getTexture();
  // A picture already on the device has given up its pixels: read the file again.
  if (!picture->getPixels().empty()) {
    cut(picture->getPixels(), picture->getPixelsWide(), picture->getPixelsHigh(), cellSize);
  } else if (!picture->getPath().empty()) {
    Texture2D::DecodedImage decoded = Texture2D::decodeImageFile(picture->getPath());
    // The runs must describe the picture the texture holds, so a decoded file of another size is
    // not used.
    if (decoded.problem.empty() && decoded.width == picture->getPixelsWide() &&
        decoded.height == picture->getPixelsHigh()) {
      cut(decoded.pixels, decoded.width, decoded.height, cellSize);
    }
  }
  if (!cutDone) logWarning("RENDER", "%s: its pixels are not at hand; drawn whole", file.c_str());
  return true;
}

void TrimmedSprite::cut(const std::vector<std::uint8_t>& pixels, int width, int height, int cellSize) {
  // Rounded up so a partial cell at the edge counts: a width of 100 with cells of 16 gives 7
  // columns, the last one 4 texels wide.
  const int columns = (width + cellSize - 1) / cellSize;
  const int rows = (height + cellSize - 1) / cellSize;
  // The kind of each cell, judged with the ring of one texel around it.
  auto kindOf = [&](int column, int row) {
    // The ranges are half-open and clamped to the picture. For cells of 16, column 1 looks at
    // texels 15 to 32, one more than its own 16 to 31 on each side.
    const int x0 = std::max(0, column * cellSize - 1);
    const int x1 = std::min(width, (column + 1) * cellSize + 1);
    const int y0 = std::max(0, row * cellSize - 1);
    const int y1 = std::min(height, (row + 1) * cellSize + 1);
    bool anyInk = false;
    bool allOpaque = true;
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* texel = pixels.data() + (static_cast<std::size_t>(y) * width + x0) * 4;
      for (int x = x0; x < x1; ++x, texel += 4) {
        anyInk = anyInk || texel[3] != 0;
        allOpaque = allOpaque && texel[3] == 255;
      }
    }
    // Opaque is tested first, because an opaque cell also has ink and would otherwise count as
    // mixed.
    return allOpaque ? Cell::OPAQUE : anyInk ? Cell::MIXED : Cell::EMPTY;
  };

  // Runs of one kind along each row, joined with an equal run of the row above.
  struct Open {
    Run run;
    Cell kind;
    // An index and not a pointer, since the run lists grow with push_back and may move their
    // elements.
    std::size_t index;  // in its list
  };
  // `above` holds only the runs that reach the bottom of the previous row, so a run interrupted
  // for a row is not picked up again further down.
  std::vector<Open> above;
  std::vector<Open> current;
  // The clamp ends the last cell at exactly 1: with a width of 100, the edge at 7 * 16 = 112
  // counts as 100.
  const auto fractionX = [&](int x) {
    return static_cast<float>(std::min(x, width)) / static_cast<float>(width);
  };
  const auto fractionY = [&](int y) {
    return static_cast<float>(std::min(y, height)) / static_cast<float>(height);
  };
  for (int row = 0; row < rows; ++row) {
    current.clear();
    for (int column = 0; column < columns;) {
      const Cell kind = kindOf(column, row);
      int end = column + 1;
      while (end < columns && kindOf(end, row) == kind) ++end;
      if (kind != Cell::EMPTY) {
        Run run{fractionX(column * cellSize), fractionX(end * cellSize), fractionY(row * cellSize),
                fractionY((row + 1) * cellSize)};
        std::vector<Run>& list = kind == Cell::OPAQUE ? opaqueRuns : blendedRuns;
        // Comparing floats with == works here because equal cell columns go through the same
        // division and give identical values.
        auto joined = std::find_if(above.begin(), above.end(), [&](const Open& open) {
          return open.kind == kind && open.run.left == run.left && open.run.right == run.right;
        });
        if (joined != above.end()) {
          // Only the bottom moves. In a picture 160 high with cells of 16, a run of row 2 spans
          // 0.2 to 0.3, and a matching run in row 3 stretches it to 0.4.
          list[joined->index].bottom = run.bottom;
          current.push_back(Open{list[joined->index], kind, joined->index});
        } else {
          list.push_back(run);
          current.push_back(Open{run, kind, list.size() - 1});
        }
      }
      column = end;
    }
    std::swap(above, current);
  }
  // Set even if no run was found: a fully transparent picture then draws nothing instead of
  // falling back to the whole sprite.
  cutDone = true;
}

// Runs never overlap and are fractions of the picture, so their areas simply add up to the share
// drawn. An uncut picture counts as 1.
double TrimmedSprite::getDrawnFraction() const {
  double area = 0;
  for (const std::vector<Run>* list : {&opaqueRuns, &blendedRuns}) {
    for (const Run& run : *list) area += static_cast<double>(run.right - run.left) * (run.bottom - run.top);
  }
  return cutDone ? area : 1.0;
}

void TrimmedSprite::addRuns(Renderer& renderer, const AffineTransform& nodeToWorld,
                            const std::vector<Run>& runs, const Color4B& color, const BlendFunc& blend) {
  if (runs.empty()) return;
  // The picture's fractions map onto the rectangle of the sprite's quad (in its own space,
  // whatever corner a mirrored sprite moved where); a mirrored sprite has its picture the
  // other way round inside it.
  const Quad& quad = getLocalQuad();
  const float left =
      std::min({quad.topLeft.position.x, quad.topRight.position.x, quad.bottomLeft.position.x});
  const float right =
      std::max({quad.topLeft.position.x, quad.topRight.position.x, quad.bottomLeft.position.x});
  const float top = std::max({quad.topLeft.position.y, quad.topRight.position.y, quad.bottomLeft.position.y});
  const float bottom =
      std::min({quad.topLeft.position.y, quad.topRight.position.y, quad.bottomLeft.position.y});
  const Vec2 origin(left, top);
  const Vec2 across(right - left, 0);
  // Points towards negative y, because run fractions count from the top while the sprite's local y
  // grows upwards.
  const Vec2 down(0, bottom - top);
  const Rect& rect = getTextureRect();
  const float textureWidth = static_cast<float>(getTexture()->getPixelsWide());
  const float textureHeight = static_cast<float>(getTexture()->getPixelsHigh());
  auto corner = [&](float fx, float fy) {
    // Only the position is mirrored; u and v below keep the unmirrored fractions. On a sprite
    // flipped in x, a run from 0.1 to 0.3 lands at 0.9 to 0.7 but still samples 0.1 to 0.3.
    const float px = isFlippedX() ? 1 - fx : fx;
    const float py = isFlippedY() ? 1 - fy : fy;
    const Vec2 local(origin.x + across.x * px + down.x * py, origin.y + across.y * px + down.y * py);
    const Vec2 world = nodeToWorld.apply(local);
    Vertex vertex;
    vertex.position = Vec3(world.x, world.y, 0);
    vertex.color = color;
    vertex.u = (rect.origin.x + rect.size.width * fx) / textureWidth;
    vertex.v = (rect.origin.y + rect.size.height * fy) / textureHeight;
    return vertex;
  };
  // Corners are pushed as top left, bottom left, top right, bottom right, so the two triangles
  // share the diagonal between corners 1 and 2.
  constexpr std::uint16_t kCorners[6] = {0, 1, 2, 2, 1, 3};
  // Indices are 16-bit: a call holds at most 16,383 quads.
  constexpr std::size_t kQuadsPerCall = 16383;
  // 16,383 quads have 65,532 vertices, so the highest index is 65,531. Vertices and indices
  // restart at zero for each call; 20,000 runs take one call of 16,383 and one of 3,617.
  for (std::size_t first = 0; first < runs.size(); first += kQuadsPerCall) {
    const std::size_t count = std::min(kQuadsPerCall, runs.size() - first);
    vertices.clear();
    indices.clear();
    for (std::size_t i = 0; i < count; ++i) {
      const Run& run = runs[first + i];
      const auto base = static_cast<std::uint16_t>(vertices.size());
      vertices.push_back(corner(run.left, run.top));
      vertices.push_back(corner(run.left, run.bottom));
      vertices.push_back(corner(run.right, run.top));
      vertices.push_back(corner(run.right, run.bottom));
      for (std::uint16_t k : kCorners) indices.push_back(static_cast<std::uint16_t>(base + k));
    }
    renderer.addTriangles(vertices.data(), vertices.size(), indices.data(), indices.size(), getTexture(),
                          getGLProgramState(), blend);
  }
}

void TrimmedSprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  Texture2D* picture = getTexture();
  const bool wholePicture =
      picture && !isTextureRectRotated() && getTextureRect() == Rect(Vec2::ZERO, picture->getContentSize());
  if (!cutDone || !wholePicture) {
    Sprite::draw(renderer, nodeToWorld);
    return;
  }
  const Color4B color = getVertexColor();
  if (color.a == 0) return;
  const BlendFunc& blend = getBlendFunc();
  // Opaque cells replace what is under them only where the picture is drawn as it is.
  const bool replaces = color.a == 255 && isOver(blend);
  // The two lists cover different cells, so neither paints over the other. When the opaque cells
  // may not replace, they use the same blend as the rest.
  addRuns(renderer, nodeToWorld, opaqueRuns, color, replaces ? BlendFunc::DISABLE : blend);
  addRuns(renderer, nodeToWorld, blendedRuns, color, blend);
}

}  // namespace engine
