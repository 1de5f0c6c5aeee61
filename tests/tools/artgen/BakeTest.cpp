/*
 * Runs the art bake on small frames drawn in code and checks what lands on disk: pages, plists and
 * packs. A case defines a sheet, adds frames and, where needed, an animation and the pack's link
 * to the sheet, and then calls `run`, which gives false when the description is wrong. The fixture
 * supplies a temporary output folder and reads written files back as text.
 */
#include "artgen/Bake.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

class BakeTest : public ::testing::Test {
 protected:
  std::string read(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  TemporaryFolder temporary{"artgen-test"};
  // Has to stay below `temporary`: members are initialised in the order of their declaration, and
  // this one copies the other's path.
  fs::path folder = temporary.path();
};

// A w × h frame with one opaque rectangle (x, y, rw, rh) in it, y down.
artgen::DrawFn rectangle(double x, double y, double rw, double rh) {
  // The rectangle is captured by copy, so the returned function can be called after this
  // function's parameters are gone.
  return [=](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, x, y, rw, rh);
    cairo_fill(cr);
  };
}

TEST_F(BakeTest, FramesAreTrimmedAndTheirOffsetIsMeasuredWithYUp) {
  artgen::Bake bake;
  bake.defineSheet("objects", false);
  // The picture sits right of and above the middle of its 40 × 20 canvas.
  bake.addFrame("objects", "shot.png", 40, 20, rectangle(24, 2, 10, 4));
  ASSERT_TRUE(bake.run(folder.string(), 1));
  const std::string plist = read("objects.plist");
  EXPECT_NE(plist.find("<string>{{0,0},{10,4}}</string>"), std::string::npos) << plist;
  // The rectangle's centre is (24 + 5, 2 + 2) = (29, 4) and the canvas centre is (20, 10). The
  // offset is therefore 29 - 20 = 9 to the right and 10 - 4 = 6 upwards, positive because y is
  // turned round.
  EXPECT_NE(plist.find("<key>offset</key>\n      <string>{9,6}</string>"), std::string::npos) << plist;
  EXPECT_NE(plist.find("<string>{40,20}</string>"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "objects.png"));
  const artgen::RenderedFrame* f = bake.frame("shot.png");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->trim.x, 24);
  EXPECT_EQ(f->trim.y, 2);
}

TEST_F(BakeTest, ASheetTooBigForOnePageSplitsAndItsPackListsEveryPart) {
  artgen::Bake bake;
  bake.defineSheet("dino/big", true);
  std::vector<std::string> frames;
  for (int i = 0; i < 3; ++i) {
    frames.push_back("big_" + std::to_string(i) + ".png");
    // Two such frames side by side need 3000 pixels, while a frame 2100 wide is already too large
    // for a page. Each frame thus takes a page of its own, and three frames give three parts.
    bake.addFrame("dino/big", frames.back(), 1500, 1500, rectangle(0, 0, 1500, 1500));
  }
  bake.addAnimation("dino/big.xml", "big", 0.1, frames);
  bake.packUsesSheet("dino/big.xml", "dino/big");
  ASSERT_TRUE(bake.run(folder.string(), 2));
  const std::string pack = read("dino/big.xml");
  for (const char* part : {"big.plist", "big_2.plist", "big_3.plist"}) {
    EXPECT_TRUE(fs::exists(folder / "dino" / part)) << part;
    // Relative to the pack's own folder.
    EXPECT_NE(pack.find(std::string("<sheet>") + part + "</sheet>"), std::string::npos) << part;
  }
  // Each part names its own page.
  EXPECT_NE(read("dino/big_2.plist").find("<string>big_2.png</string>"), std::string::npos);
}

