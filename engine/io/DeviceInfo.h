#pragma once

#include <optional>
#include <string>

namespace engine {

// Facts about the device the game runs on (the Director holds the game's).
class DeviceInfo {
 public:
  DeviceInfo() = default;

  // The lower-case language of the user's locale ("fr" for fr_FR.UTF-8), from LC_ALL,
  // then LC_MESSAGES, then LANG; "en" when none is set or the locale is "C" / "POSIX".
  std::string getLanguageCode() const;
  // Tests: answer `code` from now on; an empty code returns to the locale.
  void setLanguageCode(const std::string& code);

  // The language part of one locale name, or "" when it names none.
  static std::string languageOfLocale(const std::string& locale);

 private:
  std::optional<std::string> languageOverride;
};

}  // namespace engine
