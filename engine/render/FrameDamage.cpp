#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/render/Shaders.h"

namespace engine {

namespace {

// The pixel bounds of some of a batch's triangles, grown one vertex at a time.
class Bounds {
 public:
  Bounds(const Mat4& projection, int viewportWidth, int viewportHeight)
      : m(projection.m), width(static_cast<float>(viewportWidth)), height(static_cast<float>(viewportHeight)) {}

  // False for a point behind the eye, whose place on the screen has no bound.
  bool add(const Vec3& p) {
    const float clipW = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (!(clipW > 0)) return false;
    const float clipX = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float clipY = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float pixelX = (clipX / clipW + 1) * 0.5f * width;
    const float pixelY = (clipY / clipW + 1) * 0.5f * height;
    if (!std::isfinite(pixelX) || !std::isfinite(pixelY)) return false;
    minX = std::min(minX, pixelX);
    maxX = std::max(maxX, pixelX);
    minY = std::min(minY, pixelY);
    maxY = std::max(maxY, pixelY);
    return true;
  }

  // A pixel to spare on every side, cut to the viewport.
  PixelRect toPixels() const {
    if (minX > maxX) return PixelRect{};
    const float left = std::max(0.0f, std::floor(minX) - 1);
    const float bottom = std::max(0.0f, std::floor(minY) - 1);
    const float right = std::min(width, std::ceil(maxX) + 1);
    const float top = std::min(height, std::ceil(maxY) + 1);
    if (right <= left || top <= bottom) return PixelRect{};
    return PixelRect{static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(right - left),
                     static_cast<int>(top - bottom)};
  }

