/*
 * Tracks which content files are present, with one state for each file name that all groups
 * listing the file share. The constructor marks the first group's files as present, request starts
 * fetches for files that are missing or failed, and pump polls the running ones and settles them.
 * Nothing moves forward between calls: isAvailable, request and progress run pump before they look
 * at any file's state.
 */
#include "engine/io/StreamedAssets.h"

#include <algorithm>
#include <set>

#include "engine/base/Log.h"
#include "engine/io/PrintableText.h"

namespace engine {

StreamedAssets::StreamedAssets(AssetManifest manifestIn, std::unique_ptr<FileFetcher> fetcherIn)
    : manifest(std::move(manifestIn)), fetcher(std::move(fetcherIn)) {
  if (manifest.groups.empty()) return;
  for (const AssetFile& file : manifest.groups.front().files) {
    files[file.name] = FileState{FileStage::PRESENT, -1, file.size};
  }
}

void StreamedAssets::pump() {
  for (auto& [name, file] : files) {
    // A settled file is not polled again, so its check and its warning happen once for each fetch.
    if (file.stage != FileStage::FETCHING) continue;
    switch (fetcher->poll(file.fetch, file.bytes)) {
      case FileFetcher::State::RUNNING: break;
      case FileFetcher::State::DONE:
        // The check comes before the file is marked PRESENT, so a broken file never makes its
        // group available.
        if (std::string problem = fileCheck ? fileCheck(name) : ""; !problem.empty()) {
          file.stage = FileStage::FAILED;
          logWarning("CONTENT", "%s arrived broken (%s)", printableText(name).c_str(), problem.c_str());
          break;
        }
        file.stage = FileStage::PRESENT;
        break;
      case FileFetcher::State::FAILED:
        file.stage = FileStage::FAILED;
        logWarning("CONTENT", "%s could not be fetched", name.c_str());
        break;
    }
  }
}

StreamedAssets::FileStage StreamedAssets::stageOf(const std::string& file) const {
  auto found = files.find(file);
  return found == files.end() ? FileStage::MISSING : found->second.stage;
}

bool StreamedAssets::isAvailable(const std::string& name) {
  const AssetGroup* group = manifest.find(name);
  // A name the manifest does not list has no files to wait for, so it counts as available.
  if (!group) return true;
  pump();
  return std::all_of(group->files.begin(), group->files.end(),
                     [&](const AssetFile& file) { return stageOf(file.name) == FileStage::PRESENT; });
}

void StreamedAssets::request(const std::string& name) {
  const AssetGroup* group = manifest.find(name);
  if (!group) return;
  pump();
  for (const AssetFile& file : group->files) {
    // A name seen for the first time gets a MISSING entry here and is then fetched, as a FAILED
    // one is again.
    FileState& state = files[file.name];
    if (state.stage == FileStage::FETCHING || state.stage == FileStage::PRESENT) continue;
    state = FileState{FileStage::FETCHING, fetcher->start(file.name), 0};
  }
}

AssetAvailability::Progress StreamedAssets::progress(const std::vector<std::string>& names) {
  pump();
  Progress progress;
  std::set<std::string> counted;
  for (const std::string& name : names) {
    const AssetGroup* group = manifest.find(name);
    if (!group) continue;
    for (const AssetFile& file : group->files) {
      // A file shared by two of the named groups adds its size once.
      if (!counted.insert(file.name).second) continue;
      progress.bytesTotal += file.size;
      auto found = files.find(file.name);
      const FileStage stage = found == files.end() ? FileStage::MISSING : found->second.stage;
      if (stage == FileStage::PRESENT) {
        progress.bytesDone += file.size;
        continue;
      }
      progress.complete = false;
      if (stage == FileStage::FAILED) progress.failed = true;
      // Capped at the manifest's size, so 120 bytes arrived for a file listed as 100 count as 100
      // and the total is not passed.
      if (found != files.end()) progress.bytesDone += std::min(found->second.bytes, file.size);
    }
  }
  return progress;
}

}  // namespace engine
