#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Whether the content files of a group are in the file system yet, and getting them there.
//
// A desktop build has its whole content folder from the start: every group is available
// (that is the service in use until a platform installs another). The browser build starts
// with the files the first screens need and fetches the other groups when they are first
// asked for; the screen that needs one waits, showing the progress, until it is there.
//
// Groups are named by the build's group manifest (see AssetManifest.h). A name the
// manifest does not list is not delivered separately, so it is always available.
//
// The Director owns the service in use (Director::getAssets); a platform that streams its
// content installs its own with Director::setAssets.
class AssetAvailability {
 public:
  struct Progress {
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesTotal = 0;
    // Every file of the groups is in place.
    bool complete = true;
    // Some file could not be fetched (it stays missing until its group is requested again).
    bool failed = false;
  };

  virtual ~AssetAvailability() = default;

  virtual bool isAvailable(const std::string& group) = 0;
  // Starts fetching what the group still lacks (again, for files that failed); returns at
  // once. Asking for an available group, or one being fetched, does nothing more.
  virtual void request(const std::string& group) = 0;
  // Bytes of the groups' files that are in place (files shared by groups count once).
  virtual Progress progress(const std::vector<std::string>& groups) = 0;

  bool areAvailable(const std::vector<std::string>& groups);
  void requestAll(const std::vector<std::string>& groups);
};

// The whole content folder is there: the desktop build.
class LocalAssets : public AssetAvailability {
 public:
  bool isAvailable(const std::string&) override { return true; }
  void request(const std::string&) override {}
  Progress progress(const std::vector<std::string>&) override { return {}; }
};

}  // namespace engine
