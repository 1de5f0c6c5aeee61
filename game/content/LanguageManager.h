#pragma once

#include <map>
#include <set>
#include <string>

#include "game/data/GameTypes.h"
#include "game/core/SessionSlot.h"

// The interface texts of the chosen language (a singleton). Every visible text of the
// game is looked up here by a lower-case key; the table of one language is the property
// list "localize/<code>.plist", a dictionary from key to text.
//
// Loading a language replaces the whole table, so nothing of the previous language can
// show through. There is deliberately no fall-back to English: a key missing from the
// current table gives the empty text, and is logged once ("CONTENT: localize/ru.plist:
// no text for key '…'") so that the content check can report it.
class LanguageManager {
 public:
  // The current game session's instance, made on first use; destroyInstance deletes it.
  static LanguageManager* getInstance();
  static void destroyInstance();

  // The file of a language's table: "localize/" + its code + ".plist".
  static std::string getFileName(LanguageTypez language);

  // Remembers the language and replaces the table with its file. A value outside the eight
  // languages (a damaged profile) loads English; a missing or malformed file leaves the
  // table empty. Both are logged.
  void loadLanguage(LanguageTypez language);
  LanguageTypez getLanguage() const { return language; }

  // The text of `key` in the current language; "" when the table has no such key.
  std::string getText(const std::string& key) const;
  bool hasText(const std::string& key) const { return texts.count(key) != 0; }
  std::size_t getTextCount() const { return texts.size(); }

  // A gold or diamond count grouped by thousands the way the current language writes it:
  // its table's "thousands_separator" (a comma in English, a point in German, a no-break
  // space in French); a table without one groups with commas.
  std::string formatNumber(long value) const;

 private:
  friend class SessionSlot<LanguageManager>;
  LanguageManager() = default;

  LanguageTypez language = LANG_EN;
  std::string fileName;
  std::map<std::string, std::string> texts;
  mutable std::set<std::string> reportedMissing;  // keys already logged for this table
};
