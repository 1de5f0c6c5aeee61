/*
 * Runs the application shell on SDL's offscreen driver and checks how SDL events become engine
 * input. In the application tests, run() takes the delegate through context attributes and launch,
 * then runs frames until the limit or a quit event; later window events are handed straight to
 * handleEvent. The Director and the autorelease pool are global, so each test clears them when it
 * ends. The input tests need no window: events built by hand go through an InputTranslator and its
 * dispatcher to listeners that write down what they hear as text, which is compared as a whole
 * list.
 */
#include "engine/app/Application.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/FixedStepClock.h"
#include "engine/app/InputTranslator.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/GLES2Device.h"
#include "engine/render/OffscreenFixture.h"
#include "engine/scene/Scene.h"
#include "support/TemporaryFolder.h"

namespace engine::testing {
namespace {

using KeyCode = EventKeyboard::KeyCode;

// Records what the application tells the game.
class RecordingDelegate : public ApplicationDelegate {
 public:
  void initGLContextAttrs() override {
    calls.push_back("attrs");
    // Has to happen in this callback, before the launch creates the view, because a GL context
    // takes its attributes when it is made.
    Application::getInstance()->setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8});
  }
  bool applicationDidFinishLaunching() override {
    calls.push_back("launched");
    Application* application = Application::getInstance();
    // The view is created only when there is none yet. The size of 320 by 180 has the same shape
    // as the 1280 by 720 design, so both scale alike.
    if (!application->hasView() && !application->createView("Test", 320, 180)) {
      // ADD_FAILURE and a plain return, since an ASSERT cannot be used in a function that returns
      // bool.
      ADD_FAILURE() << "no window under the offscreen driver";
      return false;
    }
    Director::getInstance()->setDesignResolutionSize(1280, 720);
    Director::getInstance()->runWithScene(Scene::create());
    // Decided last, so a launch that fails does so with the view and the scene already made.
    return launchSucceeds;
  }
  void applicationDidEnterBackground() override {
    calls.push_back("background");
    // The minimise test sees the effect of this through isAnimating, so the two callbacks have to
    // stay a pair.
    Director::getInstance()->stopAnimation();
  }
  void applicationWillEnterForeground() override {
    calls.push_back("foreground");
    Director::getInstance()->startAnimation();
  }

  std::vector<std::string> calls;
  bool launchSucceeds = true;
};

// The two data fields carry the new size for a size change; the minimise and restore events leave
// them at 0.
SDL_Event windowEvent(Uint8 kind, int width = 0, int height = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = kind;
  event.window.data1 = width;
  event.window.data2 = height;
  return event;
}

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video part starts, so it must be set before the application
    // exists. The 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    keepGLDriverLoaded();
    application = std::make_unique<Application>(delegate);
  }
  void TearDown() override {
    // The order matters: the application goes while the Director still exists, then the Director,
    // and the pool last, so that objects either of them left there on the way out are released
    // too.
    application.reset();
    Director::purgeDirector();
    AutoreleasePool::getInstance().clear();
  }

  // Declared before the application, which is built with it, so the delegate is also destroyed
  // after it.
  RecordingDelegate delegate;
  std::unique_ptr<Application> application;
};

TEST_F(ApplicationTest, LaunchesTheGameAndRunsFrames) {
  // Without a limit the loop would go on until a quit event, and the test would not end.
  application->setFrameLimit(3);
  EXPECT_EQ(application->run(), 0);
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"attrs", "launched"}));
  EXPECT_EQ(application->getFramesRun(), 3u);
  // The world's steps follow the real time the frames took: the first frame runs one, a slow
  // one catches up, within the loop's cap.
  const std::uint64_t steps = Director::getInstance()->getTotalFrames();
  EXPECT_GE(steps, 1u);
  EXPECT_LE(steps, 3u * FixedStepClock::kDefaultMaxStepsPerFrame);
  ASSERT_TRUE(application->hasView());
  EXPECT_EQ(Director::getInstance()->getRenderDevice(), application->getRenderDevice());
  EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(320, 180));
  EXPECT_EQ(Director::getInstance()->getWinSize(), Size(1280, 720)) << "fixed width: 1280 × 1280·180/320";
  EXPECT_EQ(application->getRenderDevice()->getLastFrameStats().drawCalls, 0u)
      << "an empty scene draws nothing";
}

TEST_F(ApplicationTest, TheFrameLogHasOneFrameTimeALine) {
  TemporaryFolder folder;
  const std::string log = folder.path() + "/frames.txt";
  ASSERT_TRUE(application->setFrameLog(log));
  application->setFrameLimit(4);
  EXPECT_EQ(application->run(), 0);
  application->setFrameLog("");
  std::ifstream lines(log);
  std::vector<double> times;
  // Reading stops at the first thing that is not a number or at the end of the file, so the count
  // below also shows that nothing else stands between the times.
  for (double ms = 0; lines >> ms;) times.push_back(ms);
  // ASSERT, because times[0] is read next and must exist.
  ASSERT_EQ(times.size(), 4u);
  // The first frame has the interval as its time; the others are measured, and paced.
  EXPECT_NEAR(times[0], 1000.0 / 60, 0.01);
  for (double ms : times) EXPECT_GT(ms, 0);
  EXPECT_FALSE(application->setFrameLog(folder.path() + "/no/such/folder/frames.txt"))
      << "a file that cannot be written is refused";
}

TEST_F(ApplicationTest, AFailedLaunchEndsWithAnError) {
  delegate.launchSucceeds = false;
  // The launch callback returns false after setting everything up; run() must turn that into exit
  // code 1 without a single frame.
  EXPECT_EQ(application->run(), 1);
  EXPECT_EQ(application->getFramesRun(), 0u);
}

TEST_F(ApplicationTest, MinimisingStopsTheFrameLoopAndRestoringStartsIt) {
  // One frame is enough to get through the launch and come back with a live view, so that the
  // events below can be handed in one at a time.
  application->setFrameLimit(1);
  application->run();
  application->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  application->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_FALSE(Director::getInstance()->isAnimating());
  application->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(Director::getInstance()->isAnimating());
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"attrs", "launched", "background", "foreground"}))
      << "a second minimise while in the background is not a second call";
}

TEST_F(ApplicationTest, TheDesignResolutionFollowsANewWindowSize) {
  application->setFrameLimit(1);
  application->run();
  // The real window is resized as well as the event sent, so the two agree. The event is handed in
  // directly because the loop that would fetch it has ended.
  SDL_SetWindowSize(application->getWindow()->getSDLWindow(), 400, 300);
  application->handleEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300));
  EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(400, 300));
  // The design width stays at 1280 and the height follows the window's shape: 1280 · 300 / 400 =
  // 960.
  EXPECT_EQ(Director::getInstance()->getWinSize(), Size(1280, 960));
}

TEST_F(ApplicationTest, ClosingTheWindowEndsTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Queued before run(), so the loop finds it before its first frame. No frame limit is set, so
  // this event is what has to end the loop.
  SDL_PushEvent(&quit);
  EXPECT_EQ(application->run(), 0) << "returns instead of running for ever";
  EXPECT_EQ(application->getFramesRun(), 0u);
}

TEST_F(ApplicationTest, ANewContextIsAnnouncedAndDrawnOn) {
  application->setFrameLimit(1);
  application->run();
  int heard = 0;
  Director::getInstance()->getEventDispatcher()->addCustomEventListener(EVENT_RENDERER_RECREATED,
                                                                        [&heard](EventCustom*) { ++heard; });
  // Taken before the context is made anew, as the comparison below needs the old value.
  const std::uint32_t generation = application->getRenderDevice()->getGeneration();
  ASSERT_TRUE(application->recreateContext());
  EXPECT_EQ(heard, 1);
  EXPECT_NE(application->getRenderDevice()->getGeneration(), generation) << "every old handle is invalid";
  // Drawing once shows that the new context is usable. The total is then 2: one step from run()
  // and this one.
  Director::getInstance()->stepFrame(1.0f / 60);
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), 2u);
}

// --- input ---

