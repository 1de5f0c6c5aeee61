/*
 * Checks how a locale name is reduced to a language code and which source decides the device's
 * language. One table goes straight through the static parser; the other sets or clears three
 * environment variables before each query on one shared object, so the answer has to follow the
 * current environment. An explicitly set code overrides the environment until it is set back to
 * empty.
 */
#include "engine/io/DeviceInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

TEST(DeviceInfoTest, LocaleNamesGiveTheirLanguage) {
  struct Case {
    const char* locale;
    const char* language;
  };
  const Case cases[] = {
      {"fr_FR.UTF-8", "fr"}, {"pt_BR", "pt"}, {"DE_de", "de"}, {"pl", "pl"},
      {"ru_RU@euro", "ru"},  {"C", ""},       {"POSIX", ""},   {"C.UTF-8", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DeviceInfo::languageOfLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceInfoTest, TheFirstSetLocaleVariableDecides) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {"es_ES.UTF-8", "de_DE", "fr_FR", "es"}, {nullptr, "de_DE", "fr_FR", "de"}, {"", "", "vi_VN", "vi"},
      {nullptr, nullptr, "C", "en"},           {nullptr, nullptr, nullptr, "en"},
  };
  DeviceInfo info;
  DeviceInfo* device = &info;
  for (const Case& c : cases) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    const char* values[] = {c.all, c.messages, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) {
        setenv(names[i], values[i], 1);
      } else {
        unsetenv(names[i]);
      }
    }
    EXPECT_EQ(device->getLanguageCode(), c.expected);
  }
  device->setLanguageCode("pl");
  EXPECT_EQ(device->getLanguageCode(), "pl");
  // The last row left all three variables unset, so dropping the override falls back to "en".
  device->setLanguageCode("");
  EXPECT_EQ(device->getLanguageCode(), "en");
}

}  // namespace
}  // namespace engine
