#include "game/app/AndroidPlatformHelper.h"

#include <jni.h>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"
#include "game/core/GameState.h"
#include "game/core/SessionSlot.h"
#include "game/data/GameData.h"

namespace {

// The JNI environment must not be used while a Java exception is pending; failed look-ups
// leave one (NoSuchMethodError, ClassNotFoundException), so it is cleared at once.
bool clearPendingException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

void runOnMainThread(std::function<void()> task) {
  engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(task));
}

}  // namespace

bool AndroidPlatformHelper::callActivity(const char* method, const char* signature, const char* text) {
  JNIEnv* env = envProvider ? envProvider() : nullptr;
  if (!env) return false;

  jclass activity = env->FindClass(kActivityClass);
  const bool classMissing = clearPendingException(env) || !activity;
  if (classMissing) {
    engine::logWarning("PLATFORM", "class %s not found", kActivityClass);
    if (activity) env->DeleteLocalRef(activity);
    return false;
  }
  jmethodID id = env->GetStaticMethodID(activity, method, signature);
  const bool methodMissing = clearPendingException(env) || !id;
  if (methodMissing) {
    engine::logWarning("PLATFORM", "%s.%s%s not found", kActivityClass, method, signature);
    env->DeleteLocalRef(activity);
    return false;
  }

  if (text) {
    jstring argument = env->NewStringUTF(text);
    if (argument) {
      env->CallStaticVoidMethod(activity, id, argument);
      env->DeleteLocalRef(argument);
    } else {
      engine::logWarning("PLATFORM", "%s: could not make a Java string", method);
    }
  } else {
    env->CallStaticVoidMethod(activity, id);
  }
  if (clearPendingException(env)) engine::logWarning("PLATFORM", "%s.%s threw", kActivityClass, method);
  env->DeleteLocalRef(activity);
  return true;
}

void AndroidPlatformHelper::preloadVideo() {
  if (!callActivity("preloadVideoJNI", "()V", nullptr) && localHost) localHost->preloadVideo();
}

void AndroidPlatformHelper::showVideo() {
  if (!callActivity("showVideoJNI", "()V", nullptr) && localHost) localHost->showVideo();
}

void AndroidPlatformHelper::ratingGame() {
  if (!callActivity("ratingGameJNI", "()V", nullptr) && localHost) localHost->ratingGame();
}

void AndroidPlatformHelper::shareBitmapFb(const char* path) {
  ENGINE_ASSERT(path, "shareBitmapFb needs the path of the picture");
  if (!callActivity("shareBitmapFbJNI", "(Ljava/lang/String;)V", path) && localHost)
    localHost->shareBitmapFb(path);
}

void AndroidPlatformHelper::showRewardVideo(bool ready) {
  // The flag is read by the screens on the engine's thread; writing it there too keeps the
  // host's thread out of the game's data. It goes to the catalogue of the session running
  // when the task runs.
  runOnMainThread([ready] {
    engine::logInfo("PLATFORM", "showRewardVideo %d", ready ? 1 : 0);
    SessionSlot<GameData>::current()->setHasRewardVideo(ready);
  });
}

void AndroidPlatformHelper::completeRewardVideo(int amount) {
  // The screen is looked up when the task runs, not now: the player may have moved on, and
  // whatever screen is current then gets the reward (screens without videos ignore it).
  runOnMainThread([amount] {
    if (GameState* scene = GameState::getCurrentGameState()) scene->onReward(amount);
  });
}
