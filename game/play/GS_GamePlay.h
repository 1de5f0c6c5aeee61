#pragma once

#include <memory>

#include "engine/base/RefPtr.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/core/GameState.h"
#include "game/play/GamePlayControls.h"
#include "game/play/LevelFreeze.h"
#include "game/play/LevelRecording.h"
#include "game/play/SheriffMarker.h"
#include "game/play/Tutorial.h"
#include "game/world/CityBackdrop.h"

namespace engine {
class Layer;
class Node;
class ParallaxNode;
class ProgressTimer;
namespace ui {
class Button;
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine
class GameLevel;
class MenuFocus;
class PauseMenu;
class ReplayWatchBar;
struct LevelReward;

// The screen a level is played on. It builds the world's layers and backgrounds around the
// running level, shows the head-up display (hit points, skill cool-down, gold and diamonds,
// the objective's panel), reads the player's input in the control scheme in force and turns
// it into the dinosaur's commands once per frame before it advances the level. It plays the
// flying-coin effect when money is earned, starts the next city of the endless game, and
// offers the choice of control scheme in the first level.
//
// A level starts with 0.2 seconds of loading in which nothing moves; then the display is
// built and play begins. The pause button or the back key (Escape) pauses: nothing of the
// level moves and no input reaches it until the pause menu resumes. When the level has
// ended the screen stores the level's records, pays the reward and shows the results with
// a snapshot of the city that can be shared; from there the player restarts, goes on or
// leaves.
class GS_GamePlay : public GameState {
 public:
  [[nodiscard]] static GS_GamePlay* create(const Services& services);
  // The screen playing `replay` back: its level, dinosaur and profile values, its commands
  // in place of the player's; when it ends nothing is stored or paid.
  [[nodiscard]] static GS_GamePlay* createReplay(const Services& services, std::shared_ptr<const Replay> replay);
  // Opens the gameplay screen for level `index` of the catalogue, fading in (through the
  // screen navigator, which calls selectLevel and create).
  static void startLevel(const Services& services, int index);
  // Makes level `index` of the catalogue the current one, in the catalogue and the profile.
  static void selectLevel(const Services& services, int index);
  // The level the player has reached: the last one unlocked, short of the closing
  // placeholder of the catalogue.
  static int getReachedLevel(const Services& services);

  ~GS_GamePlay() override;
  [[nodiscard]] bool init() override;

  // (Re)starts the level: new map layer, new level content, backgrounds and camera.
  void initGame();
  // Restarts the same level.
  void resetGame();
  // The next city of the endless game; the dinosaur's hit points carry over.
  void initNextCity();

  void update(float dt) override;

  void loadHudLayer();
  // Shows the display's buttons that the control scheme in force uses.
  void updateControl();
  void loadSelectController();
  void buttonSelectControllerTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void buttonBiteTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void buttonJumpTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void buttonSkillTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void buttonPauseTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);
  void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

  // --- the pause menu ("PauseScene.csb", the shared PauseMenu: its sound, music and
  // scheme switches store themselves; the scheme chosen applies to the display at once) ---
  void loadPauseLayer();
  void removePauseLayer();
  void buttonResumeTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void buttonQuitTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  // --- the results ("EndGameScene.csb") ---
  void loadEndGameLayer();
  void buttonNextTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void buttonRestartTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void buttonUpgradeTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void buttonMenuTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void buttonNextLevelTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  // --- the snapshot of the city ---
  // Draws everything of the screen but its interface into the snapshot.
  void captureScreen();
  // Puts the snapshot in its frame on the results, with the title, the endless seal and
  // the share button.
  void showScreenShot();
  // Writes the framed snapshot as "screenshot.jpg" in the writable folder and hands it to
  // the host to share.
  void saveScreenShot();
  void buttonShareTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  // Credits money and shows it flying to its counter: type 0 gold, 1 diamonds; anything
  // else does nothing. `worldPosition` is in the map layer.
  void playMoneyEffect(int type, int amount, engine::Vec2 worldPosition);

  // --- state, for the harness and tests ---
  GameLevel* getLevel() const { return level; }
  int getLevelIndex() const { return levelIndex; }
  bool getIsDisplayLoaded() const { return displayLoaded; }
  bool getIsPaused() const { return paused; }
  bool getIsResultsShown() const { return resultsShown; }
  GamePlayControls& getControls() { return controls; }
  // The recording of the level being played, or the replay being played back.
  const LevelRecording& getRecording() const { return recording; }
  const SheriffMarker& getSheriffMarker() const { return sheriffMarker; }
  engine::Layer* getInterfaceLayer() const { return interfaceLayer; }
  engine::Layer* getMapLayer() const { return mapLayer; }
  engine::Node* getHud() const { return hud; }
  engine::Node* getSelectController() const { return selectController; }
  engine::ProgressTimer* getSkillCooldown() const { return skillCooldown; }
  engine::Node* getSkillPictureDim() const { return skillPictureDim; }
  // The pause menu's layout while it shows, else none.
  engine::Node* getPauseLayer() const;
  engine::Node* getEndGameLayer() const { return endGameLayer; }
  MenuFocus* getFocus() const { return focus; }
  engine::Sprite* getScreenShot() const { return screenShot.get(); }

  // The display's tag, and that of its bottom bar.
  static constexpr int kHudTag = 101010;

