#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "game/app/AppDelegate.h"
#include "support/TemporaryFolder.h"

namespace engine {
class Application;
class Node;
class RenderDevice;
}  // namespace engine
class Dino;
class GameLevel;
class GameState;
class GS_GamePlay;
class MapGame;

// The real game, booted headless: SDL's offscreen video driver (a real GL context on the
// software rasteriser), the dummy audio driver (or the one the options name), the built
// content folder and a temporary writable folder, so every run is a first start that leaves nothing behind. It is driven
// frame by frame at exactly 1/60 second, with touches, the mouse and keys going through the
// same paths as on the desktop, and it reads the game's state: the screen running, the
// level, the dinosaur and the map.
//
// One at a time per process. The harness owns the game's singletons for its lifetime and
// resets them when it goes, so a second harness boots a fresh game.
class GameHarness {
 public:
  struct Options {
    int windowWidth = 1280;
    int windowHeight = 720;
    // The shared random generator's seed: a run repeats exactly.
    std::uint32_t seed = 1;
    // The content folder; empty: the build's.
    std::string contentFolder;
    // SDL's audio driver: silent by default; "disk" records the output (SDL_DISKAUDIOFILE).
    std::string audioDriver = "dummy";
  };

  static constexpr float kFrame = 1.0f / 60;

  GameHarness();
  explicit GameHarness(const Options& options);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // The window, its context and the first screen exist.
  bool isBooted() const { return booted; }
  // The running game's session (made by the launch) and the services it hands the screens.
  GameSession& session() const { return *delegate.getSession(); }
  const Services& services() const { return session().services(); }

  // --- time ---
  void step(int frames = 1);
  // Steps until `condition` holds (tested after each frame): the frames taken, or -1 once
  // `limit` frames have passed without it.
  int stepUntil(const std::function<bool()>& condition, int limit);
  // From the boot to the main menu: the splash stays up for a moment, then the menu runs
  // and draws twice. False when it never comes.
  bool reachMainMenu();
  double getSimulatedSeconds() const { return static_cast<double>(frames) * kFrame; }
  std::uint64_t getFrames() const { return frames; }
  // Drawing off skips the rendering of frames (the simulation runs as ever).
  void setDrawing(bool on);
  bool isDrawing() const { return drawing; }
  // While drawing is on, draws only one frame in `interval` (1: every frame): for a long
  // run that needs every drawing path (labels rasterised, pictures uploaded) but not every
  // picture. A screen is up for tens of frames, so it is still drawn several times.
  void setDrawingOneFrameIn(int interval);
  // Keeps the wall-clock time of every frame stepped from now on, in milliseconds
  // (benchmarks); off drops them.
  void setKeepingFrameTimes(bool on);
  const std::vector<double>& getFrameTimes() const { return frameTimes; }
  // Writes the last drawn frame as a PNG picture; false when nothing could be read.
  bool saveScreenshot(const std::string& path);

  // --- input, in design points ---
  // Touches with ids of their own, straight to the engine's dispatcher (a touch screen).
  void touchBegan(int id, engine::Vec2 point);
  void touchMoved(int id, engine::Vec2 point);
  void touchEnded(int id, engine::Vec2 point);
  // The desktop's mouse, as SDL events through the window's input translation.
  void mouseDown(engine::Vec2 point);
  void mouseMove(engine::Vec2 point);
  void mouseUp(engine::Vec2 point);
  // Press, a frame, release, a frame.
  void click(engine::Vec2 point);
  // The wheel turned by `notches` (positive: away from the player) with the pointer at `point`.
  void mouseWheel(engine::Vec2 point, int notches);
  // Keys, as SDL events.
  void keyDown(SDL_Keycode key);
  void keyUp(SDL_Keycode key);
  void pressKey(SDL_Keycode key, int heldFrames = 1);
  // A game controller's button (SDL_GameControllerButton), as SDL events.
  void controllerButton(int button, bool down);
  // The window changes size (the desktop's resize), or goes fullscreen and back.
  void resizeWindow(int width, int height);
  void toggleFullscreen();

  // --- the screen ---
  engine::Scene* getRunningScene() const;
  // The newest screen of the game (the one being entered during a fade).
  GameState* getScreen() const;
  template <typename T>
  T* getScreenAs() const {
    return dynamic_cast<T*>(getScreen());
  }
  // A pop-up of type T over the running scene (a child of it), or none.
  template <typename T>
  T* getPopUpAs() const {
    engine::Scene* scene = getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
      if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
  }
  // A node of the newest screen by name (widgets and plain nodes), or none.
  engine::Node* findNode(const std::string& name) const;
  // Where a visible text (a label, a text widget or a button's title) showing `text` is
  // centred on the screen, or none.
  std::optional<engine::Vec2> findText(const std::string& text) const;
  // The centre of a node on the screen.
  static engine::Vec2 centreOf(const engine::Node* node);
  // Clicks the node / the text with the mouse; false when it is not on the screen.
  bool clickNode(const std::string& name);
  bool clickText(const std::string& text);

  // --- the game ---
  GS_GamePlay* getGamePlay() const;
  // The running level, its dinosaur and its map; none outside the gameplay screen.
  GameLevel* getLevel() const;
  Dino* getDino() const;
  MapGame* getMap() const;
  const std::string& getWritableFolder() const { return writableFolder->path(); }
  engine::Application& getApplication() { return *application; }

 private:
  void boot(const Options& options);
  void shutDown();
  void sendMouseButton(Uint32 type, engine::Vec2 point);
  void sendKey(Uint32 type, SDL_Keycode key);
  SDL_Point toWindow(engine::Vec2 point) const;

  AppDelegate delegate;
  std::unique_ptr<engine::Application> application;
  // The window's device (the Application's), while drawing is off too.
  engine::RenderDevice* windowDevice = nullptr;
  std::optional<TemporaryFolder> writableFolder;
  std::uint64_t frames = 0;
  bool booted = false;
  bool drawing = true;
  int drawInterval = 1;
  bool keepingFrameTimes = false;
  std::vector<double> frameTimes;
};
