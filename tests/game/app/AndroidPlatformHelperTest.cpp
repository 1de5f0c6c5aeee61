/*
 * Drives the platform bridge of a GameSession from both sides, with no real Java VM. Outgoing
 * calls run against a FakeJni that records them and counts local references, or against a plain
 * C++ host when no JNI environment is installed. Incoming calls go through the exported native
 * callbacks, two of the tests making them from a second thread, and their effect is looked for
 * only after a frame has been stepped. The fixture owns the session, and each test installs the
 * environment or host it needs before calling the bridge.
 */
#include "game/app/AndroidPlatformHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/IoTestSupport.h"
#include "game/app/FakeJni.h"
#include "game/app/GameSession.h"
#include "game/app/NativeCallbacks.h"
#include "game/core/GameState.h"
#include "game/data/GameData.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

// A screen that records the rewards it is given and the thread they came on.
class RewardProbe : public GameState {
 public:
  using GameState::GameState;
  static RewardProbe* create(const Services& services) {
    auto* probe = new RewardProbe(services);
    EXPECT_TRUE(probe->init());
    // Hands the new screen's first reference to the autorelease pool, so the caller must pass the
    // pointer on to the director before the pool lets go of it.
    probe->autorelease();
    return probe;
  }
  void onReward(int amount) override {
    rewards.push_back(amount);
    // A default thread id equals that of no running thread, so a later match also shows that this
    // method ran.
    rewardThread = std::this_thread::get_id();
  }
  std::vector<int> rewards;
  std::thread::id rewardThread;
};

// Stands in for the host where there is no Java VM; records what it is asked.
class RecordingHost : public PlatformHost {
 public:
  explicit RecordingHost(std::vector<std::string>& calls) : calls(calls) {}
  void preloadVideo() override { calls.push_back("preloadVideo"); }
  void showVideo() override { calls.push_back("showVideo"); }
  void ratingGame() override { calls.push_back("ratingGame"); }
  void shareBitmapFb(const std::string& path) override { calls.push_back("shareBitmapFb(" + path + ")"); }
  // A reference to the test's own vector, which can still be read after the bridge has taken
  // ownership of the host.
  std::vector<std::string>& calls;
};

class AndroidPlatformHelperTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The session is built after the engine is up and destroyed before it goes down. The optional
    // makes that order explicit instead of leaving it to member destruction.
    session.emplace();
  }
  void TearDown() override {
    session.reset();
    EngineFixture::TearDown();
  }

  // The session keeps ownership; the pointer is good until TearDown resets it.
  AndroidPlatformHelper* helper() { return session->getHostBridge().get(); }
  void useJni(FakeJni& jni) {
    // The provider captures the fake by reference, so the fake has to be alive during each bridge
    // call that follows.
    helper()->setEnvProvider([&jni]() -> JNIEnv* { return &jni; });
  }

  using Call = void (*)(AndroidPlatformHelper*);
  struct Case {
    const char* name;
    Call call;
    const char* method;
    const char* signature;
    // The text FakeJni stores: the method name up to the first bracket of its key, plus the
    // argument in brackets if the signature takes a String.
    const char* recorded;
  };
  static constexpr Case kOutgoing[] = {
      {"preloadVideo", [](AndroidPlatformHelper* h) { h->preloadVideo(); }, "preloadVideoJNI", "()V",
       "preloadVideoJNI"},
      {"showVideo", [](AndroidPlatformHelper* h) { h->showVideo(); }, "showVideoJNI", "()V", "showVideoJNI"},
      {"ratingGame", [](AndroidPlatformHelper* h) { h->ratingGame(); }, "ratingGameJNI", "()V",
       "ratingGameJNI"},
      {"shareBitmapFb", [](AndroidPlatformHelper* h) { h->shareBitmapFb("/data/shots/screenshot.jpg"); },
       "shareBitmapFbJNI", "(Ljava/lang/String;)V", "shareBitmapFbJNI(/data/shots/screenshot.jpg)"},
  };
  std::optional<GameSession> session;
};

TEST_F(AndroidPlatformHelperTest, EachCallReachesItsStaticMethodAndReleasesItsReferences) {
  for (const Case& c : kOutgoing) {
    SCOPED_TRACE(c.name);
    FakeJni jni(AndroidPlatformHelper::kActivityClass);
    jni.addMethod(c.method, c.signature);
    useJni(jni);
    c.call(helper());
    EXPECT_EQ(jni.calls, std::vector<std::string>{c.recorded});
    // Guards the next check: zero live references would prove nothing if none had been made.
    EXPECT_GT(jni.referencesMade, 0);
    EXPECT_EQ(jni.liveReferenceCount(), 0u) << "every local reference is deleted";
  }
}

