/*
 * Holds one language's texts in memory and answers lookups from them. Until loadLanguage has run
 * the table is empty, so lookups find nothing. Each load also resets the record getText keeps of
 * the missing keys it has logged.
 */
#include "game/content/LanguageManager.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "game/core/Helpers.h"

LanguageManager* LanguageManager::getInstance() { return SessionSlot<LanguageManager>::current().get(); }

void LanguageManager::destroyInstance() { SessionSlot<LanguageManager>::current().reset(); }

std::string LanguageManager::getFileName(LanguageTypez language) {
  return std::string("localize/") + getLanguageCode(language) + ".plist";
}

void LanguageManager::loadLanguage(LanguageTypez requested) {
  // Checked before the value reaches getLanguageCode; -1, for example, becomes LANG_EN and is
  // remembered as that.
  if (requested < 0 || requested >= LANGUAGE_COUNT) {
    engine::logWarning("CONTENT", "language %d does not exist; using English", static_cast<int>(requested));
    requested = LANG_EN;
  }
  language = requested;
  fileName = getFileName(language);
  // Emptied before the file is looked up, so the early return below leaves no text of the previous
  // language.
  texts.clear();
  reportedMissing.clear();

  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  const std::string path = files->fullPathForFilename(fileName);
  if (path.empty()) {
    engine::logError("CONTENT", "%s: text table not found", fileName.c_str());
    return;
  }
  // A malformed file is reported by FileUtils and gives an empty dictionary.
  const engine::ValueMap table = files->getValueMapFromFile(path);
  for (const auto& [key, value] : table) {
    // Only this entry is skipped: the others still load, and getText later treats its key as
    // missing.
    if (value.getType() != engine::Value::Type::STRING) {
      engine::logError("CONTENT", "%s: key '%s' does not hold a text", fileName.c_str(), key.c_str());
      continue;
    }
    texts.emplace(key, value.asString());
  }
  if (texts.empty()) engine::logError("CONTENT", "%s: no texts", fileName.c_str());
}

std::string LanguageManager::getText(const std::string& key) const {
  auto found = texts.find(key);
  if (found != texts.end()) return found->second;
  // insert reports true only for a key not yet in the set, so repeated lookups log once per load.
  if (reportedMissing.insert(key).second) {
    engine::logWarning("CONTENT", "%s: no text for key '%s'",
                       fileName.empty() ? "localize" : fileName.c_str(), key.c_str());
  }
  return std::string();
}

std::string LanguageManager::formatNumber(long value) const {
  // A table without its own separator groups as English does.
  constexpr const char* kSeparatorKey = "thousands_separator";
  // Asking hasText first keeps a table without a separator from being logged for a missing key.
  return hasText(kSeparatorKey) ? formatString(value, getText(kSeparatorKey)) : formatString(value);
}
