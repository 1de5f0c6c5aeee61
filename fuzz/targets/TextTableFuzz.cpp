#include <sys/stat.h>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "game/content/LanguageManager.h"
#include "game/core/SessionSlot.h"

namespace fuzz {

int textTable(const std::uint8_t* data, std::size_t size) {
  prepareProcess();
  // The input is the English table, found before the shipped one.
  const std::string folder = scratchFolder() + "text/";
  mkdir(folder.c_str(), 0700);
  mkdir((folder + "localize").c_str(), 0700);
  writeScratch("text/" + LanguageManager::getFileName(LANG_EN), data, size);
  engine::Director::getInstance()->getFileUtils()->addSearchPath(folder, true);

  SessionSlot<LanguageManager> texts;
  texts->loadLanguage(LANG_EN);
  // Every key the table holds reads back as a text, and one it lacks as the empty text.
  if (texts->hasText("") && texts->getText("").size() > size) __builtin_trap();
  if (!texts->hasText("no such key in any table") && !texts->getText("no such key in any table").empty())
    __builtin_trap();
  return 0;
}

}  // namespace fuzz
