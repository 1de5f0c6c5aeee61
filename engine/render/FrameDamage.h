#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/FrameRecord.h"

namespace engine {

// Where on the viewport two frames' pictures can differ, from their records alone.
//
// The draw calls are matched from the front and from the back while they draw with the same
// state; a pair that matches is compared triangle by triangle (again from both ends), so a
// sprite that moves in a long batch damages its own old and new places and nothing else.
// Calls that match nothing damage everything they cover, in either frame. Each damaged
// place is the pixel bounds of its triangles with a pixel to spare on every side (rounding,
// and the device moving pixel-exact quads by up to half a pixel onto the grid).
class FrameDamage {
 public:
  // At most this many separate areas are kept: each costs a pass over the frame's draw calls.
  static constexpr std::size_t MAX_AREAS = 6;

  // Fills `areas` (at most MAX_AREAS, none overlapping; empty when the pictures are the
  // same) with where `now` may show something `before` did not. False when that cannot be
  // bounded: a changed call of a program that places its vertices its own way, or a
  // projection with a point behind the eye.
  // `device` tells how it would draw a batch (RenderDevice::drawingVariant).
  static bool find(const FrameRecord& now, const FrameRecord& before, RenderDevice& device, int viewportWidth,
                   int viewportHeight, std::vector<PixelRect>& areas);

  // The pixels the batch's triangles may cover (empty if none on the viewport); false when
  // they cannot be bounded (see `find`).
  static bool boundsOf(const DrawBatch& batch, const GLProgram* program, int viewportWidth, int viewportHeight,
                       PixelRect& bounds);

  // Widens each area to whole blocks of `block` × `block` pixels counted from the
  // viewport's top-left corner (cut to the viewport), merging those that then overlap.
  static void alignToBlocks(std::vector<PixelRect>& areas, int block, int viewportWidth, int viewportHeight);

  // Adds an area to a list of at most MAX_AREAS that do not overlap: overlapping ones
  // become one, and with no room left the new area joins the one it grows least.
  static void addArea(std::vector<PixelRect>& areas, PixelRect area);
};

}  // namespace engine
