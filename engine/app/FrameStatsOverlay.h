#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class DrawNode;
class Renderer;

// The frame-time display for players and developers (F3 in the desktop loop): in the
// lower-left corner, the frames a second, the mean frame time and the draw calls of the last
// frame, over a graph of the last frames' times with a line at the frame interval. It draws
// its own text (a small built-in pixel font) so it needs no font file.
//
// The Director feeds it every frame and draws it over the running scene with its own
// projection of the win size.
class FrameStatsOverlay {
 public:
  FrameStatsOverlay();
  ~FrameStatsOverlay();
  FrameStatsOverlay(const FrameStatsOverlay&) = delete;
  FrameStatsOverlay& operator=(const FrameStatsOverlay&) = delete;

  // One frame: the time since the last one and the draw calls of the last drawn frame.
  void addFrame(double seconds, std::size_t drawCalls);
  // Draws the display over whatever is drawn already, in design points of `winSize`.
  void draw(Renderer& renderer, const Size& winSize, double frameInterval);

  // What the text line says now ("60 fps 16.7 ms 29 draws").
  const std::string& getText() const { return text; }
  // The frame times kept for the graph, oldest first, in seconds.
  std::vector<double> getFrameTimes() const;

  static constexpr std::size_t kGraphFrames = 120;

 private:
  void rebuild(const Size& winSize, double frameInterval);
  void drawText(const std::string& line, Vec2 origin, float pixel);

  RefPtr<DrawNode> canvas;
  std::vector<double> times;  // a ring of the last kGraphFrames frame times
  std::size_t next = 0;
  std::size_t count = 0;
  std::size_t lastDrawCalls = 0;
  std::string text;
};

}  // namespace engine
