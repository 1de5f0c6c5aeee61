#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/io/WritableStorage.h"

namespace engine {
class Node;
}

// Tells the player, with the game's message pop-up, what the storage of the save folder
// (FileUtils' writable storage) means for their progress: that nothing will be kept when
// the browser refuses storage, and that a save did not last (storage full, or another
// error) while the last good save is kept. A message waits for a screen of the game (not
// the loading screen, not a transition). A problem is told once until a save works again:
// with a full storage every save fails, and the player hears it at the first.
//
// Every host owns one: the browser's storage can refuse or fail a copy, and the desktop's
// disk can be full, read-only, or hold a save the game cannot read.
class StorageNotices {
 public:
  // Listens to the writable storage; a refusal already known is said on the first screen.
  StorageNotices();
  ~StorageNotices();
  StorageNotices(const StorageNotices&) = delete;
  StorageNotices& operator=(const StorageNotices&) = delete;

  // The text key of what `result` means for progress; none for OK.
  static const char* textKey(engine::StorageResult result);

  // Messages not shown yet.
  std::size_t getWaitingCount() const { return waiting.size(); }

 private:
  void heard(engine::StorageResult result);
  void showWaiting();

  std::vector<engine::StorageResult> waiting;
  // The last problem told (OK: none since the last save that worked).
  engine::StorageResult told = engine::StorageResult::OK;
  // The scheduler identifies its check by an engine object; this one is never drawn.
  engine::RefPtr<engine::Node> clock;
};
