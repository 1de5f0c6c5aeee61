#pragma once

#include <jni.h>

// The two native methods of the host activity (org.tarvok.cpp.AppActivity). The host calls
// them on its own thread; they only hand the news to the platform bridge, which moves it
// onto the engine's thread. The names are fixed by JNI: Java_<class path>_<method>.
extern "C" {

// A rewarded video is ready (true) or no longer available (false).
JNIEXPORT void JNICALL Java_org_tarvok_cpp_AppActivity_nativeShowRewardVideo(JNIEnv* env, jobject caller,
                                                                             jboolean ready);

// A rewarded video was watched to the end; `amount` is the reward to credit.
JNIEXPORT void JNICALL Java_org_tarvok_cpp_AppActivity_nativeCompleteRewardVideo(JNIEnv* env, jobject caller,
                                                                                 jint amount);
}