 protected:
  explicit GS_GamePlay(const Services& services);

 private:
  void onDisplayLoaded();
  void playFrame(float dt);
  void showSkillAndHealth();
  // The sheriff's marker follows him once he has come.
  void showSheriff();
  void onLevelEnd();
  // A replay played back has ended (or run out of frames): its outcome is noted, nothing
  // is stored, and the screen stays on the last frame.
  void onReplayEnd(ReplayOutcome::Result result);
  // The strip of a replay being watched, over the display.
  void addWatchBar();
  // "Save replay" on the results: keeps the level's replay for good.
  void addSaveReplayButton();
  // The window changed shape: the display, the backgrounds and the world camera follow.
  void onFrameSizeChanged() override;
  // The level has ended and there is nothing more to show: back to the menu.
  void leaveLevel();
  void addBackgrounds();
  void scaleBackgrounds();
  // The world camera, in the map layer, showing the screen's visible size.
  void installWorldCamera();
  // The display's parts anchored to the visible edges: the top bar under the top edge, the
  // first level's choice of scheme in the middle; the pad's side of the screen.
  void placeDisplay();
  // Keeps the dinosaur, at a street's end, whole on the screen and clear of the shown controls.
  void keepDinoClearOfControls();
  // The same at the display's start, moving the dinosaur clear at once.
  void placeDinoClearOfControls();
  void showMoney();
  void showCityBanner();
  // The pad's knob and base as the controls hold them (held: opaque, knob at the touch).
  void applyPadLook();
  // Starts the tutorial of `kind` for the scheme: handed to the level, its overlay added to
  // the interface layer, the profile's flag set.
  void startTutorial(int kind, bool modern);
  engine::Vec2 worldToInterface(engine::Vec2 worldPosition) const;
  void pressButton(GamePlayControls::Command& command, engine::ui::Widget::TouchEventType type);
  // The keyboard's and the controller's way through the dialogs over the level (the choice
  // of scheme, the pause menu, the results and any pop-up); in play the keys are the controls'.
  void addDialogFocus();
  // The back key on the results: the sheet goes on to the results' menu, the menu to the
  // level selection.
  void backFromResults();
  // Rebuilds the level and its layers (a restart or the next city).
  void rebuildLevel();
  // Destroys the level this screen runs, its pickups and the camera; nothing runs after.
  void discardLevel();
  // Pauses the level and opens the pause menu, which stores the profile's settings; nothing
  // when paused already or once the results show. (Not Node::pause: the screen's own
  // scheduler and actions pause as any node's do when it leaves the scene graph.)
  void openPauseMenu();
  void resumePlay();
  // Leaves the level for the level selection.
  void quitLevel();
  // The results sheet's rows, the money and the next button.
  void showReward(const LevelReward& reward);
  // The results' menu: the buttons of "Panel_Menu" instead of the sheet.
  void showResultsMenu();
  void addShareButton(engine::Node* frame);

  GameLevel* level = nullptr;  // the level singleton, destroyed with the screen
  int levelIndex = 0;
  engine::ParallaxNode* parallaxNode = nullptr;  // children of the scene from here on
  engine::Layer* mapLayer = nullptr;
  engine::Layer* interfaceLayer = nullptr;
  MenuFocus* focus = nullptr;  // a child of the screen
  engine::Node* hud = nullptr;
  engine::Node* selectController = nullptr;
  engine::Node* topBar = nullptr;
  engine::ui::Button* buttonBite = nullptr;
  engine::ui::Button* buttonJump = nullptr;
  engine::ui::Button* buttonSkill = nullptr;
  engine::Node* skillPicture = nullptr;
  engine::Node* skillPictureDim = nullptr;  // the picture dimmed, shown while recharging
  engine::ProgressTimer* skillCooldown = nullptr;
  engine::Node* padKnob = nullptr;
  engine::Node* padBase = nullptr;
  engine::ui::LoadingBar* healthBar = nullptr;
  engine::ui::Text* goldText = nullptr;
  engine::ui::Text* diamondText = nullptr;
  engine::Node* goldIcon = nullptr;
  engine::Node* diamondIcon = nullptr;
  CityBackdrop backdrop;
  std::unique_ptr<PauseMenu> pauseMenu;  // while paused
  engine::Node* endGameLayer = nullptr;
  engine::ui::Button* buttonNextLevel = nullptr;
  // The level index when the level ended: a restart replays it.
  int restartLevelIndex = 0;
  engine::RefPtr<engine::RenderTexture> screenShotTarget;
  engine::RefPtr<engine::Sprite> screenShot;

  GamePlayControls controls;
  LevelRecording recording;
  // Everything on the screen stands still while the level is paused.
  LevelFreeze freeze;
  // A replay being watched: its strip, and whether the watcher paused it.
  ReplayWatchBar* watchBar = nullptr;
  bool watchPaused = false;
  SheriffMarker sheriffMarker;
  // The running tutorial; the level holds it only until it has finished, the screen until
  // the next one starts (its overlay stays as last shown until the interface is emptied).
  std::unique_ptr<Tutorial> tutorial;
  bool displayLoaded = false;
  bool paused = false;
  bool resultsShown = false;
  bool levelLoaded = false;
  float startTimer = 0;
  float screenshotTime = 5;
  bool padShownHeld = false;
};
