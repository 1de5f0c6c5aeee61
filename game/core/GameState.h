#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Scene.h"
#include "game/core/Services.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

// The base of every screen of the game. It takes every touch (one at a time) and the
// keyboard, turns the device's back key into `onBackKey`, runs `update` every frame, and
// remembers the newest screen in `sCurrentGS` — the next screen is constructed before the
// engine drops the old one, so it always names the one that is (or is about to be) running.
//
// A screen is handed the game session's services when it is made and uses those. The
// constructor builds the engine scene and registers the listeners; subclasses build
// their content in their own `init` (calling GameState::init first is harmless).
//
// Every screen stays whole at every window shape, live while the window is dragged: when
// the frame size changes (or changed while the screen was built but not yet running), the
// screen's layout steps run again — every layout spread with `resize`, every picture kept
// covering with `coverVisibleArea` — and then `onFrameSizeChanged`, for what a screen
// places itself.
class GameState : public engine::Scene {
 public:
  ~GameState() override;

  // The newest screen, or nullptr.
  static GameState* getCurrentGameState() { return sCurrentGS; }

  [[nodiscard]] bool init() override { return true; }
  // Called every frame; screens override it.
  void update(float dt) override;

  // Returns true: the screen takes every touch.
  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
  // Also called for a cancelled touch, so a screen never keeps a touch it will not hear end.
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
  virtual void onBackKey();
  // Calls onBackKey for the back key (Escape on the desktop); ignores other keys.
  virtual void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);
  // A watched rewarded video pays `amount`; screens that offer one override this.
  virtual void onReward(int amount);
  // Currency credited from outside the screen (diamonds when `diamonds`, else gold).
  virtual void onBuy(int amount, bool diamonds);

  // Lays `node` out again whenever the window changes shape, while it is part of a screen.
  // The step lives with the node (a hidden child of it), so it goes when the node goes and
  // keeps nothing alive; the screen the node is in runs it.
  static void addLayoutStep(engine::Node* node, std::function<void(engine::Node*)> step);
  // The visible size the screen is laid out for now.
  engine::Size getLaidOutSize() const { return laidOutFor; }

  void onEnter() override;

  static GameState* sCurrentGS;

  // The services the screen was handed, for what works over whichever screen is up.
  const Services& getServices() const { return services; }

 protected:
  explicit GameState(const Services& services);

  // The game session's services, which outlive every screen.
  const Services& services;
  // After the layout steps, when the window changed shape; screens that place things
  // themselves (from the visible size) override it.
  virtual void onFrameSizeChanged() {}

 private:
  void relayout();

  engine::Size laidOutFor;
};
