/*
 * Keeps recent frame times in a ring buffer and draws them as a bar graph with a line of text
 * above it. addFrame stores a time and prepares the text; draw then rebuilds the whole picture in
 * one DrawNode and submits it under a camera of its own. The buffer, its write position and its
 * fill count tie the two together.
 */
#include "engine/app/FrameStatsOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/base/Mat4.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawNode.h"

namespace engine {

namespace {

// A 3 × 5 pixel font of the characters the display uses, one row of three bits per line,
// top row first.
struct Glyph {
  char character;
  std::uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'f', {3, 4, 6, 4, 4}},
    {'p', {7, 5, 7, 4, 4}}, {'s', {3, 4, 2, 1, 6}}, {'m', {0, 7, 7, 5, 5}}, {'d', {1, 1, 7, 5, 7}},
    {'r', {0, 6, 4, 4, 4}}, {'a', {0, 6, 3, 5, 7}}, {'w', {0, 5, 5, 7, 7}},
};

const Glyph* glyphOf(char c) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.character == c) return &glyph;
  }
  return nullptr;
}

constexpr float kMargin = 8;
constexpr float kGraphHeight = 60;
constexpr float kBarWidth = 2;
constexpr float kPixel = 3;  // size of a font pixel in points

}  // namespace

// The buffer has its full length from the start, so addFrame can index it directly; count tells
// how many entries are real.
FrameStatsOverlay::FrameStatsOverlay() : canvas(DrawNode::create()), times(kGraphFrames, 0) {}

FrameStatsOverlay::~FrameStatsOverlay() = default;

void FrameStatsOverlay::addFrame(double seconds, std::size_t drawCalls) {
  times[next] = seconds;
  next = (next + 1) % kGraphFrames;
  count = std::min(count + 1, kGraphFrames);
  lastDrawCalls = drawCalls;
  // The mean over the last half second or so, so the number can be read.
  const std::size_t window = std::min<std::size_t>(count, 30);
  double sum = 0;
  // next is the slot written next, so the frame i steps back lies at next - i. Adding kGraphFrames
  // first keeps the unsigned index from wrapping below zero.
  for (std::size_t i = 1; i <= window; ++i) sum += times[(next + kGraphFrames - i) % kGraphFrames];
  const double mean = window > 0 ? sum / static_cast<double>(window) : 0;
  char line[64];
  // A mean of 1/60 second reads "60 fps 16.7 ms"; a zero mean prints zeros instead of dividing by
  // it. A new letter in this format needs an entry in kGlyphs, or it shows as a gap.
  std::snprintf(line, sizeof line, "%.0f fps %.1f ms %zu draws", mean > 0 ? 1.0 / mean : 0.0, mean * 1000.0,
                drawCalls);
  text = line;
}

std::vector<double> FrameStatsOverlay::getFrameTimes() const {
  std::vector<double> ordered;
  ordered.reserve(count);
  for (std::size_t i = count; i > 0; --i) ordered.push_back(times[(next + kGraphFrames - i) % kGraphFrames]);
  return ordered;
}

void FrameStatsOverlay::drawText(const std::string& line, Vec2 origin, float pixel) {
  const Color4F ink(1, 1, 1, 1);
  float x = origin.x;
  for (char c : line) {
    if (const Glyph* glyph = glyphOf(c)) {
      for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
          // The highest of the three bits is the left column: a row value of 6 (binary 110) fills
          // the left and middle pixels.
          if ((glyph->rows[row] >> (2 - column) & 1) == 0) continue;
          const Vec2 corner(x + static_cast<float>(column) * pixel,
                            origin.y + static_cast<float>(4 - row) * pixel);
          canvas->drawSolidRect(corner, corner + Vec2(pixel, pixel), ink);
        }
      }
    }
    // Three columns and one of spacing. Characters without a glyph, such as the space, advance as
    // well.
    x += 4 * pixel;
  }
}

void FrameStatsOverlay::rebuild(const Size&, double frameInterval) {
  canvas->clear();
  const float graphWidth = static_cast<float>(kGraphFrames) * kBarWidth;
  // Each character takes 4 font pixels, less the gap after the last one: 10 characters make 117
  // points.
  const float textWidth = static_cast<float>(text.size()) * 4 * kPixel - kPixel;
  const float textHeight = 5 * kPixel;
  const Vec2 origin(kMargin, kMargin);
  canvas->drawSolidRect(origin - Vec2(4, 4),
                        origin + Vec2(std::max(graphWidth, textWidth) + 4, kGraphHeight + textHeight + 12),
                        Color4F(0, 0, 0, 0.6f));
  // Twice the frame interval fills the graph; the line marks the interval itself.
  const double top = 2 * frameInterval;
  const std::vector<double> ordered = getFrameTimes();
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    // At a 1/60 second interval, a 16.7 ms frame gives a bar of 30 points, level with the line;
    // 33.3 ms or more fills all 60.
    const float height = static_cast<float>(std::min(ordered[i] / top, 1.0)) * kGraphHeight;
    // The 5% allowance keeps small jitter green: at 1/60 second a bar turns red above 17.5 ms.
    const bool late = ordered[i] > frameInterval * 1.05;
    const Vec2 bar(origin.x + static_cast<float>(i) * kBarWidth, origin.y);
    canvas->drawSolidRect(bar, bar + Vec2(kBarWidth, std::max(height, 1.0f)),
                          late ? Color4F(0.95f, 0.3f, 0.2f, 1) : Color4F(0.3f, 0.9f, 0.4f, 1));
  }
  const float intervalY = origin.y + kGraphHeight / 2;
  canvas->drawSolidRect(Vec2(origin.x, intervalY), Vec2(origin.x + graphWidth, intervalY + 1),
                        Color4F(1, 1, 1, 0.8f));
  drawText(text, Vec2(origin.x, origin.y + kGraphHeight + 6), kPixel);
}

void FrameStatsOverlay::draw(Renderer& renderer, const Size& winSize, double frameInterval) {
  if (winSize.width <= 0 || winSize.height <= 0) return;
  rebuild(winSize, frameInterval);
  // One unit is one design point with the origin at the bottom left, so the display keeps its
  // place whatever camera the scene used.
  renderer.beginCamera(Mat4::orthographic(0, winSize.width, 0, winSize.height, -1, 1));
  canvas->visit(renderer, AffineTransform::IDENTITY, 0xFFFF);
  renderer.endCamera();
}

}  // namespace engine
