/*
 * Renders labels with a real font and checks their measured size, the ink in their pictures and
 * how often they are drawn again. Text and style changes are expected to wait until a size, a
 * picture or a frame is asked for, which is why some tests read a label at once and others step
 * the director first. Ink positions are read from the picture's alpha, while draw calls and
 * uploads come from the fixture's device. The last test uses a character map, where a strip of
 * fixed cells takes the place of the font.
 */
#include "engine/scene/Label.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/TextRenderer.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

constexpr const char* FONT = "fonts/UTM Impact.ttf";

class LabelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The content root is kept in the Director's file utilities, outside this test, so the old
    // value is saved here and put back in TearDown.
    previousRoot = Director::getInstance()->getFileUtils()->getContentRoot();
    Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_TEST_CONTENT_DIR);
  }
  void TearDown() override {
    Director::getInstance()->getFileUtils()->setContentRoot(previousRoot);
    EngineFixture::TearDown();
  }

  // The first and last columns holding ink in the label's picture, or (-1, -1).
  static std::pair<int, int> inkColumns(Label* label) {
    Texture2D* picture = label->getTexture();
    if (!picture) return {-1, -1};
    int first = -1;
    int last = -1;
    const auto& pixels = picture->getPixels();
    for (int x = 0; x < picture->getPixelsWide(); ++x) {
      for (int y = 0; y < picture->getPixelsHigh(); ++y) {
        // Reads the alpha byte: in a picture 10 wide, pixel (2, 1) has it at (10 + 2) * 4 + 3 =
        // 51. Faint edge pixels, at 128 or below, are not ink.
        if (pixels[(static_cast<std::size_t>(y) * picture->getPixelsWide() + x) * 4 + 3] > 128) {
          if (first < 0) first = x;
          last = x;
          break;
        }
      }
    }
    return {first, last};
  }

  std::string previousRoot;
};

TEST_F(LabelTest, ANewTextDrawsTheNextFrameOfAStillScreenEvenAtTheSameSize) {
  director->setSkipsUnchangedFrames(true);
  Label* counter = Label::createWithTTF("12", FONT, 30);
  runScene()->addChild(counter);
  // Two frames are needed: the first draws the new scene, the second finds nothing changed and is
  // skipped.
  step(1.0f / 60, 2);
  ASSERT_FALSE(director->wasLastFrameDrawn());
  const Size before = counter->getContentSize();
  counter->setString("13");
  // Rules out a change of size as the cause of the redraw, so only the new picture can account for
  // it.
  ASSERT_EQ(counter->getContentSize(), before) << "a picture of the same size, in the same place";
  step(1.0f / 60);
  EXPECT_TRUE(director->wasLastFrameDrawn());
  counter->setString("13");
  step(1.0f / 60);
  EXPECT_FALSE(director->wasLastFrameDrawn()) << "the same text again changes nothing";
}

TEST_F(LabelTest, MeasuresTextOutlinesAndWrapping) {
  Label* word = Label::createWithTTF("Stomp", FONT, 40);
  Label* longer = Label::createWithTTF("Stomp the city", FONT, 40);
  ASSERT_NE(word, nullptr);
  EXPECT_GT(word->getContentSize().width, 40);
  EXPECT_GT(longer->getContentSize().width, word->getContentSize().width * 2);
  EXPECT_EQ(word->getContentSize().height, longer->getContentSize().height) << "one line each";
  EXPECT_EQ(word->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);

  Label* outlined = Label::createWithTTF("Stomp", FONT, 40);
  outlined->enableOutline(Color4B(255, 255, 0, 255), 3);
  // An outline of 3 adds 3 on each side, so 6 to both width and height.
  EXPECT_EQ(outlined->getContentSize(),
            Size(word->getContentSize().width + 6, word->getContentSize().height + 6));

  Label* wrapped =
      Label::createWithTTF("Stomp the city", FONT, 40, Size(longer->getContentSize().width * 0.6f, 0));
  EXPECT_EQ(wrapped->getStringNumLines(), 2);
  EXPECT_EQ(wrapped->getContentSize().height, 2 * longer->getContentSize().height);
  // The box width is a fraction, and the picture takes it rounded up to whole points.
  EXPECT_EQ(wrapped->getContentSize().width, std::ceil(longer->getContentSize().width * 0.6f));

  Label* lines = Label::createWithTTF("one\ntwo\n\nfour", FONT, 20);
  // The empty line between the two breaks counts as well.
  EXPECT_EQ(lines->getStringNumLines(), 4);

  Label* unbreakable = Label::createWithTTF("Stompolisstompolis", FONT, 40, Size(60, 0));
  EXPECT_GT(unbreakable->getStringNumLines(), 2) << "a word wider than the box breaks inside";
  EXPECT_LE(inkColumns(unbreakable).second, 60);
}

