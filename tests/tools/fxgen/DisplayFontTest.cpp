/*
 * Opens the game's display font and checks that it has a glyph for each character of a set of
 * sample sentences. The sentences are decoded from UTF-8 into code points, because SDL_ttf is
 * asked about one code point at a time.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kFont = std::filesystem::path(STOMPOLIS_CONTENT_DIR) / "fonts" / "UTM Impact.ttf";

// Decodes UTF-8 into code points.
std::vector<Uint32> codePoints(const std::string& text) {
  std::vector<Uint32> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the payload bits of the first byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For "ß", bytes C3 9F, that leaves 3, and adding the six bits 0x1F gives U+00DF.
    Uint32 point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    points.push_back(point);
    i += static_cast<std::size_t>(length);
  }
  return points;
}

TEST(DisplayFontTest, HasAGlyphForEveryLetterOfTheEightLanguages) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont(kFont.c_str(), 40);
  ASSERT_NE(font, nullptr) << kFont << ": " << TTF_GetError();
  const std::vector<std::string> pangrams = {
      "The quick brown fox jumps over the lazy dog 0123456789 %,.:!?",
      "Tiếng Việt: Khủng long phá hủy thành phố — ắ ằ ẳ ẵ ặ ấ ầ ẩ ẫ ậ ế ề ể ễ ệ ố ồ ổ ỗ ộ ớ ờ ở ỡ ợ ứ ừ ử ữ ự ỳ ỷ ỹ ỵ đ Đ",
      "Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ",
      "Съешь же ещё этих мягких французских булок, да выпей чаю ЁЖЩЪЫЭЮЯ",
      "Größe Übermäßig ß ä ö ü",
      "Ça où l'œil déjà vu à Noël ÆŒ",
      "¡El pingüino Año! ñ ¿",
      "Não ação põe",
  };
  for (const std::string& pangram : pangrams) {
    for (Uint32 point : codePoints(pangram)) {
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, point)) << "U+" << std::hex << point << " in \"" << pangram << "\"";
    }
  }
  // The font has to be closed while the library is still running, so this comes before TTF_Quit.
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace
