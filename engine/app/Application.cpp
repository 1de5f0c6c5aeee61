/*
 * Ties SDL to the Director. The constructor starts SDL if needed and builds the input translator,
 * createView opens the window and gives its device to the Director, and run takes the delegate
 * through the launch before it enters the platform's loop. That loop feeds events to handleEvent,
 * which deals with window, controller and shortcut events and passes other ones to the translator;
 * frames go through runFrame. Events and frames meet in two flags, quitRequested and inBackground,
 * which the event side sets and the loop reads.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include "engine/app/Director.h"
#include "engine/app/InputTranslator.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/DeviceInfo.h"
#include "engine/render/GLES2Device.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

Application* instance = nullptr;

}  // namespace

Application::Application(ApplicationDelegate& delegate) : delegate(delegate) {
  ENGINE_ASSERT(instance == nullptr, "only one Application may exist");
  instance = this;
  // Zero means that none of the three subsystems is up. If one is, SDL belongs to whoever started
  // it: ownsSdl stays false and the destructor leaves SDL running.
  if (SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0) {
    // Video and events are needed; without a controller subsystem the game still plays.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      logError("APP", "SDL does not start: %s", SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      logWarning("APP", "no game controllers: %s", SDL_GetError());
    }
    ownsSdl = true;
  }
  Director* director = Director::getInstance();
  // The callback looks the Director up at each call instead of capturing it, because the Director
  // may be replaced while this translator lives on.
  input = std::make_unique<InputTranslator>(
      director->getEventDispatcher(), [](Vec2 point) { return Director::getInstance()->convertToGL(point); });
  director->setCurrentLanguageCode(director->getDeviceInfo()->getLanguageCode());
}

Application::~Application() {
  // The Director draws through the device: it must let go of it before the device goes.
  Director* director = Director::getInstance();
  if (director->getRenderDevice() == device.get()) director->setRenderDevice(nullptr);
  // Reset by hand, since members would otherwise be destroyed after this body and so after
  // SDL_Quit. The device goes before the window because its present callback holds a bare pointer
  // to the window.
  input.reset();
  device.reset();
  window.reset();
  if (ownsSdl) SDL_Quit();
  instance = nullptr;
}

Application* Application::getInstance() { return instance; }

bool Application::createView(const std::string& title, int width, int height) {
  // A second call keeps the window as it is and ignores the new title and size.
  if (window) return true;
  GLWindow::Options options;
  options.title = title;
  options.width = width;
  options.height = height;
  options.resizable = true;
  options.attrs = contextAttrs;
  window = GLWindow::create(options);
  if (!window) return false;

  GLES2Device::Config config;
  GLWindow* shown = window.get();
  config.present = [shown] { shown->swapBuffers(); };
  config.finishEveryFrame = window->isHeadless();
  device = std::make_unique<GLES2Device>(config);
  logInfo("RENDER", "%s%s", device->describe().c_str(), window->hasVsync() ? ", vsync" : ", frame limiter");

  Director* director = Director::getInstance();
  director->setRenderDevice(device.get());
  director->setSkipsUnchangedFrames(true);
  director->setRedrawsOnlyChanges(true);
  // Comes after setRenderDevice, which makes the renderer with a viewport in window points; this
  // call puts the pixel size in its place.
  applyWindowSize();
  return true;
}

void Application::applyWindowSize() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window->getSDLWindow(), &width, &height);
  if (width <= 0 || height <= 0) return;  // minimised
  Director* director = Director::getInstance();
  // The frame size is in window points, as mouse coordinates are; the viewport in pixels.
  director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
  input->setWindowSize(static_cast<float>(width), static_cast<float>(height));
  int pixelsWide = 0;
  int pixelsHigh = 0;
  window->getDrawableSize(pixelsWide, pixelsHigh);
  // Must follow setFrameSize, which sets the viewport in points. For an 800x600 window with two
  // pixels to a point the viewport is first 800x600, then 1600x1200 here.
  if (Renderer* renderer = director->getRenderer()) renderer->setViewportSize(pixelsWide, pixelsHigh);
  director->requestRedraw();
}

bool Application::setFrameLog(const std::string& path) {
  // The old log is closed first, so the same path can be opened again. If opening fails, logging
  // stays off.
  frameLog.reset();
  if (path.empty()) return true;
  frameLog.reset(std::fopen(path.c_str(), "w"));
  if (!frameLog) {
    logError("APP", "%s: cannot write the frame log", path.c_str());
    return false;
  }
  return true;
}

int Application::run() {
  delegate.initGLContextAttrs();
  if (!delegate.applicationDidFinishLaunching()) return 1;
  if (!window) {
    logError("APP", "the launch made no window (the delegate calls createView when hasView() is false)");
    return 1;
  }
  return runMainLoop();
}

void Application::pollEvents() {
  SDL_Event event;
  while (!quitRequested && SDL_PollEvent(&event)) handleEvent(event);
}

bool Application::isRunningFrames() const { return Director::getInstance()->isAnimating() && !inBackground; }

bool Application::runFrame() {
  Director* director = Director::getInstance();
  director->mainLoop();
  ++framesRun;
  if (frameLog) std::fprintf(frameLog.get(), "%.3f\n", director->getDeltaTime() * 1000.0);
  // The count has been raised already: with a limit of 3 the third call returns false, so three
  // frames run. The count is not reset between runs.
  return frameLimit == 0 || framesRun < frameLimit;
}

void Application::enterBackground() {
  // Several SDL events can report the same change; the delegate hears of it once.
  if (inBackground) return;
  inBackground = true;
  delegate.applicationDidEnterBackground();
}

void Application::enterForeground() {
  if (!inBackground) return;
  inBackground = false;
  delegate.applicationWillEnterForeground();
}

void Application::handleEvent(const SDL_Event& event) {
  // Whatever arrives may change the picture (input, a window uncovered or resized): the next
  // frame is drawn.
  Director::getInstance()->requestRedraw();
  switch (event.type) {
    case SDL_QUIT: quitRequested = true; return;
    case SDL_APP_WILLENTERBACKGROUND: enterBackground(); return;
    case SDL_APP_WILLENTERFOREGROUND: enterForeground(); return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        // Minimising is the desktop's "background"; a window merely covered or on another
        // workspace keeps running, as it may still be seen.
        case SDL_WINDOWEVENT_MINIMIZED: enterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // Maximising can also happen without a minimise before it; then enterForeground does
          // nothing and only the size is applied.
          enterForeground();
          if (window) applyWindowSize();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (window) applyWindowSize();
          break;
        case SDL_WINDOWEVENT_CLOSE: quitRequested = true; break;
        default: break;
      }
      return;
    case SDL_CONTROLLERDEVICEADDED:
      // On arrival "which" is a device index, on removal an instance id, hence the different
      // lookups. The opened handle need not be stored, as SDL finds it again by that id.
      if (SDL_IsGameController(event.cdevice.which) && !SDL_GameControllerOpen(event.cdevice.which)) {
        logWarning("APP", "game controller %d does not open: %s", event.cdevice.which, SDL_GetError());
      }
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
        SDL_GameControllerClose(controller);
      }
      return;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        toggleFullscreen();
        return;
      }
      if (event.key.keysym.sym == SDLK_F3 && !event.key.repeat) {
        Director* director = Director::getInstance();
        director->setDisplayStats(!director->isDisplayStats());
        return;
      }
      break;
    case SDL_KEYUP:
      // The press served as a shortcut above, so its release is kept from the game too.
      if (event.key.keysym.sym == SDLK_F11 || event.key.keysym.sym == SDLK_F3) return;
      break;
    default: break;
  }
  // Tests may have made the Director anew since the last event.
  input->setDispatcher(Director::getInstance()->getEventDispatcher());
  input->handle(event);
}

void Application::toggleFullscreen() {
  if (!window) return;
  window->setFullscreen(!window->isFullscreen());
  applyWindowSize();
}

bool Application::recreateContext() {
  if (!window || !device) return false;
  if (!window->recreateContext()) return false;
  // The order matters: the device takes up the new context and the viewport is set before the
  // event goes out, as its listeners rebuild their GL objects through them. If the window gets no
  // context, neither the device nor the listeners are told.
  device->contextRecreated();
  applyWindowSize();
  Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_RENDERER_RECREATED);
  return true;
}

}  // namespace engine
