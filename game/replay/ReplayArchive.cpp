/*
 * Stores replays as files in one folder and finds them again by their names. Each saving method
 * makes the folder first, builds a name from a time, hands the writing to replayfile::save and
 * returns the path, or an empty string on failure. Listing opens no replay: the prefix and the
 * time inside a name decide what an entry is and where it sorts. Adding a recent replay relies on
 * that listing to pick the surplus files to delete.
 */
#include "game/replay/ReplayArchive.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/replay/ReplayFile.h"

namespace {

constexpr const char* kRecentPrefix = "recent-";

engine::FileUtils& files() { return *engine::Director::getInstance()->getFileUtils(); }

// "20270103-203455" in UTC, so names sort by time.
std::string stamp(std::int64_t seconds, const char* format) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, format, &parts);
  return text;
}

bool hasExtension(const std::filesystem::path& path) { return path.extension() == replayfile::kExtension; }

}  // namespace

ReplayArchive::ReplayArchive(std::string folder) : folder(std::move(folder)) {
  // The parameter of the same name has been moved from, so the body must go through `this->`. File
  // names are appended straight to the folder, hence the closing slash.
  if (this->folder.empty()) this->folder = files().getWritablePath() + kFolderName;
  if (this->folder.back() != '/') this->folder += '/';
}

bool ReplayArchive::makeFolder() const {
  if (files().createDirectory(folder)) return true;
  engine::logError("SAVE", "%s: the replays' folder cannot be made", folder.c_str());
  return false;
}

std::string ReplayArchive::keepRecent(const Replay& replay) {
  if (!makeFolder()) return {};
  // Names sort by time; the counter keeps two levels ended in the same second apart.
  const std::string base = kRecentPrefix + stamp(replay.setup.recordedAt, "%Y%m%d-%H%M%S");
  std::string path;
  for (int n = 0; n < 1000; ++n) {
    path = folder + base + "-" + std::to_string(n) + replayfile::kExtension;
    if (!files().isFileExist(path)) break;
  }
  if (!replayfile::save(replay, path)) return {};

  std::vector<Entry> recent;
  for (const Entry& entry : list()) {
    if (entry.recent) recent.push_back(entry);
  }
  // The new file is already in the list, which runs newest first, so the indexes from kRecentKept
  // up are the oldest: of 21 recent files only recent[20] goes. Entries without the recent prefix
  // were left out above and are not deleted here.
  for (std::size_t i = kRecentKept; i < recent.size(); ++i) files().removeFile(recent[i].path);
  return path;
}

// The level index counts from 0 and the name from 1, so index 0 gives "_city-1"; a replay without
// an outcome gets score 0.
std::string ReplayArchive::keptName(const Replay& replay) {
  const int score = replay.outcome ? replay.outcome->score : 0;
  return stamp(replay.setup.recordedAt, "%Y-%m-%d_%H%M") + "_city-" + std::to_string(replay.setup.levelIndex + 1) +
         "_score-" + std::to_string(score);
}

std::string ReplayArchive::saveKept(const Replay& replay) {
  if (!makeFolder()) return {};
  const std::string base = folder + keptName(replay);
  std::string path = base + replayfile::kExtension;
  // The name is exact only to the minute, so a clash gets "-2", then "-3".
  for (int n = 2; files().isFileExist(path) && n < 1000; ++n) path = base + "-" + std::to_string(n) + replayfile::kExtension;
  return replayfile::save(replay, path) ? path : std::string();
}

std::string ReplayArchive::saveBugReport(const Replay& replay) {
  if (!makeFolder()) return {};
  const std::string path =
      folder + "crash-" + stamp(static_cast<std::int64_t>(std::time(nullptr)), "%Y%m%d-%H%M%S") + replayfile::kExtension;
  return replayfile::save(replay, path) ? path : std::string();
}

std::vector<ReplayArchive::Entry> ReplayArchive::list() const {
  std::vector<Entry> entries;
  std::error_code error;
  // With the error code, a folder that does not exist yet gives an empty list instead of an
  // exception.
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    if (!item.is_regular_file(error) || !hasExtension(item.path())) continue;
    Entry entry;
    entry.path = item.path().string();
    entry.name = item.path().stem().string();
    entry.recent = entry.name.rfind(kRecentPrefix, 0) == 0;
    entries.push_back(entry);
  }
  // Newest first: recent names carry their time, kept ones their date; both sort by it.
  auto timeKey = [](const Entry& entry) {
    // "recent-20270103-203455-0" becomes "202701032034550" and "2027-01-03_2034_city-1_score-120"
    // becomes "202701032034city1score120", so both compare from the year on.
    std::string key = entry.recent ? entry.name.substr(std::string(kRecentPrefix).size()) : entry.name;
    key.erase(std::remove_if(key.begin(), key.end(), [](char c) { return c == '-' || c == '_'; }), key.end());
    return key;
  };
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    const std::string ka = timeKey(a);
    const std::string kb = timeKey(b);
    return ka != kb ? ka > kb : a.name > b.name;
  });
  return entries;
}
