// Where two frames differ, found from their records: each change damages the old and new
// places of what changed and nothing else.

#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/NullDevice.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr int SIZE = 100;  // the viewport, and the world seen through it: a unit is a pixel

struct Box {
  float x, y, width, height;
};

// A frame as a list of draw calls, each a list of boxes with one texture and program.
struct Call {
  Texture2D* texture;
  GLProgram* program;
  std::vector<Box> boxes;
};

// Turns each call into one batch in list order. The batch only points into the vertex and index
// vectors, which are built anew for each call and end with its pass of the loop.
FrameRecord record(const std::vector<Call>& calls) {
  FrameRecord frame;
  frame.begin(FrameRecord::Setup{Color4F(0, 0, 0, 1), SIZE, SIZE, 1});
  for (const Call& call : calls) {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    for (const Box& box : call.boxes) {
      const auto base = static_cast<std::uint16_t>(vertices.size());
      // Corners come top row first, left to right: the box {10, 10, 5, 5} gives (10, 15), (15,
      // 15), (10, 10), (15, 10) as corners 0 to 3. The index list below relies on this order.
      for (float dy : {1.0f, 0.0f}) {
        for (float dx : {0.0f, 1.0f}) {
          Vertex vertex;
          vertex.position = Vec3(box.x + dx * box.width, box.y + dy * box.height, 0);
          vertices.push_back(vertex);
        }
      }
      // Two triangles share the diagonal from corner 1 to corner 2. The second box of a call
      // starts at base 4, so its indices are 4, 6, 5, 5, 6, 7.
      for (int corner : {0, 2, 1, 1, 2, 3}) indices.push_back(static_cast<std::uint16_t>(base + corner));
    }
    DrawBatch batch;
    batch.vertices = vertices.data();
    batch.vertexCount = vertices.size();
    batch.indices = indices.data();
    batch.indexCount = indices.size();
    // The ids are the same for every call, so a change of texture or program shows only through
    // the pointers handed to add().
    batch.texture = 1;
    batch.program = 1;
    // Maps 0 to SIZE onto the whole viewport, so box coordinates can be compared directly with the
    // pixel areas that come back.
    batch.projection = Mat4::orthographic(0, SIZE, 0, SIZE, -1, 1);
    frame.add(batch, call.texture, call.program);
  }
  return frame;
}

// True only when the whole box lies in this one area; shared edges count as inside, a partial
// overlap does not.
bool covers(const PixelRect& area, const Box& box) {
  return area.x <= box.x && area.y <= box.y && area.x + area.width >= box.x + box.width &&
         area.y + area.height >= box.y + box.height;
}

class FrameDamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    // The references make the loop assign the fixture's own members. Each object is retained
    // because the test keeps it past the autorelease pool's hold.
    for (Texture2D*& texture : {std::ref(first), std::ref(second)}) {
      texture = Texture2D::createWithRGBA(pixel, 1, 1);
      texture->retain();
    }
    sprite = GLProgram::createSpriteProgram(shaders::positionTextureColorVertex, shaders::positionTextureColorFragment);
    sprite->retain();
    custom = GLProgram::createWithByteArrays("a vertex shader that bends", "f");
    custom->retain();
  }
  void TearDown() override {
    // Gives back the retains from SetUp before the pool is cleared. Going through Ref lets one
    // loop release textures and programs alike.
    for (Ref* kept : std::initializer_list<Ref*>{first, second, sprite, custom}) kept->release();
    AutoreleasePool::getInstance().clear();
  }

  NullDevice device;
  Texture2D* first = nullptr;
  Texture2D* second = nullptr;
  GLProgram* sprite = nullptr;
  GLProgram* custom = nullptr;
};