TEST_F(BakeTest, MistakesInWhatIsBakedFailTheBake) {
  struct Case {
    const char* what;
    std::function<void(artgen::Bake&)> setUp;
  };
  const Case cases[] = {
      {"a frame defined twice",
       [](artgen::Bake& b) {
         b.addFrame("objects", "twice.png", 4, 4, rectangle(0, 0, 4, 4));
         b.addFrame("objects", "twice.png", 4, 4, rectangle(0, 0, 4, 4));
       }},
      {"an animation of a missing frame",
       [](artgen::Bake& b) {
         // The frame that does exist leaves `not_here.png` as the one thing wrong with the
         // animation.
         b.addFrame("objects", "here.png", 4, 4, rectangle(0, 0, 4, 4));
         b.addAnimation("objects.xml", "walk", 0.1, {"here.png", "not_here.png"});
       }},
      {"a frame larger than a page",
       [](artgen::Bake& b) { b.addFrame("objects", "huge.png", 2100, 8, rectangle(0, 0, 2100, 8)); }},
  };
  for (const Case& c : cases) {
    // A new bake for each case, so the mistake of one case cannot be what fails the next.
    artgen::Bake bake;
    bake.defineSheet("objects", false);
    c.setUp(bake);
    EXPECT_FALSE(bake.run(folder.string(), 1)) << c.what;
  }
}

TEST_F(BakeTest, TheSameSourcesWriteTheSameBytes) {
  auto bakeInto = [](const fs::path& out) {
    artgen::Bake bake;
    bake.defineSheet("objects", false);
    // Twelve frames of different widths (30 to 41) and colours, so that a change in the order of
    // packing or drawing can show in the bytes.
    for (int i = 0; i < 12; ++i)
      bake.addFrame("objects", "f" + std::to_string(i) + ".png", 30 + i, 20, [i](cairo_t* cr) {
        cairo_set_source_rgba(cr, 0.1 * i, 0.5, 1 - 0.05 * i, 0.8);
        cairo_arc(cr, 15 + i * 0.5, 10, 8, 0, 6.283);
        cairo_fill(cr);
      });
    bake.addAnimation("objects.xml", "spin", 0.05, {"f0.png", "f1.png"});
    bake.packUsesSheet("objects.xml", "objects");
    return bake.run(out.string(), 4);
  };
  ASSERT_TRUE(bakeInto(folder / "a"));
  ASSERT_TRUE(bakeInto(folder / "b"));
  for (const char* f : {"objects.png", "objects.plist", "objects.xml"}) {
    std::ifstream a(folder / "a" / f, std::ios::binary), b(folder / "b" / f, std::ios::binary);
    std::stringstream sa, sb;
    sa << a.rdbuf();
    sb << b.rdbuf();
    // Two missing files would both read as empty text and compare equal, so emptiness is ruled out
    // before the comparison.
    EXPECT_FALSE(sa.str().empty()) << f;
    EXPECT_EQ(sa.str(), sb.str()) << f;
  }
}

TEST_F(BakeTest, FilesAnEarlierBakeWroteAndThisOneDoesNotAreRemoved) {
  {
    // This bake is gone before the smaller one is made: the two have the output folder in common,
    // not a Bake object.
    artgen::Bake bake;
    bake.defineSheet("dino/big", true);
    for (int i = 0; i < 2; ++i)
      bake.addFrame("dino/big", "b" + std::to_string(i) + ".png", 1500, 1500, rectangle(0, 0, 1500, 1500));
    ASSERT_TRUE(bake.run(folder.string(), 1));
  }
  // Without this check the test could pass although the second part had never been written.
  ASSERT_TRUE(fs::exists(folder / "dino/big_2.plist"));
  // Another file of the content folder, not the bake's, stays.
  std::ofstream(folder / "dino/other.xml") << "x";
  artgen::Bake smaller;
  smaller.defineSheet("dino/big", true);
  smaller.addFrame("dino/big", "b0.png", 100, 100, rectangle(0, 0, 100, 100));
  ASSERT_TRUE(smaller.run(folder.string(), 1));
  EXPECT_TRUE(fs::exists(folder / "dino/big.plist"));
  EXPECT_FALSE(fs::exists(folder / "dino/big_2.plist"));
  EXPECT_FALSE(fs::exists(folder / "dino/big_2.png"));
  EXPECT_TRUE(fs::exists(folder / "dino/other.xml"));
}

}  // namespace
