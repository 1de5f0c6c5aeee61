/*
 * Tests the text tables in two ways. The fixture writes tiny tables, some deliberately damaged,
 * and checks lookup, switching and logging in LanguageManager. The ShippedTextsTest cases point
 * the content root at the game's real assets instead and compare all languages with the English
 * table. Both load a language first and then ask for texts, because a lookup answers from the
 * table loaded last.
 */
#include "game/content/LanguageManager.h"

#include <gtest/gtest.h>

#include <optional>

#include <fstream>
#include <set>
#include <string>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/IoTestSupport.h"
#include "support/LayerSessions.h"
#include "support/LogCapture.h"

namespace {

std::string table(const std::string& entries) {
  return "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

class LanguageManagerTest : public ::testing::Test {
 protected:
  // English has 2 texts, Russian 2 texts and a number, French is cut short and Polish has no file
  // at all. The problem cases further down count on exactly this.
  void SetUp() override {
    content.write("localize/en.plist", table("<key>play</key><string>Play</string>"
                                             "<key>quit</key><string>Quit</string>"));
    content.write("localize/ru.plist", table("<key>play</key><string>Играть</string>"
                                             "<key>only_ru</key><string>Только по-русски</string>"
                                             "<key>count</key><integer>3</integer>"));
    content.write("localize/fr.plist", "<plist><dict><key>play</key>");  // cut short
    engine::Director::getInstance()->getFileUtils()->setContentRoot(content.path());
  }
  void TearDown() override {
    // The session goes before the Director is purged, so its managers never outlive the engine
    // they were made with.
    session.reset();
    engine::Director::purgeDirector();
  }

  engine::testing::TemporaryFolder content;
  // Created with the fixture, before SetUp sets the content root; the tables are found later, when
  // loadLanguage runs.
  std::optional<ContentSession> session{std::in_place};
};

TEST_F(LanguageManagerTest, AbsentKeyGivesTheEmptyTextAndIsReportedOnce) {
  LanguageManager* texts = session->texts.get();
  texts->loadLanguage(LANG_EN);
  // Capturing starts after the load, so the single line expected below can only come from the
  // three lookups. The repeated key adds no second line.
  LogCapture log;
  EXPECT_EQ(texts->getText("play"), "Play");
  EXPECT_EQ(texts->getText("missing_key"), "");
  EXPECT_EQ(texts->getText("missing_key"), "");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.has("CONTENT", "localize/en.plist: no text for key 'missing_key'"));
}

TEST_F(LanguageManagerTest, SwitchingLanguageLeavesNothingOfTheOldOne) {
  LanguageManager* texts = session->texts.get();
  texts->loadLanguage(LANG_RU);
  EXPECT_EQ(texts->getLanguage(), LANG_RU);
  EXPECT_EQ(texts->getText("play"), "Играть");
  EXPECT_EQ(texts->getText("only_ru"), "Только по-русски");

  texts->loadLanguage(LANG_EN);
  EXPECT_EQ(texts->getLanguage(), LANG_EN);
  EXPECT_EQ(texts->getText("play"), "Play");
  EXPECT_EQ(texts->getText("only_ru"), "") << "no fall-back to the previous language";
  // play and quit. Had only_ru survived the switch, there would be 3.
  EXPECT_EQ(texts->getTextCount(), 2u);
}

TEST_F(LanguageManagerTest, ProblemsAreLoggedWithTheFileAndTheKey) {
  LanguageManager* texts = session->texts.get();
  struct Case {
    LanguageTypez language;
    LanguageTypez loaded;
    const char* logged;
    std::size_t textCount;
  };
  const Case cases[] = {
      {LANG_RU, LANG_RU, "localize/ru.plist: key 'count' does not hold a text", 2},
      {LANG_FR, LANG_FR, "fr.plist", 0},
      {LANG_PL, LANG_PL, "localize/pl.plist: text table not found", 0},
      {static_cast<LanguageTypez>(9), LANG_EN, "language 9 does not exist", 2},
  };
  // One manager runs through the cases in order, so each count also proves that the table before
  // was dropped: French gives 0 right after the 2 Russian texts. A number outside the languages
  // falls back to English and its 2 texts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    LogCapture log;
    texts->loadLanguage(c.language);
    EXPECT_EQ(texts->getLanguage(), c.loaded);
    EXPECT_EQ(texts->getTextCount(), c.textCount);
    EXPECT_TRUE(log.has("CONTENT", c.logged));
  }
}