TEST_F(LabelTest, AlignsLinesInsideTheBox) {
  struct Case {
    TextHAlignment alignment;
    int expectedLeft;  // where the ink of "x" starts in a 200-point box
  };
  // A label without a box gives the text's width and the gap before its ink, so the expected
  // places do not depend on the font's exact measures.
  Label* free = Label::createWithTTF("x", FONT, 30);
  const int inkWidth = inkColumns(free).second - inkColumns(free).first;
  const int textWidth = static_cast<int>(free->getContentSize().width);
  const int lead = inkColumns(free).first;
  // With a text width of 14 and a lead of 1, the ink would start at 1, at 93 + 1 = 94 and at 186 +
  // 1 = 187. The checks allow one column for rounding.
  const Case cases[] = {{TextHAlignment::LEFT, lead},
                        {TextHAlignment::CENTER, (200 - textWidth) / 2 + lead},
                        {TextHAlignment::RIGHT, 200 - textWidth + lead}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    Label* label = Label::createWithTTF("x", FONT, 30, Size(200, 100), c.alignment, TextVAlignment::CENTER);
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
    auto [first, last] = inkColumns(label);
    EXPECT_NEAR(first, c.expectedLeft, 1);
    EXPECT_NEAR(last - first, inkWidth, 1);
  }
}

TEST_F(LabelTest, RendersAgainOnlyWhenTextOrStyleChange) {
  Scene* scene = runScene();
  Label* label = Label::createWithTTF("1,000", FONT, 30);
  label->setPosition(Vec2(100, 100));
  scene->addChild(label);
  step(1.0f / 60, 3);
  // Three frames share one rendering and one upload.
  EXPECT_EQ(label->getRenderCount(), 1);
  EXPECT_EQ(device.getStats().textureUploads, 1u);

  // Sets the values the label already has, then moves and tints it; none of this may cause a new
  // rendering.
  label->setString("1,000");
  label->setTextColor(label->getTextColor());
  label->setPosition(Vec2(200, 100));
  label->setColor(Color3B(255, 0, 0));  // a tint is drawn, not rasterised
  step(1.0f / 60);
  EXPECT_EQ(label->getRenderCount(), 1);

  label->setString("1,005");
  label->enableOutline(Color4B(0, 0, 0, 255), 2);  // two changes in one frame: one rendering
  step(1.0f / 60);
  EXPECT_EQ(label->getRenderCount(), 2);
  label->setTextColor(Color4B(255, 255, 0, 255));
  step(1.0f / 60);
  EXPECT_EQ(label->getRenderCount(), 3);
}