class InputTranslatorTest : public ::testing::Test {
 protected:
  // Registers one touch and one key listener that write to the same list, so the tests also check
  // the order between different kinds of event.
  void SetUp() override {
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* t, Event*) {
      note("began", t);
      return true;
    };
    touches->onTouchMoved = [this](Touch* t, Event*) { note("moved", t); };
    touches->onTouchEnded = [this](Touch* t, Event*) { note("ended", t); };
    dispatcher.addEventListenerWithFixedPriority(touches, 1);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode code, Event*) {
      heard.push_back("press " + std::to_string(int(code)));
    };
    keys->onKeyReleased = [this](KeyCode code, Event*) {
      heard.push_back("release " + std::to_string(int(code)));
    };
    dispatcher.addEventListenerWithFixedPriority(keys, 1);
    // Fingers arrive as fractions of the window, so the translator needs its size: (0.5, 0.5) in
    // 200 by 100 is the point (100, 50).
    input.setWindowSize(200, 100);
  }
  // The listeners were handed out autoreleased; no frame drains the pool here.
  void TearDown() override { AutoreleasePool::getInstance().clear(); }

  // Writes the event, the touch id and the point cut to whole numbers, for example \"began 0
  // 10,80\".
  void note(const char* what, Touch* touch) {
    Vec2 at = touch->getLocation();
    heard.push_back(std::string(what) + " " + std::to_string(touch->getId()) + " " +
                    std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
  }

  // Declared before the translator, which holds a pointer to it.
  EventDispatcher dispatcher;
  // Window points to "design points": y flipped in a 100-point-high window.
  InputTranslator input{&dispatcher, [](Vec2 p) { return Vec2(p.x, 100 - p.y); }};
  std::vector<std::string> heard;
};

// Motion and button events use different members of the SDL_Event union, so the fields filled must
// match the type. The last parameter names the device, which is how a click made up from a finger
// is told apart.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
  } else {
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
  }
  return event;
}

// The position is in SDL's finger units, from 0 to 1 across the window, not in points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = code;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

TEST_F(InputTranslatorTest, TheMouseIsTouchZeroWhileItsButtonIsDown) {
  input.handle(mouse(SDL_MOUSEMOTION, 5, 5));  // hovering: no touch
  // The window's y of 20 becomes 100 - 20 = 80, as y grows upwards in the design.
  input.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  input.handle(mouse(SDL_MOUSEMOTION, 30, 40));
  input.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));  // other buttons are no touch
  // Ends the touch begun by the left button, still with id 0: the right button pressed in between
  // neither ended it nor began another.
  input.handle(mouse(SDL_MOUSEBUTTONUP, 50, 60));
  input.handle(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // a finger's echo
  EXPECT_EQ(heard, (std::vector<std::string>{"began 0 10,80", "moved 0 30,60", "ended 0 50,40"}));
}

TEST_F(InputTranslatorTest, FingersAreTouchesWithIdsOfTheirOwn) {
  input.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  // SDL's finger ids can be any number, so the engine gives its own, starting at 1 as 0 belongs to
  // the mouse. Finger 77 gets 1 and finger 12 gets 2.
  input.handle(finger(SDL_FINGERDOWN, 12, 0.1f, 0.9f));
  input.handle(finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f));
  input.handle(finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
  // Finger 12 still holds id 2, so the lowest free id is the 1 that finger 77 gave back.
  input.handle(finger(SDL_FINGERDOWN, 5, 1.0f, 0.0f));  // takes the freed id 1 again
  input.handle(finger(SDL_FINGERUP, 999, 0, 0));        // never went down: ignored
  EXPECT_EQ(heard, (std::vector<std::string>{"began 1 100,50", "began 2 20,10", "moved 1 50,50",
                                             "ended 1 50,50", "began 1 200,100"}));
}

TEST_F(InputTranslatorTest, KeysMapToTheEngineCodesAndEscapeIsTheBackKey) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode expected;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, KeyCode::KEY_BACK},
      {SDLK_AC_BACK, KeyCode::KEY_BACK},
      {SDLK_LEFT, KeyCode::KEY_LEFT_ARROW},
      {SDLK_RIGHT, KeyCode::KEY_RIGHT_ARROW},
      {SDLK_UP, KeyCode::KEY_UP_ARROW},
      {SDLK_DOWN, KeyCode::KEY_DOWN_ARROW},
      {SDLK_z, KeyCode::KEY_Z},
      {SDLK_x, KeyCode::KEY_X},
      {SDLK_a, KeyCode::KEY_A},
      {SDLK_SPACE, KeyCode::KEY_SPACE},
      {SDLK_0, KeyCode::KEY_0},
      {SDLK_9, KeyCode::KEY_9},
      {SDLK_F11, KeyCode::KEY_F11},
      {SDLK_RETURN, KeyCode::KEY_ENTER},
      {SDLK_CAPSLOCK, KeyCode::KEY_CAPS_LOCK},
      {SDLK_KP_5, KeyCode::KEY_NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(InputTranslator::keyFor(c.sdl), c.expected) << SDL_GetKeyName(c.sdl);
  // Fixes the number itself and not just the name, so adding a code earlier in the enum cannot
  // shift it unnoticed.
  EXPECT_EQ(static_cast<int>(InputTranslator::keyFor(SDLK_ESCAPE)), 6) << "the game compares with 6";

  input.handle(key(SDL_KEYDOWN, SDLK_z));
  input.handle(key(SDL_KEYDOWN, SDLK_z, true));  // auto-repeat of a held key
  input.handle(key(SDL_KEYUP, SDLK_z));
  // A key that maps to KEY_NONE must send no event at all, not an event with an empty code.
  input.handle(key(SDL_KEYDOWN, SDLK_KP_5));  // no use to the game: nothing heard
  // One press and one release: the repeat added nothing. The text carries KEY_Z as 149, so that
  // number is fixed here too.
  EXPECT_EQ(heard, (std::vector<std::string>{"press 149", "release 149"}));
}

