#pragma once

#include <optional>
#include <string>

namespace engine {

// Facts about the device the game runs on.
class DeviceInfo {
 public:
  static DeviceInfo* getInstance();
  static void destroyInstance();

  // The lower-case language of the user's locale ("fr" for fr_FR.UTF-8), from LC_ALL,
  // then LC_MESSAGES, then LANG; "en" when none is set or the locale is "C" / "POSIX".
  std::string getLanguageCode() const;
  // Tests: answer `code` from now on; an empty code returns to the locale.
  void setLanguageCode(const std::string& code);

  // The language part of one locale name, or "" when it names none.
  static std::string languageOfLocale(const std::string& locale);

 private:
  DeviceInfo() = default;
  std::optional<std::string> languageOverride;
};

}  // namespace engine
