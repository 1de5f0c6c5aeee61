#pragma once
// Registers every interface picture with the bake. The interface lives in the content
// folder's "gui/" folder: one sprite sheet, "gui/interface.plist", for the pictures the
// layouts and the screens show as sprite frames (buttons, boards, icons: drawn together in
// one batch), and loose pictures for the ones the game opens as files.

#include <string>

#include "artgen/Bake.h"

namespace guigen {

// The sheet of the interface, as the game loads it.
inline constexpr const char* kSheetFile = "gui/interface.plist";

class Catalogue {
 public:
  // The bake writes into the content folder's "gui/" folder.
  explicit Catalogue(artgen::Bake& bake);

  // A sprite frame of the interface sheet; `name` starts with "gui/".
  void frame(const std::string& name, int w, int h, artgen::DrawFn draw);
  // A loose picture; `path` is its content name, starting with "gui/".
  void picture(const std::string& path, int w, int h, artgen::DrawFn draw);
  // Both: the same pixels as a frame and as a file, for pictures the game may open either way.
  void frameAndPicture(const std::string& name, int w, int h, const artgen::DrawFn& draw);

 private:
  artgen::Bake& bake;
};

// The families of pictures.
void addButtons(Catalogue& gui);
void addBoards(Catalogue& gui);
void addMoneyAndMarks(Catalogue& gui);
void addHud(Catalogue& gui);
void addTutorialHints(Catalogue& gui);
void addSkills(Catalogue& gui);
void addLevelSelection(Catalogue& gui);
void addDinosaurSelection(Catalogue& gui);
void addMiniGame(Catalogue& gui);
void addLanguageFlags(Catalogue& gui);

}  // namespace guigen
