/*
 * Routes interface drawings to the bake, which is told of the sheet in the constructor, before a
 * frame can be added to it. Sheet frames keep their full "gui/..." name, while loose pictures are
 * registered by their path inside that folder.
 */
#include "guigen/Catalogue.h"

#include <cassert>
#include <utility>

namespace guigen {

namespace {

constexpr const char* kFolder = "gui/";
// The sheet's name inside the "gui/" folder.
constexpr const char* kSheet = "interface";

std::string inFolder(const std::string& contentName) {
  assert(contentName.rfind(kFolder, 0) == 0 && "interface pictures live in gui/");
  // "gui/btn_share.png" becomes "btn_share.png": the four characters of the prefix are cut.
  return contentName.substr(std::string(kFolder).size());
}

}  // namespace

Catalogue::Catalogue(artgen::Bake& bake) : bake(bake) { bake.defineSheet(kSheet, false); }

void Catalogue::frame(const std::string& name, int w, int h, artgen::DrawFn draw) {
  assert(name.rfind(kFolder, 0) == 0 && "interface frames are named gui/...");
  bake.addFrame(kSheet, name, w, h, std::move(draw));
}

void Catalogue::picture(const std::string& path, int w, int h, artgen::DrawFn draw) {
  bake.addPicture(inFolder(path), w, h, std::move(draw));
}

void Catalogue::frameAndPicture(const std::string& name, int w, int h, const artgen::DrawFn& draw) {
  // Each call gets its own copy of the draw function.
  frame(name, w, h, draw);
  picture(name, w, h, draw);
}

}  // namespace guigen
