/*
 * Runs the real game inside the test process, with SDL's offscreen video driver, and lets a test
 * advance it frame by frame. boot() sets up the engine and the game, and shutDown() takes them
 * apart so that another harness can follow. Input is queued for no one: mouse, key and controller
 * events go straight to the Application and touches to the event dispatcher, and time moves on
 * only through step(). Nodes are found by name or shown text and clicked at their centre. Drawing
 * is switched by giving the Director the window's render device or null.
 */
#include "game/play/harness/GameHarness.h"

#include <chrono>
#include <cstdlib>
#include <vector>

#include <SDL_image.h>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "game/app/AndroidPlatformHelper.h"
#include "game/app/GS_Loading.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/content/ParticleManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/GameState.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/GS_MainMenu.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/world/MyCamera.h"

namespace {

// A node shows only when all its ancestors do too, so one hidden parent is enough to say no.
bool visibleInTree(const engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

// The text a node shows, if it shows one.
std::optional<std::string> shownText(const engine::Node* node) {
  // An empty optional means the node shows no text at all, which differs from a label holding an
  // empty string.
  if (auto* label = dynamic_cast<const engine::Label*>(node)) return label->getString();
  if (auto* text = dynamic_cast<const engine::ui::Text*>(node)) return text->getString();
  if (auto* button = dynamic_cast<const engine::ui::Button*>(node)) return button->getTitleText();
  return std::nullopt;
}

// Depth first, the node before its children, so the first exact match in tree order wins. A hidden
// node ends the search of its whole branch.
const engine::Node* findShowing(const engine::Node* node, const std::string& text) {
  if (!visibleInTree(node)) return nullptr;
  if (std::optional<std::string> shown = shownText(node); shown && *shown == text) return node;
  for (const engine::Node* child : node->getChildren()) {
    if (const engine::Node* found = findShowing(child, text)) return found;
  }
  return nullptr;
}

// The scene a fade is bringing in, or the scene itself.
engine::Scene* innerScene(engine::Scene* scene) {
  // During a fade the running scene is the transition itself, so a search by name has to begin at
  // the scene coming in. A null scene stays null.
  if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) return fade->getInScene();
  return scene;
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options()) {}

GameHarness::GameHarness(const Options& options) { boot(options); }

GameHarness::~GameHarness() { shutDown(); }

// The steps depend on their order: the driver variables must be set before SDL starts its
// subsystems, the content root, writable path and seed before the game launches. An early return
// leaves the boot incomplete, which reachMainMenu() reports as false.
void GameHarness::boot(const Options& options) {
  writableFolder.emplace("stompolis-play");
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", options.audioDriver.c_str(), 1);
  // The GL driver stays loaded for the whole process: unloading it with the last window
  // would orphan the driver's own allocations, and the leak checker would report them.
  static const bool driverLoaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  // The static is computed once per process, so a failed load also fails the later boots.
  if (!driverLoaded) {
    engine::logError("HARNESS", "no GL under the offscreen driver: %s", SDL_GetError());
    return;
  }

  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  files->setContentRoot(options.contentFolder.empty() ? std::string(STOMPOLIS_CONTENT_DIR) : options.contentFolder);
  files->setWritablePath(writableFolder->path());
  engine::Random::getInstance().seed(options.seed);

  application = std::make_unique<engine::Application>(delegate);
  // GL attributes only affect contexts created after them, so they come before the view.
  delegate.initGLContextAttrs();
  if (!application->createView("Stompolis", options.windowWidth, options.windowHeight)) return;
  // Kept because the Director's own device is set to null whenever frames go undrawn; this pointer
  // is what brings drawing back.
  windowDevice = engine::Director::getInstance()->getRenderDevice();
  booted = delegate.applicationDidFinishLaunching();
}

void GameHarness::shutDown() {
  // The game's session ends while the engine still runs (the host bridge, then the screens,
  // then every service of the game), so that the next boot is a first start again, with a
  // host that loads its first video anew.
  delegate.endSession();
  engine::Director::purgeDirector();
  engine::AutoreleasePool::getInstance().clear();
  application.reset();
  engine::Director::purgeDirector();
  // The folder goes last, so the path handed to FileUtils exists until everything above has ended.
  writableFolder.reset();
}

void GameHarness::step(int count) {
  engine::Director* director = engine::Director::getInstance();
  for (int i = 0; i < count; ++i) {
    const auto start = std::chrono::steady_clock::now();
    // With an interval of 3, frames 0, 3 and 6 are drawn and the ones between run with no device.
    // With drawing off, the null device from setDrawing() simply stays.
    if (drawing && drawInterval > 1)
      director->setRenderDevice(frames % static_cast<std::uint64_t>(drawInterval) == 0 ? windowDevice : nullptr);
    director->stepFrame(kFrame);
    if (keepingFrameTimes) {
      frameTimes.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Counts undrawn frames too, so the rhythm of drawn ones does not restart when drawing is
    // switched.
    ++frames;
  }
}

bool GameHarness::reachMainMenu() {
  // A second of frames is far more than the splash's moment and the loading frame.
  if (!booted || stepUntil([this] { return getScreenAs<GS_MainMenu>() != nullptr; }, 60) < 0) return false;
  step(2);
  return true;
}

// Switching off also drops the times gathered so far, so read them first.
void GameHarness::setKeepingFrameTimes(bool on) {
  keepingFrameTimes = on;
  if (!on) frameTimes.clear();
}

// Steps before it tests, so a condition that already holds still costs one frame and returns 1.
// The result is the number of frames taken, or -1 at the limit.
int GameHarness::stepUntil(const std::function<bool()>& condition, int limit) {
  for (int i = 1; i <= limit; ++i) {
    step();
    if (condition()) return i;
  }
  return -1;
}

// Without an application there is no view to draw to, so the request is ignored.
void GameHarness::setDrawing(bool on) {
  if (on == drawing || !application) return;
  drawing = on;
  engine::Director::getInstance()->setRenderDevice(on ? windowDevice : nullptr);
}

void GameHarness::setDrawingOneFrameIn(int interval) {
  drawInterval = interval > 1 ? interval : 1;
  // The last step may have been a skipped frame that left the device null. At an interval of 1,
  // step() no longer sets it, so it has to be put back here.
  if (drawing && application) engine::Director::getInstance()->setRenderDevice(windowDevice);
}

bool GameHarness::saveScreenshot(const std::string& path) {
  if (!windowDevice || !application) return false;
  int width = 0;
  int height = 0;
  // The drawable size counts framebuffer pixels, which can differ from the window's size on a
  // high-density display.
  application->getWindow()->getDrawableSize(width, height);
  std::vector<std::uint8_t> pixels;
  if (width <= 0 || height <= 0 || !windowDevice->readPixels(0, 0, width, height, pixels)) return false;
  // The surface borrows the pixel vector without copying it, so it must be freed before the vector
  // goes out of scope. Four bytes per pixel make the row pitch width * 4.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

// --- input ---

void GameHarness::touchBegan(int id, engine::Vec2 point) {
  // Touches are given in design coordinates and skip the window conversion that the mouse methods
  // need.
  engine::Director::getInstance()->getEventDispatcher()->handleTouchBegan(id, point);
}

void GameHarness::touchMoved(int id, engine::Vec2 point) {
  engine::Director::getInstance()->getEventDispatcher()->handleTouchMoved(id, point);
}

void GameHarness::touchEnded(int id, engine::Vec2 point) {
  engine::Director::getInstance()->getEventDispatcher()->handleTouchEnded(id, point);
}

SDL_Point GameHarness::toWindow(engine::Vec2 point) const {
  // The inverse of the Director's window-to-design conversion.
  engine::Director* director = engine::Director::getInstance();
  const engine::Size frame = director->getFrameSize();
  const engine::Size win = director->getWinSize();
  // One scale serves both axes, and y is flipped because design space counts from the bottom. With
  // a 1280x720 design in a 640x360 frame the scale is 2, so the point (200, 620) becomes (100,
  // 50); adding 0.5 rounds to the nearest pixel.
  const float scale = win.width / frame.width;
  return SDL_Point{static_cast<int>(point.x / scale + 0.5f),
                   static_cast<int>((win.height - point.y) / scale + 0.5f)};
}

void GameHarness::sendMouseButton(Uint32 type, engine::Vec2 point) {
  const SDL_Point at = toWindow(point);
  SDL_Event event{};
  event.type = type;
  event.button.which = 0;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = at.x;
  event.button.y = at.y;
  application->handleEvent(event);
}

void GameHarness::mouseDown(engine::Vec2 point) { sendMouseButton(SDL_MOUSEBUTTONDOWN, point); }

void GameHarness::mouseUp(engine::Vec2 point) { sendMouseButton(SDL_MOUSEBUTTONUP, point); }

void GameHarness::mouseMove(engine::Vec2 point) {
  const SDL_Point at = toWindow(point);
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = 0;
  event.motion.x = at.x;
  event.motion.y = at.y;
  application->handleEvent(event);
}

// Press and release fall in separate frames, so the game runs a frame with the button down. On
// return, two frames have passed and the screen may have changed.
void GameHarness::click(engine::Vec2 point) {
  mouseDown(point);
  step();
  mouseUp(point);
  step();
}

void GameHarness::sendKey(Uint32 type, SDL_Keycode key) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = 0;
  event.key.keysym.sym = key;
  application->handleEvent(event);
}

void GameHarness::keyDown(SDL_Keycode key) { sendKey(SDL_KEYDOWN, key); }

void GameHarness::keyUp(SDL_Keycode key) { sendKey(SDL_KEYUP, key); }

// The key stays down for heldFrames frames, and one more lets the game react to its release.
void GameHarness::pressKey(SDL_Keycode key, int heldFrames) {
  keyDown(key);
  step(heldFrames);
  keyUp(key);
  step();
}

void GameHarness::mouseWheel(engine::Vec2 point, int notches) {
  // The wheel event below is given no position, so the pointer is first moved over the target.
  mouseMove(point);
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = notches;
  event.wheel.preciseY = static_cast<float>(notches);
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  application->handleEvent(event);
}

void GameHarness::controllerButton(int button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.button = static_cast<Uint8>(button);
  event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  application->handleEvent(event);
}

// A width or height of zero or less leaves the window's size alone and only sends the event, which
// makes the application handle its present size again.
void GameHarness::resizeWindow(int width, int height) {
  SDL_Window* window = application->getWindow()->getSDLWindow();
  if (width > 0 && height > 0) SDL_SetWindowSize(window, width, height);
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  event.window.windowID = SDL_GetWindowID(window);
  application->handleEvent(event);
}

void GameHarness::toggleFullscreen() { application->toggleFullscreen(); }

// --- the screen ---

engine::Scene* GameHarness::getRunningScene() const {
  return engine::Director::getInstance()->getRunningScene();
}

GameState* GameHarness::getScreen() const { return GameState::getCurrentGameState(); }

// The current game state is searched first; the running scene stands in only while there is none.
engine::Node* GameHarness::findNode(const std::string& name) const {
  engine::Node* root = getScreen();
  if (!root) root = innerScene(getRunningScene());
  return root ? engine::ui::Helper::seekNodeByName(root, name) : nullptr;
}

engine::Vec2 GameHarness::centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  // Going through world space takes the node's parents, scale and anchor into account.
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

std::optional<engine::Vec2> GameHarness::findText(const std::string& text) const {
  const engine::Node* root = getScreen();
  if (!root) return std::nullopt;
  const engine::Node* node = findShowing(root, text);
  if (!node) return std::nullopt;
  return centreOf(node);
}

bool GameHarness::clickNode(const std::string& name) {
  const engine::Node* node = findNode(name);
  // Checks the whole chain of parents, so a button in a hidden panel is not clicked. Only the
  // first node of that name is tried.
  if (!node || !visibleInTree(node)) return false;
  click(centreOf(node));
  return true;
}

bool GameHarness::clickText(const std::string& text) {
  std::optional<engine::Vec2> at = findText(text);
  if (!at) return false;
  click(*at);
  return true;
}

// --- the game ---

GS_GamePlay* GameHarness::getGamePlay() const { return dynamic_cast<GS_GamePlay*>(getScreen()); }

// Null on any other screen. getDino() and getMap() build on this, so each passes a null on and
// callers can test just the last result.
GameLevel* GameHarness::getLevel() const {
  GS_GamePlay* screen = getGamePlay();
  return screen ? screen->getLevel() : nullptr;
}

Dino* GameHarness::getDino() const {
  GameLevel* level = getLevel();
  return level ? level->getDino() : nullptr;
}

MapGame* GameHarness::getMap() const {
  GameLevel* level = getLevel();
  return level ? level->getMapGame() : nullptr;
}
