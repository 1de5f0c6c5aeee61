#include "game/app/NativeCallbacks.h"

#include "game/app/AndroidPlatformHelper.h"
#include "game/core/SessionSlot.h"

// The host calls in from outside any screen: the bridge is the running session's.
extern "C" {

JNIEXPORT void JNICALL Java_org_tarvok_cpp_AppActivity_nativeShowRewardVideo(JNIEnv*, jobject,
                                                                             jboolean ready) {
  // A jboolean is a byte; only its lowest bit is the answer.
  SessionSlot<AndroidPlatformHelper>::current()->showRewardVideo((ready & 1) != 0);
}

JNIEXPORT void JNICALL Java_org_tarvok_cpp_AppActivity_nativeCompleteRewardVideo(JNIEnv*, jobject,
                                                                                 jint amount) {
  SessionSlot<AndroidPlatformHelper>::current()->completeRewardVideo(static_cast<int>(amount));
}

#ifdef __ANDROID__
// The library is loaded by the activity: remember the Java VM, so that the engine's thread
// can reach the activity's static methods.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  SessionSlot<AndroidPlatformHelper>::current()->setEnvProvider([vm]() -> JNIEnv* {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED &&
        vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
      return nullptr;
    }
    return env;
  });
  return JNI_VERSION_1_6;
}
#endif

}  // extern "C"