TEST_F(InputTranslatorTest, AControllerPlaysLikeTheKeyboard) {
  struct Case {
    int button;
    KeyCode expected;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::KEY_LEFT_ARROW},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::KEY_UP_ARROW},
      {SDL_CONTROLLER_BUTTON_A, KeyCode::KEY_Z},
      {SDL_CONTROLLER_BUTTON_X, KeyCode::KEY_X},
      {SDL_CONTROLLER_BUTTON_Y, KeyCode::KEY_SPACE},
      {SDL_CONTROLLER_BUTTON_START, KeyCode::KEY_BACK},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::KEY_NONE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InputTranslator::keyForControllerButton(c.button), c.expected) << c.button;

  // The stick holds an arrow past half its travel and lets go near the middle.
  auto axis = [this](int value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    event.caxis.value = static_cast<Sint16>(value);
    input.handle(event);
  };
  // Well past half of the travel, about 16384, so the left arrow goes down.
  axis(-30000);
  // Below the threshold for pressing but still above the one for letting go. With a single
  // threshold a stick resting near it would press and release over and over.
  axis(-14000);  // between the thresholds: still held
  // One event has to produce two key events, with the release first, so that left and right are
  // never held together.
  axis(30000);   // straight across: left released, right pressed
  axis(0);
  const int left = static_cast<int>(KeyCode::KEY_LEFT_ARROW);
  const int right = static_cast<int>(KeyCode::KEY_RIGHT_ARROW);
  EXPECT_EQ(heard,
            (std::vector<std::string>{"press " + std::to_string(left), "release " + std::to_string(left),
                                      "press " + std::to_string(right), "release " + std::to_string(right)}));
}

TEST_F(InputTranslatorTest, EachPressSaysWhatThePlayerPressedWithAndAControllersKeysSaySo) {
  bool fromController = true;
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyPressed = [&fromController](KeyCode, Event* event) {
    fromController = static_cast<EventKeyboard*>(event)->isFromController();
  };
  // Joins the fixture's key listener at priority 1 instead of replacing it; both hear each press.
  dispatcher.addEventListenerWithFixedPriority(keys, 2);
  using Source = EventDispatcher::InputSource;
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  // This button is not in the mapping test's list. Here it only has to stand for some key, since
  // otherwise the listener would not run and the flag would keep its preset value.
  button.cbutton.button = SDL_CONTROLLER_BUTTON_B;
  struct Case {
    const char* what;
    SDL_Event event;
    Source source;
    bool controller;
  };
  const Case cases[] = {
      {"a click", mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Source::MOUSE, false},
      {"a key", key(SDL_KEYDOWN, SDLK_z), Source::KEYS, false},
      {"a finger", finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Source::TOUCH, false},
      {"a controller's button", button, Source::KEYS, true},
  };
  for (const Case& c : cases) {
    // Preset to the wrong answer, so the check below passes only if the listener ran and set it.
    fromController = !c.controller;
    input.handle(c.event);
    EXPECT_EQ(dispatcher.getLastInputSource(), c.source) << c.what;
    // Clicks and fingers send no key press, so the flag would still hold its preset value and say
    // nothing about them.
    if (c.event.type != SDL_MOUSEBUTTONDOWN && c.event.type != SDL_FINGERDOWN) {
      EXPECT_EQ(fromController, c.controller) << c.what;
    }
  }
  // Letting go and moving say nothing new.
  input.handle(mouse(SDL_MOUSEMOTION, 30, 40));
  input.handle(key(SDL_KEYUP, SDLK_z));
  EXPECT_EQ(dispatcher.getLastInputSource(), Source::KEYS);
}

}  // namespace
}  // namespace engine::testing
