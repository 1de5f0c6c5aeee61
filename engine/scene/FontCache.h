#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FileUtils;

// The true-type fonts opened through SDL_ttf, by file, size and outline width (one cache per
// scene context), found through `files`, which must outlive the cache.
// Opening a face is slow and a game uses a handful, so each stays open until the cache goes.
class FontCache {
 public:
  explicit FontCache(FileUtils& files);
  // Closes every font (and SDL_ttf).
  ~FontCache();

  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font of a content name or full path at the size in points, drawn with an outline
  // of `outline` pixels (0: none); none when the file is missing or no font (logged
  // "CONTENT: <file>: …" once per file).
  TTF_Font* getFont(const std::string& file, int size, int outline = 0);

 private:
  FileUtils& files;

  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
  std::set<std::string> reported;
  bool ready = false;
};

}  // namespace engine