 private:
  const float* m;
  float width;
  float height;
  float minX = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest();
  float minY = std::numeric_limits<float>::max();
  float maxY = std::numeric_limits<float>::lowest();
};

// Only programs that place vertices as the sprite program does can be bounded from them.
bool placesVerticesAsGiven(const GLProgram* program) {
  return program && program->getVertexSource() == shaders::positionTextureColorVertex;
}

bool boundTriangles(const DrawBatch& batch, std::size_t firstTriangle, std::size_t endTriangle,
                    int viewportWidth, int viewportHeight, std::vector<PixelRect>& areas) {
  if (firstTriangle >= endTriangle) return true;
  Bounds bounds(batch.projection, viewportWidth, viewportHeight);
  for (std::size_t i = firstTriangle * 3; i < endTriangle * 3; ++i) {
    if (!bounds.add(batch.vertices[batch.indices[i]].position)) return false;
  }
  FrameDamage::addArea(areas, bounds.toPixels());
  return true;
}

bool sameTriangle(const DrawBatch& a, std::size_t ta, const DrawBatch& b, std::size_t tb) {
  for (std::size_t k = 0; k < 3; ++k) {
    if (std::memcmp(&a.vertices[a.indices[ta * 3 + k]], &b.vertices[b.indices[tb * 3 + k]], sizeof(Vertex)) != 0)
      return false;
  }
  return true;
}

bool sameGeometry(const DrawBatch& a, const DrawBatch& b) {
  return a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
         std::memcmp(a.vertices, b.vertices, a.vertexCount * sizeof(Vertex)) == 0 &&
         std::equal(a.indices, a.indices + a.indexCount, b.indices);
}

}  // namespace

bool FrameDamage::boundsOf(const DrawBatch& batch, const GLProgram* program, int viewportWidth,
                           int viewportHeight, PixelRect& bounds) {
  if (!placesVerticesAsGiven(program)) return false;
  Bounds corners(batch.projection, viewportWidth, viewportHeight);
  for (std::size_t i = 0; i < batch.indexCount; ++i) {
    if (!corners.add(batch.vertices[batch.indices[i]].position)) return false;
  }
  bounds = corners.toPixels();
  return true;
}

bool FrameDamage::find(const FrameRecord& now, const FrameRecord& before, RenderDevice& device,
                       int viewportWidth, int viewportHeight, std::vector<PixelRect>& areas) {
  areas.clear();
  const std::size_t n = now.size();
  const std::size_t m = before.size();
  std::size_t front = 0;
  while (front < n && front < m && now.sameStateAt(front, before, front)) ++front;
  std::size_t back = 0;
  while (back < n - front && back < m - front && now.sameStateAt(n - 1 - back, before, m - 1 - back)) ++back;

  auto whole = [&](const FrameRecord& record, std::size_t index) {
    const DrawBatch batch = record.batchAt(index);
    return placesVerticesAsGiven(record.programAt(index)) &&
           boundTriangles(batch, 0, batch.indexCount / 3, viewportWidth, viewportHeight, areas);
  };
  // A pair drawn with the same state: only the triangles between the equal ones at either
  // end differ, as long as the device draws both batches the same way.
  auto pair = [&](std::size_t i, std::size_t j) {
    const DrawBatch a = now.batchAt(i);
    const DrawBatch b = before.batchAt(j);
    if (sameGeometry(a, b)) return true;
    if (!placesVerticesAsGiven(now.programAt(i))) return false;
    if (device.drawingVariant(a) != device.drawingVariant(b)) return whole(now, i) && whole(before, j);
    const std::size_t ta = a.indexCount / 3;
    const std::size_t tb = b.indexCount / 3;
    std::size_t first = 0;
    while (first < ta && first < tb && sameTriangle(a, first, b, first)) ++first;
    std::size_t last = 0;
    while (last < ta - first && last < tb - first && sameTriangle(a, ta - 1 - last, b, tb - 1 - last)) ++last;
    if (ta != tb) {
      return boundTriangles(a, first, ta - last, viewportWidth, viewportHeight, areas) &&
             boundTriangles(b, first, tb - last, viewportWidth, viewportHeight, areas);
    }
    // As many triangles in both: only the runs of triangles that differ, so two sprites
    // that move far apart in one batch do not damage all that lies between them.
    for (std::size_t t = first; t < ta - last;) {
      if (sameTriangle(a, t, b, t)) {
        ++t;
        continue;
      }
      std::size_t end = t + 1;
      while (end < ta - last && !sameTriangle(a, end, b, end)) ++end;
      if (!boundTriangles(a, t, end, viewportWidth, viewportHeight, areas) ||
          !boundTriangles(b, t, end, viewportWidth, viewportHeight, areas)) {
        return false;
      }
      t = end;
    }
    return true;
  };

  for (std::size_t i = 0; i < front; ++i) {
    if (!pair(i, i)) return false;
  }
  for (std::size_t k = 0; k < back; ++k) {
    if (!pair(n - 1 - k, m - 1 - k)) return false;
  }
  for (std::size_t i = front; i < n - back; ++i) {
    if (!whole(now, i)) return false;
  }
  for (std::size_t j = front; j < m - back; ++j) {
    if (!whole(before, j)) return false;
  }
  return true;
}

void FrameDamage::alignToBlocks(std::vector<PixelRect>& areas, int block, int viewportWidth, int viewportHeight) {
  std::vector<PixelRect> aligned;
  auto down = [block](int value) { return value / block * block; };
  auto up = [block](int value) { return (value + block - 1) / block * block; };
  for (const PixelRect& area : areas) {
    // Rows counted from the top, as the blocks are.
    const int top = viewportHeight - (area.y + area.height);
    const int bottom = viewportHeight - area.y;
    const int left = down(area.x);
    const int right = std::min(viewportWidth, up(area.x + area.width));
    const int alignedTop = down(std::max(0, top));
    const int alignedBottom = std::min(viewportHeight, up(bottom));
    addArea(aligned, PixelRect{left, viewportHeight - alignedBottom, right - left, alignedBottom - alignedTop});
  }
  areas.swap(aligned);
}

void FrameDamage::addArea(std::vector<PixelRect>& areas, PixelRect area) {
  if (area.isEmpty()) return;
  // An area that overlaps others swallows them (and what its growth then overlaps).
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < areas.size(); ++i) {
      if (areas[i].intersects(area)) {
        area = area.unitedWith(areas[i]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
        grew = true;
        break;
      }
    }
  }
  if (areas.size() < MAX_AREAS) {
    areas.push_back(area);
    return;
  }
  // No room: it joins the area whose union with it adds the fewest pixels.
  std::size_t best = 0;
  long long bestGrowth = std::numeric_limits<long long>::max();
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const long long growth = areas[i].unitedWith(area).area() - areas[i].area();
    if (growth < bestGrowth) {
      bestGrowth = growth;
      best = i;
    }
  }
  const PixelRect joined = areas[best].unitedWith(area);
  areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best));
  addArea(areas, joined);
}

}  // namespace engine