TEST_F(LabelTest, ShowsTheTextsOfAllEightLanguages) {
  const char* samples[] = {
      "Play",                   // en
      "Chơi ngay! Tiếng Việt",  // vi
      "Configurações",          // pt
      "¡Mañana! Opciones",      // es
      "Paramètres: à bientôt",  // fr
      "Größe für Übungen",      // de
      "Играть. Настройки ЁЁ",   // ru
      "Zażółć gęślą jaźń",      // pl
  };
  TTF_Font* font = Director::getInstance()->getFontCache()->getFont(FONT, 30);
  ASSERT_NE(font, nullptr);
  for (const char* sample : samples) {
    SCOPED_TRACE(sample);
    // Every character has a glyph of its own (no boxes for missing letters).
    std::string text = sample;
    for (std::size_t at = 0; at < text.size();) {
      unsigned char lead = static_cast<unsigned char>(text[at]);
      // The first byte of a UTF-8 character tells its length, and the mask below keeps only that
      // byte's share of the code. For "ç", bytes C3 A7, the length is 2 and the mask 0x1F: 3
      // shifted by six bits is 192, plus 39 gives 231, or U+00E7.
      std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      std::uint32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
      for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, code)) << "U+" << std::hex << code;
      at += length;
    }
    Label* label = Label::createWithTTF(sample, FONT, 30);
    auto [first, last] = inkColumns(label);
    EXPECT_GE(first, 0);
    // Ink over more than half the width shows that the text was drawn, and not just a letter or
    // two of it.
    EXPECT_GT(last - first, static_cast<int>(label->getContentSize().width) / 2);
  }
}

TEST_F(LabelTest, AMissingFontIsReportedOnceAndShowsNothing) {
  LogCapture log;
  Scene* scene = runScene();
  Label* first = Label::createWithTTF("hello", "fonts/missing.ttf", 30);
  Label* second = Label::createWithTTF("again", "fonts/missing.ttf", 30);
  // A missing font still gives a label, one that is empty and can be added to a scene.
  ASSERT_NE(first, nullptr);
  scene->addChild(first);
  scene->addChild(second);
  step(1.0f / 60);
  EXPECT_EQ(first->getContentSize(), Size::ZERO);
  EXPECT_EQ(device.getStats().drawCalls, 0u);
  int lines = 0;
  // Counts only messages that name the font, so other log lines do not matter. Two labels ask for
  // it and one report is expected.
  for (const auto& line : log.lines) lines += line.message.find("fonts/missing.ttf") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(LabelTest, CharacterMapsPickFixedCellsFromTheirStartCharacter) {
  // A strip of 4 × 2 cells of 26 × 35 points, the first showing '.'.
  std::vector<std::uint8_t> pixels(104 * 70 * 4, 255);
  Texture2D* strip = Texture2D::createWithRGBA(pixels.data(), 104, 70);
  Scene* scene = runScene();
  Label* money = Label::createWithCharMap(strip, 26, 35, '.');
  ASSERT_NE(money, nullptr);
  money->setString("/7");  // '/' is the 2nd cell; '7' the 10th, past the 8 cells: left empty
  money->setBlendFunc(BlendFunc::ADDITIVE);
  scene->addChild(money);
  step(1.0f / 60);
  // Both characters take up a cell of 26, though the one past the strip has no triangles: two
  // triangles make the single visible cell.
  EXPECT_EQ(money->getContentSize(), Size(52, 35));
  ASSERT_EQ(device.getDraws().size(), 1u);
  const auto& draw = device.getDraws().front();
  EXPECT_EQ(draw.triangles, 2u);
  EXPECT_EQ(draw.blend, BlendFunc::ADDITIVE);
  // The strip is 104 wide, so the second cell starts at 26 / 104 = 0.25.
  EXPECT_FLOAT_EQ(draw.vertices[0].u, 0.25f) << "the second cell's left edge";
  EXPECT_FLOAT_EQ(draw.vertices[0].v, 0.0f);

  money->setString("./01");  // cells 1, 2, 3, 4 (the first row)
  device.resetStats();
  step(1.0f / 60);
  EXPECT_EQ(money->getContentSize(), Size(104, 35));
  // Four characters, all within the strip, give four cells of two triangles each in one draw.
  EXPECT_EQ(device.getDraws().front().triangles, 8u);
}

}  // namespace
}  // namespace engine
