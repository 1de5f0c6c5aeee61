#pragma once

#include <string>

class PlayerInfo;

// The two XML files of the player's progress in the writable folder:
//  - "SaveGame.xml": root "userDefaultRoot" with the attribute "LevelIndex" and one "Level"
//    element per level record, in catalogue order (attribute "Lock"; children "Id",
//    "Money", "NumberBuilding", "NumberHuman", "NumberVehicle", "DamageReceive");
//  - "SaveDino.xml": root "dino" with the attribute "SelectedDino" and one "Dino" element per
//    owned main dinosaur (children "Id", "Power", "Hp", "Speed", "Jump", "Skill").
// Children are read by position, not by name, so the writer keeps this order exactly.
//
// Owned by PlayerInfo, which it reads when saving and fills when loading. Every save
// rewrites the whole file atomically, so a crash while saving leaves the previous file.
class SaveLoadHelper {
 public:
  static constexpr const char* kGameFileName = "SaveGame.xml";
  static constexpr const char* kDinoFileName = "SaveDino.xml";

  // `owner` is the profile that holds the helper (and so outlives it).
  explicit SaveLoadHelper(PlayerInfo& owner);

  // Computes both paths from the writable folder, once.
  void initXMLFilePath();
  // Fresh files holding only the declaration and an empty root: "SaveGame.xml", then (if
  // that worked) "SaveDino.xml". True when the second write succeeded. A failed write is
  // logged, and the profile's full save that follows writes both files again.
  bool createXMLFile();
  // A fresh "SaveDino.xml" with an empty root.
  bool createXMLFileDino();
  // Rewrite the records of one file from PlayerInfo; false when the file could not be
  // written (logged under "SAVE").
  bool saveGame();
  bool saveDino();
  // The complete new text of each file, as the saves above would write it (for saving
  // it together with other files).
  std::string gameFileText();
  std::string dinoFileText();
  // Read one file into PlayerInfo; true when the file was there and read. A missing file
  // loads nothing; a file that cannot be parsed loads nothing and is moved aside as
  // "<name>.corrupt" for the player; one that cannot be read at all (no permission, an I/O
  // error) loads nothing, stays where it is and makes hasUnreadableFile true.
  [[nodiscard]] bool loadGame();
  [[nodiscard]] bool loadDino();
  // Whether "SaveDino.xml" reads and holds at least one dinosaur record (loads nothing).
  bool hasDinoRecords();

  // A save file was there but could not be read: nothing may be saved over it.
  bool hasUnreadableFile() const { return gameFileUnreadable || dinoFileUnreadable; }

  const std::string& getGameFilePath() const { return gameFilePath; }
  const std::string& getDinoFilePath() const { return dinoFilePath; }

 private:
  PlayerInfo& owner;
  std::string gameFilePath;
  std::string dinoFilePath;
  bool pathsSet = false;
  bool gameFileUnreadable = false;
  bool dinoFileUnreadable = false;
};
