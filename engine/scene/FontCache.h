#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The true-type fonts opened through SDL_ttf, by file, size and outline width (a singleton).
// Opening a face is slow and a game uses a handful, so each stays open until the cache goes.
class FontCache {
 public:
  static FontCache* getInstance();
  // Closes every font (and SDL_ttf); labels render again from scratch afterwards.
  static void destroyInstance();

  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font of a content name or full path at the size in points, drawn with an outline
  // of `outline` pixels (0: none); none when the file is missing or no font (logged
  // "CONTENT: <file>: …" once per file).
  TTF_Font* getFont(const std::string& file, int size, int outline = 0);

 private:
  FontCache();
  ~FontCache();

  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
  std::set<std::string> reported;
  bool ready = false;
};

}  // namespace engine
