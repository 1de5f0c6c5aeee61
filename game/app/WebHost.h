#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "game/app/DesktopHost.h"

namespace engine {
class Node;
}

// The browser's host: the desktop's stand-ins for the rewarded videos and the rating, and
// what a page offers besides:
// - sharing hands the picture to the page (web/platform.js), which offers it to the
//   browser's share sheet where it can share files, and otherwise downloads it (the save
//   folder keeps no copy: it would go to the browser's storage with the next save);
// - the player hears, over the game's screens, what the browser's storage means for the
//   progress (the desktop host's StorageNotices, which the browser's storage also reports to);
// - the page is told when play starts and stops, so it keeps the screen awake only while a
//   level is played.
class WebHost : public DesktopHost {
 public:
  explicit WebHost(SessionSlot<LanguageManager>& texts);
  ~WebHost() override;

  void shareBitmapFb(const std::string& path) override;

 private:
  // Tells the page when the running screen becomes or stops being the gameplay screen.
  void watchPlay();

  bool playing = false;
  engine::RefPtr<engine::Node> playWatch;
};
