#include "engine/io/DeviceInfo.h"

#include <cctype>
#include <cstdlib>

namespace engine {
std::string DeviceInfo::languageOfLocale(const std::string& locale) {
  // Without this test "C.UTF-8" would pass through the loop below and come out as the language
  // "c".
  if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "";
  // A locale name is language[_territory][.codeset][@modifier].
  std::string language;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return language;
}

std::string DeviceInfo::getLanguageCode() const {
  if (languageOverride) return *languageOverride;
  // The first variable that is set decides, as in the C library's own lookup.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      std::string language = languageOfLocale(value);
      // The search stops here even without a language: LC_ALL=C with LANG=fr_FR gives "en".
      return language.empty() ? "en" : language;
    }
  }
  return "en";
}

void DeviceInfo::setLanguageCode(const std::string& code) {
  if (code.empty()) {
    languageOverride.reset();
  } else {
    languageOverride = code;
  }
}

}  // namespace engine
