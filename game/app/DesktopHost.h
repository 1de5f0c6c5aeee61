#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "game/app/AndroidPlatformHelper.h"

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
// - rating and sharing only say in the log what they would do; sharing also shows the
//   player where the picture was saved.
//
// Timers run on the engine's scheduler, so all of it happens on the engine's thread and
// follows the frames (tests step it with exact dt).
class DesktopHost : public PlatformHost {
 public:
  static constexpr float kPreloadSeconds = 2;
  static constexpr int kVideoSeconds = 5;
  static constexpr int kReward = 10;

  // Starts loading the first video.
  DesktopHost();
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  void preloadVideo() override;
  void showVideo() override;
  void ratingGame() override;
  void shareBitmapFb(const std::string& path) override;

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

  VideoState state = VideoState::NONE;
  // The scheduler identifies timers by an engine object; this one is never drawn.
  engine::RefPtr<engine::Node> clock;
  engine::RefPtr<engine::Node> video;
};