TEST_F(AndroidPlatformHelperTest, MissingMethodsThrowingMethodsAndAMissingClassAreNoOps) {
  for (const Case& c : kOutgoing) {
    SCOPED_TRACE(c.name);
    {
      // Same name, other signature: not the method the game calls.
      FakeJni jni(AndroidPlatformHelper::kActivityClass);
      // FakeJni looks methods up by name and signature together, so "showVideoJNI(I)V" does not
      // answer for "showVideoJNI()V". The look-up returns null and leaves an exception pending.
      jni.addMethod(c.method, "(I)V");
      useJni(jni);
      LogCapture log;
      c.call(helper());
      EXPECT_TRUE(jni.calls.empty());
      EXPECT_FALSE(jni.exceptionPending) << "the NoSuchMethodError is cleared";
      // The class was found before the method look-up failed, so this covers the release of the
      // class reference on the early way out.
      EXPECT_EQ(jni.liveReferenceCount(), 0u);
      EXPECT_TRUE(log.has("PLATFORM", c.method));
    }
    {
      FakeJni jni(AndroidPlatformHelper::kActivityClass);
      jni.addMethod(c.method, c.signature);
      jni.throwFrom(c.method);
      useJni(jni);
      c.call(helper());
      // The fake records the call first and raises the exception afterwards, so a throwing method
      // still counts as called.
      EXPECT_EQ(jni.calls.size(), 1u);
      EXPECT_FALSE(jni.exceptionPending) << "a Java exception never stays pending";
      EXPECT_EQ(jni.liveReferenceCount(), 0u);
    }
    {
      // Here FindClass itself fails, returning null with an exception pending, before any
      // reference is made.
      FakeJni jni("org/other/Activity");
      useJni(jni);
      c.call(helper());
      EXPECT_TRUE(jni.calls.empty());
      EXPECT_FALSE(jni.exceptionPending);
    }
  }
}

TEST_F(AndroidPlatformHelperTest, WithoutAJavaVmTheCallsGoToTheStandInHost) {
  std::vector<std::string> calls;
  // No JNI environment has been installed at this point, which is what sends the calls to this
  // host.
  helper()->setLocalHost(std::make_unique<RecordingHost>(calls));
  for (const Case& c : kOutgoing) c.call(helper());
  EXPECT_EQ(calls, (std::vector<std::string>{"preloadVideo", "showVideo", "ratingGame",
                                             "shareBitmapFb(/data/shots/screenshot.jpg)"}));

  // With a Java host the stand-in is not asked.
  calls.clear();
  FakeJni jni(AndroidPlatformHelper::kActivityClass);
  jni.addMethod("showVideoJNI", "()V");
  useJni(jni);
  helper()->showVideo();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(jni.calls.size(), 1u);
}

TEST_F(AndroidPlatformHelperTest, RewardFromTheHostsThreadReachesTheScreenInTheNextFrameOnTheEnginesThread) {
  RewardProbe* screen = RewardProbe::create(session->services());
  director->runWithScene(screen);
  step(1.0f / 60);

  std::thread host([] { Java_org_tarvok_cpp_AppActivity_nativeCompleteRewardVideo(nullptr, nullptr, 10); });
  // Joining first makes sure the callback has returned, so the empty list below is not just a
  // matter of timing, and the vector is not read while another thread could be writing.
  host.join();
  EXPECT_TRUE(screen->rewards.empty()) << "never inside the host's call";

  step(1.0f / 60);
  EXPECT_EQ(screen->rewards, std::vector<int>{10});
  EXPECT_EQ(screen->rewardThread, std::this_thread::get_id());
  step(1.0f / 60, 3);
  EXPECT_EQ(screen->rewards.size(), 1u) << "delivered once";
}

TEST_F(AndroidPlatformHelperTest, VideoAvailabilityFromTheHostsThreadIsStoredAtTheNextFrame) {
  runScene();
  struct Case {
    // jboolean is an unsigned byte, so a host can pass more than 0 and 1: 3 is binary 11 and
    // counts as true, 2 is binary 10 and counts as false.
    jboolean fromHost;
    bool stored;
  };
  // Only the lowest bit of the byte counts.
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{3, true}, Case{2, false}}) {
    SCOPED_TRACE(static_cast<int>(c.fromHost));
    // Starts from the opposite value, so that a callback that did nothing could not pass.
    session->services().catalogue->setHasRewardVideo(!c.stored);
    std::thread host(
        [&c] { Java_org_tarvok_cpp_AppActivity_nativeShowRewardVideo(nullptr, nullptr, c.fromHost); });
    host.join();
    EXPECT_EQ(session->services().catalogue->getHasRewardVideo(), !c.stored)
        << "the host's thread changes nothing";
    step(1.0f / 60);
    EXPECT_EQ(session->services().catalogue->getHasRewardVideo(), c.stored);
  }
}

TEST_F(AndroidPlatformHelperTest, RewardWithoutAGameScreenIsDropped) {
  runScene();  // an engine scene, not a screen of the game
  ASSERT_EQ(GameState::getCurrentGameState(), nullptr);
  Java_org_tarvok_cpp_AppActivity_nativeCompleteRewardVideo(nullptr, nullptr, 10);
  // The queued reward is handled in this frame, while there is still no game screen to take it.
  step(1.0f / 60);

  // A screen made afterwards does not receive the old reward.
  RewardProbe* later = RewardProbe::create(session->services());
  director->replaceScene(later);
  step(1.0f / 60, 2);
  EXPECT_TRUE(later->rewards.empty());
}

}  // namespace
