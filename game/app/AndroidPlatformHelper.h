#pragma once

#include <functional>
#include <memory>
#include <string>

struct JNIEnv_;

// What the game asks of the host it runs in: rewarded videos, the store's rating page and
// sharing a picture. On Android the host is the Java activity, reached through JNI; where
// there is no Java host (the desktop) a PlatformHost stands in for it.
class PlatformHost {
 public:
  virtual ~PlatformHost() = default;
  virtual void preloadVideo() = 0;
  virtual void showVideo() = 0;
  virtual void ratingGame() = 0;
  virtual void shareBitmapFb(const std::string& path) = 0;
};

// The game's single gateway to the host (Singleton<AndroidPlatformHelper>, created by the
// first call in either direction, living to the end of the process).
//
// Outgoing calls run on the engine's thread. Each looks up the static void method of the
// activity class by name and JNI signature, calls it and releases every local reference it
// made; a method that cannot be found makes the call a no-op (logged under "PLATFORM").
// Without a JNI environment the calls go to the stand-in host, if one is installed.
//
// The host calls back on its own thread (through the two exported native functions). Those
// callbacks never touch the game there: both hand their work to the engine's main-thread
// queue, so the reward reaches the running screen between frames, on the engine's thread.
class AndroidPlatformHelper {
 public:
  static constexpr const char* kActivityClass = "org/tarvok/cpp/AppActivity";

  // Start loading a rewarded video ("preloadVideoJNI", "()V").
  void preloadVideo();
  // Show a rewarded video now ("showVideoJNI", "()V").
  void showVideo();
  // Open the game's page in the store ("ratingGameJNI", "()V").
  void ratingGame();
  // Share the picture at `path` ("shareBitmapFbJNI", "(Ljava/lang/String;)V").
  void shareBitmapFb(const char* path);

  // From the host: whether a rewarded video is ready. Stored in GameData (read by the
  // screens when they are built) at the start of the next frame.
  void showRewardVideo(bool ready);
  // From the host: a video was watched. `onReward(amount)` of the screen that is current
  // then runs at the start of the next frame; dropped when there is no screen.
  void completeRewardVideo(int amount);

  // The JNI environment of the calling thread, or none when there is no Java VM.
  using EnvProvider = std::function<JNIEnv_*()>;
  void setEnvProvider(EnvProvider provider) { envProvider = std::move(provider); }
  // The stand-in for a missing Java host, kept until replaced or the helper goes.
  void setLocalHost(std::unique_ptr<PlatformHost> host) { localHost = std::move(host); }
  PlatformHost* getLocalHost() const { return localHost.get(); }

 private:
  // Calls the static void method `method` of the activity, with a Java string of `text`
  // when it is not null. False when there is no JNI environment or no such method.
  bool callActivity(const char* method, const char* signature, const char* text);

  EnvProvider envProvider;
  std::unique_ptr<PlatformHost> localHost;
};