TEST_F(FrameDamageTest, ChangesDamageTheirOldAndNewPlacesOnly) {
  const Box still1{50, 50, 10, 10}, still2{80, 10, 10, 10};
  struct Case {
    const char* what;
    // Both are whole frames; find() takes the newer one first.
    std::vector<Call> before, now;
    std::vector<Box> damaged;   // each inside some area
    std::vector<Box> untouched; // inside none
  };
  // Expected boxes are the union of old and new places. A 5 by 5 box going from (10, 10) to (13,
  // 11) spans x 10 to 18 and y 10 to 16, hence {10, 10, 8, 6}. In the case with a call fewer,
  // still2 moves from the third call to the second and must stay undamaged, so comparing calls by
  // position alone would fail.
  const Case cases[] = {
      {"nothing changes", {{first, sprite, {{10, 10, 5, 5}, still1, still2}}},
       {{first, sprite, {{10, 10, 5, 5}, still1, still2}}}, {}, {still1, still2}},
      {"a box among still ones moves",
       {{first, sprite, {still1, {10, 10, 5, 5}, still2}}}, {{first, sprite, {still1, {13, 11, 5, 5}, still2}}},
       {{10, 10, 8, 6}}, {still1, still2}},
      {"a call more at the end", {{first, sprite, {still1}}},
       {{first, sprite, {still1}}, {second, sprite, {{20, 70, 6, 6}}}}, {{20, 70, 6, 6}}, {still1}},
      {"a call fewer in the middle",
       {{first, sprite, {still1}}, {second, sprite, {{20, 70, 6, 6}}}, {first, sprite, {still2}}},
       {{first, sprite, {still1}}, {first, sprite, {still2}}}, {{20, 70, 6, 6}}, {still1, still2}},
      {"a call's texture changes", {{first, sprite, {still1}}, {first, sprite, {{5, 80, 4, 4}}}},
       {{first, sprite, {still1}}, {second, sprite, {{5, 80, 4, 4}}}}, {{5, 80, 4, 4}}, {still1}},
      {"two changes far apart", {{first, sprite, {{2, 2, 4, 4}, still1, {90, 90, 4, 4}}}},
       {{first, sprite, {{3, 2, 4, 4}, still1, {90, 89, 4, 4}}}}, {{2, 2, 5, 4}, {90, 89, 4, 5}}, {still1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PixelRect> areas;
    ASSERT_TRUE(FrameDamage::find(record(c.now), record(c.before), device, SIZE, SIZE, areas));
    // Catches both damage where nothing changed and a change that yields no area.
    EXPECT_EQ(areas.empty(), c.damaged.empty());
    for (const Box& box : c.damaged) {
      // One area has to hold the whole box; two areas that cover it only together do not count.
      bool inside = false;
      for (const PixelRect& area : areas) inside = inside || covers(area, box);
      EXPECT_TRUE(inside) << "a changed box at " << box.x << ", " << box.y << " is left out";
    }
    for (const Box& box : c.untouched) {
      for (const PixelRect& area : areas)
        EXPECT_FALSE(covers(area, box)) << "the still box at " << box.x << ", " << box.y << " is redrawn";
    }
  }
}

TEST_F(FrameDamageTest, ChangesOffTheViewportDamageNothing) {
  std::vector<PixelRect> areas;
  // The box moves from x 140 to x 150, both right of the 100 pixel viewport. The frames differ,
  // yet the answer is still a success with no areas.
  ASSERT_TRUE(FrameDamage::find(record({{first, sprite, {{150, 10, 5, 5}}}}), record({{first, sprite, {{140, 10, 5, 5}}}}),
                                device, SIZE, SIZE, areas));
  EXPECT_TRUE(areas.empty());
}

TEST_F(FrameDamageTest, AChangedCallOfAProgramThatPlacesItsOwnVerticesCannotBeBounded) {
  std::vector<PixelRect> areas;
  // The same two pixel move would be bounded with the sprite program; here find() has to report
  // failure instead of areas.
  EXPECT_FALSE(FrameDamage::find(record({{first, custom, {{12, 10, 5, 5}}}}), record({{first, custom, {{10, 10, 5, 5}}}}),
                                 device, SIZE, SIZE, areas));
  // Unchanged, it does not matter how it places them.
  EXPECT_TRUE(FrameDamage::find(record({{first, custom, {{10, 10, 5, 5}}}}), record({{first, custom, {{10, 10, 5, 5}}}}),
                                device, SIZE, SIZE, areas));
  // This vector already went through the failed call, so nothing from that call may remain in it.
  EXPECT_TRUE(areas.empty());
}

TEST_F(FrameDamageTest, ManyChangesKeepFewAreasThatStillCoverThemAll) {
  std::vector<Box> before, now;
  // Lays out five columns and four rows; i = 7 lands at (40, 25), as the integer division picks
  // the row before the cast. Each box moves one pixel right and stays well clear of its
  // neighbours, so fewer than twenty areas can cover them all only if some area spans a gap.
  for (int i = 0; i < 20; ++i) {
    before.push_back({static_cast<float>(i % 5) * 20, static_cast<float>(i / 5) * 25, 4, 4});
    now.push_back({static_cast<float>(i % 5) * 20 + 1, static_cast<float>(i / 5) * 25, 4, 4});
  }
  std::vector<PixelRect> areas;
  ASSERT_TRUE(FrameDamage::find(record({{first, sprite, now}}), record({{first, sprite, before}}), device, SIZE, SIZE,
                                areas));
  EXPECT_LE(areas.size(), FrameDamage::MAX_AREAS);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // Compares each pair once. Areas that overlapped would have the shared pixels redrawn twice.
    for (std::size_t j = i + 1; j < areas.size(); ++j) EXPECT_FALSE(areas[i].intersects(areas[j]));
  }
  for (const Box& box : now) {
    bool inside = false;
    for (const PixelRect& area : areas) inside = inside || covers(area, box);
    EXPECT_TRUE(inside);
  }
}

}  // namespace
}  // namespace engine
