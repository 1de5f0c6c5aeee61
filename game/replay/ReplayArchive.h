#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/replay/Replay.h"

// The replays in the data folder ("replays/" in the writable folder). Every level played
// lands among the recent ones, of which the newest kRecentKept are kept; a replay the player
// saves from the results is a file of its own, named by date, city and score, and stays
// until it is deleted. Files are written through the file utilities' atomic writes.
class ReplayArchive {
 public:
  static constexpr int kRecentKept = 20;
  static constexpr const char* kFolderName = "replays";

  // The archive in `folder` (the writable folder when empty).
  explicit ReplayArchive(std::string folder = "");

  // Adds the replay to the recent ones and drops the oldest beyond kRecentKept; the path
  // written, or empty (logged) when it could not be.
  std::string keepRecent(const Replay& replay);
  // Saves it for good as "<date>_<time>_city-<n>_score-<s>.replay"; the path, or empty.
  std::string saveKept(const Replay& replay);

  // Saves the replay of a level cut short by an error, "crash-<date>-<time>.replay", for a
  // bug report; the path, or empty.
  std::string saveBugReport(const Replay& replay);

  struct Entry {
    std::string path;
    std::string name;  // the file's name without its extension
    bool recent = false;
  };
  // Every replay of the folder, newest first.
  std::vector<Entry> list() const;

  const std::string& getFolder() const { return folder; }

  // The file name a kept replay gets (without the folder).
  static std::string keptName(const Replay& replay);

 private:
  [[nodiscard]] bool makeFolder() const;
  std::string folder;
};