// Gold and diamonds grouped as each language writes thousands; the no-break space keeps a
// number on one line.
TEST(ShippedTextsTest, NumbersAreGroupedByEachLanguagesThousandsSeparator) {
  ContentSession session;
  engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_ASSETS_DIR);
  struct Case {
    LanguageTypez language;
    const char* expected;
  };
  const Case cases[] = {
      {LANG_EN, "1,234,567"},           {LANG_DE, "1.234.567"},           {LANG_ES, "1.234.567"},
      {LANG_PT, "1.234.567"},           {LANG_VI, "1.234.567"},           {LANG_FR, "1\u00a0234\u00a0567"},
      {LANG_RU, "1\u00a0234\u00a0567"}, {LANG_PL, "1\u00a0234\u00a0567"},
  };
  for (const Case& c : cases) {
    session.texts->loadLanguage(c.language);
    EXPECT_EQ(session.texts->formatNumber(1234567), c.expected) << getLanguageCode(c.language);
    // Three digits form a single group, so no separator may appear in any language.
    EXPECT_EQ(session.texts->formatNumber(999), "999") << getLanguageCode(c.language);
  }
  engine::Director::purgeDirector();
}

// The shipped tables, checked where they are written.
TEST(ShippedTextsTest, EveryLanguageHoldsTheSameNonEmptyTexts) {
  ContentSession session;
  engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_ASSETS_DIR);
  LogCapture log;

  std::set<std::string> englishKeys;
  {
    // The keys are read straight from the file, so the reference does not depend on the class
    // under test.
    engine::ValueMap english =
        engine::Director::getInstance()->getFileUtils()->getValueMapFromFile("localize/en.plist");
    for (const auto& entry : english) englishKeys.insert(entry.first);
  }
  // With no keys, the loops below would check nothing and pass.
  ASSERT_FALSE(englishKeys.empty());

  // Every text key the game's content list names must be in English (and so, below, in all).
  std::ifstream manifest(STOMPOLIS_MANIFEST_FILE);
  std::string line;
  int manifestKeys = 0;
  while (std::getline(manifest, line)) {
    // The search is tied to position 0, so only lines that begin with the word count. Word and tab
    // are 5 characters, and the rest of the line is the key.
    if (line.rfind("text\t", 0) != 0) continue;
    const std::string name = line.substr(5);
    ++manifestKeys;
    EXPECT_TRUE(englishKeys.count(name)) << "localize/en.plist lacks '" << name << "'";
  }
  // A manifest that cannot be opened gives no lines and no failure above; the count catches that.
  EXPECT_GT(manifestKeys, 0) << STOMPOLIS_MANIFEST_FILE;

  for (int language = LANG_EN; language < LANGUAGE_COUNT; ++language) {
    SCOPED_TRACE(getLanguageCode(language));
    LanguageManager* texts = session.texts.get();
    texts->loadLanguage(static_cast<LanguageTypez>(language));
    // An equal count together with a text for every English key means that no language has extra
    // keys either.
    EXPECT_EQ(texts->getTextCount(), englishKeys.size());
    for (const std::string& key : englishKeys) EXPECT_NE(texts->getText(key), "") << key;
  }
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front().message;

  // A table left in English by mistake is caught by its script: every Russian text is
  // written in Cyrillic (the two-byte UTF-8 lead bytes 0xD0 and 0xD1).
  session.texts->loadLanguage(LANG_RU);
  for (const std::string& key : englishKeys) {
    // A mark of punctuation, in no script.
    if (key == "thousands_separator") continue;
    const std::string text = session.texts->getText(key);
    bool cyrillic = false;
    // One Cyrillic letter is enough: the first letter of "Играть" is stored as 0xD0 0x98. Texts
    // that mix in Latin letters or digits therefore pass.
    for (char byte : text)
      cyrillic |= static_cast<unsigned char>(byte) == 0xD0 || static_cast<unsigned char>(byte) == 0xD1;
    EXPECT_TRUE(cyrillic) << key << ": " << text;
  }
  engine::Director::purgeDirector();
}

}  // namespace
