#include "engine/scene/FontCache.h"

#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

FontCache::FontCache(FileUtils& fileUtils) : files(fileUtils) {
  ready = TTF_Init() == 0;
  if (!ready) logError("RENDER", "true-type text is unavailable: %s", TTF_GetError());
}

FontCache::~FontCache() {
  for (auto& [key, font] : fonts) {
    if (font) TTF_CloseFont(font);
  }
  if (ready) TTF_Quit();
}

TTF_Font* FontCache::getFont(const std::string& file, int size, int outline) {
  if (!ready || size <= 0) return nullptr;
  auto key = std::make_tuple(file, size, outline);
  if (auto found = fonts.find(key); found != fonts.end()) return found->second;

  std::string path = files.fullPathForFilename(file);
  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
  if (!font) {
    if (reported.insert(file).second) {
      logError("CONTENT", "%s: %s", file.c_str(), path.empty() ? "no such font file" : TTF_GetError());
    }
    // Remembered as missing, so a label drawn every frame does not retry the disk.
    fonts[key] = nullptr;
    return nullptr;
  }
  // Light hinting keeps glyphs close to their designed shapes and still crisp.
  TTF_SetFontKerning(font, 1);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  fonts[key] = font;
  return font;
}

}  // namespace engine
