/*
 * Fills a test's temporary folder with text files and one-colour pictures, once the constructor
 * has made that folder the content root of the given file utilities.
 */
#include "support/TemporaryContent.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/io/FileUtils.h"

TemporaryContent::TemporaryContent(engine::FileUtils& files) { files.setContentRoot(folder.path()); }

std::string TemporaryContent::write(const std::string& name, const std::string& text) {
  std::filesystem::path path = std::filesystem::path(folder.path()) / name;
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps line ends as given. The unnamed stream closes at the end of this statement,
  // so the file is complete before its path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

std::string TemporaryContent::writePng(const std::string& name, int width, int height) {
  std::filesystem::path path = std::filesystem::path(folder.path()) / name;
  std::filesystem::create_directories(path.parent_path());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 40, 255));
  IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  return path.string();
}
