#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/WritableStorage.h"

namespace testsupport {

// A storage that answers when the test says so, the way a browser's answers some frames
// later. What it holds is `held`; a load writes it into the folder, a store that the test
// lets succeed replaces it.
class FakeStorage {
 public:
  engine::FolderFiles held;
  int loads = 0;
  int stores = 0;

  // The backend to hand to WritableStorage::open; it refers back to this object.
  std::unique_ptr<engine::StorageBackend> backend() { return std::make_unique<Backend>(*this); }

  bool hasPendingLoad() const { return static_cast<bool>(pendingLoad); }
  bool hasPendingStore() const { return static_cast<bool>(pendingStore); }
  // The files of the store waiting for an answer.
  const engine::FolderFiles& storing() const { return offered; }

  // Finishes the load: with OK the held files are written into the folder first.
  void finishLoad(engine::StorageResult result) {
    if (result == engine::StorageResult::OK) {
      for (const auto& [name, bytes] : held) {
        std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      }
    }
    auto done = std::move(pendingLoad);
    pendingLoad = nullptr;
    done(result);
  }
  // Finishes the store: with OK what it offered becomes what storage holds.
  void finishStore(engine::StorageResult result) {
    if (result == engine::StorageResult::OK) held = offered;
    auto done = std::move(pendingStore);
    pendingStore = nullptr;
    done(result);
  }

  static std::string text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
  std::string heldText(const std::string& name) const {
    auto found = held.find(name);
    return found == held.end() ? std::string() : text(found->second);
  }

 private:
  class Backend : public engine::StorageBackend {
   public:
    explicit Backend(FakeStorage& owner) : owner(owner) {}
    void load(const std::string& folder, Done done) override {
      ++owner.loads;
      owner.folder = folder;
      owner.pendingLoad = std::move(done);
    }
    void store(const engine::FolderFiles& files, Done done) override {
      ++owner.stores;
      owner.offered = files;
      owner.pendingStore = std::move(done);
    }

   private:
    FakeStorage& owner;
  };

  std::string folder;
  engine::StorageBackend::Done pendingLoad;
  engine::StorageBackend::Done pendingStore;
  engine::FolderFiles offered;
};

}  // namespace testsupport
