#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/io/AssetAvailability.h"
#include "engine/io/AssetManifest.h"

namespace engine {

// Gets one content file into the content folder (the browser: a network fetch written
// into the in-memory file system). Fetches run on their own; the owner polls them.
class FileFetcher {
 public:
  enum class State { RUNNING, DONE, FAILED };
  virtual ~FileFetcher() = default;
  // Starts fetching the content file `name`; returns the fetch's id.
  virtual int start(const std::string& name) = 0;
  // The fetch's state, and in `bytes` how much of the file has arrived.
  virtual State poll(int id, std::uint64_t& bytes) = 0;
};

// The browser's availability: the manifest's first group came with the page; every other
// group's files are fetched on request, each file once however many groups share it. A
// file that failed is fetched again when a group holding it is requested again.
class StreamedAssets : public AssetAvailability {
 public:
  // Says why a file that arrived is not the one the build made ("" when it is).
  using FileCheck = std::function<std::string(const std::string& name)>;

  StreamedAssets(AssetManifest manifest, std::unique_ptr<FileFetcher> fetcher);
  // Each fetched file is checked once it has arrived; one that fails the check counts as a
  // failed fetch (logged), and is fetched again when asked for again.
  void setFileCheck(FileCheck check) { fileCheck = std::move(check); }

  bool isAvailable(const std::string& group) override;
  void request(const std::string& group) override;
  Progress progress(const std::vector<std::string>& groups) override;

 private:
  enum class FileStage { MISSING, FETCHING, PRESENT, FAILED };
  struct FileState {
    FileStage stage = FileStage::MISSING;
    int fetch = -1;
    std::uint64_t bytes = 0;
  };
  // Takes in what the running fetches have done since the last look.
  void pump();
  FileStage stageOf(const std::string& file) const;

  AssetManifest manifest;
  std::unique_ptr<FileFetcher> fetcher;
  std::map<std::string, FileState> files;
  FileCheck fileCheck;
};

}  // namespace engine
