#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "game/app/AndroidPlatformHelper.h"
#include "game/app/StorageNotices.h"
#include "game/core/SessionSlot.h"

class LanguageManager;

namespace engine {
class Node;
}

// The desktop build's stand-in for the Android activity, so that everything the host
// offers can be reached and tried without a phone:
// - a rewarded video is "loaded" a short while after each preload (and at creation), and
//   reported ready through the same native callback the activity uses;
// - `showVideo` plays a full-screen "video": a countdown over the dimmed screen that takes
//   every touch and cannot be skipped until it has run out; closing it then completes the
//   reward (10) through the activity's other callback, and the next video starts loading;
// - rating only says in the log what it would do; sharing copies the picture into the
//   user's pictures folder (XDG_PICTURES_DIR, from the environment or user-dirs.dirs),
//   or leaves it in the game's data folder when there is none, and tells the player where.
//
// It also tells the player when progress cannot be saved (StorageNotices).
//
// Timers run on the engine's scheduler, so all of it happens on the engine's thread and
// follows the frames (tests step it with exact dt).
class DesktopHost : public PlatformHost {
 public:
  static constexpr float kPreloadSeconds = 2;
  static constexpr int kVideoSeconds = 5;
  static constexpr int kReward = 10;

  // Starts loading the first video. Its texts come from the session's, which outlive it.
  explicit DesktopHost(SessionSlot<LanguageManager>& texts);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  void preloadVideo() override;
  void showVideo() override;
  void ratingGame() override;
  void shareBitmapFb(const std::string& path) override;

  // The user's pictures folder when it exists, else "".
  static std::string picturesFolder();

  bool isVideoReady() const { return state == VideoState::READY; }
  bool isShowingVideo() const { return state == VideoState::SHOWING; }
  // The full-screen video while it shows, else none.
  engine::Node* getVideoNode() const { return video.get(); }

 private:
  enum class VideoState { NONE, LOADING, READY, SHOWING };

  void reportReady(bool ready);
  void videoLoaded();
  // The video went away: watched to the end (pays the reward) or torn down with its screen.
  void videoClosed(bool watched);
  void watchVideo();
  // Copies the picture at `path` into the pictures folder; where it now is (`path` itself
  // when there is no such folder or the copy failed).
  static std::string keepPicture(const std::string& path);

  SessionSlot<LanguageManager>& texts;
  VideoState state = VideoState::NONE;
  // The scheduler identifies timers by an engine object; this one is never drawn.
  engine::RefPtr<engine::Node> clock;
  engine::RefPtr<engine::Node> video;
  // Tells the player when progress cannot be saved (a full disk, a read-only folder).
  StorageNotices notices;
};
