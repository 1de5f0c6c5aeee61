#pragma once

#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "game/core/GameState.h"
#include "game/menus/PauseMenu.h"
#include "game/minigame/Wall.h"
#include "game/world/CityBackdrop.h"

namespace engine {
class Layer;
class Node;
class ParallaxNode;
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class Car;
class Dino;

// The jump mini game: the player's dinosaur runs right by itself over an endless street and
// jumps at a tap (or Space, Z, a click). It must clear the brick walls — touching one ends
// the run — and it smashes the cars that drive towards it, each earning a box. The distance
// run, in metres, is the score, with a stored best; at the end the boxes collected are
// opened one tap each for gold or, rarely, a diamond. The walls come further apart as the
// run speeds up. A run starts with a moment of grace: no wall is laid while "Tap to jump" is
// up, which it is until the first jump or for a few seconds.
class GS_MiniGameJump : public GameState {
 public:
  static GS_MiniGameJump* create(const Services& services);
  ~GS_MiniGameJump() override;

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  // A touch jumps, except while the display is being rebuilt.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

  // Starts a run, and starts it over; false when the dinosaur could not be set up.
  [[nodiscard]] bool initGame();
  void resetGame();

  // Awards n boxes, with a box flying from `point` (world coordinates) to the counter.
  void playMoneyEffect(int kind, engine::Vec2 point, int n);
  // Presents the next box to open after `delay` seconds (nothing without boxes).
  void playBoxEffect(float delay);
  // Opens the presented box: nothing, gold or a diamond.
  void breakBox();

  float getDistance() const { return distance; }
  float getSpeedLevel() const { return speedLevel; }
  bool getIsPaused() const { return isPaused; }
  bool getEndShown() const { return endShown; }
  Dino* getDino() const { return dino.get(); }
  const std::vector<std::unique_ptr<Wall>>& getWalls() const { return walls; }
  const engine::Vector<Car*>& getCars() const { return cars; }
  engine::Node* getEndLayer() const { return endLayer; }
  engine::Node* getPauseLayer() const { return pauseMenu ? pauseMenu->getLayer() : nullptr; }

 protected:
  explicit GS_MiniGameJump(const Services& services);

 private:
  // The window changed shape: the backgrounds, the world camera and the display follow.
  void onFrameSizeChanged() override;
  // Takes the runner, the walls, the cars and the camera away.
  void clearRun();
  void addBackgrounds();
  void placeBackgrounds();
  void placeHud();
  void addGroundTile(float x, int depth);
  void updateStreet();
  void updateWalls();
  void updateCars(float dt);
  void endRun(float dt);
  void loadHudLayer();
  void loadEndGameLayer();
  void loadPauseLayer();
  void removePauseLayer();
  void buttonPauseTouch();
  void jump();
  // The "Tap to jump" hint goes, and with it the grace: the first wall is laid ahead.
  void hideTapHint();
  void refreshEndMoney();
  void showReward(engine::Node* reward);

  bool hudDirty = true;
  float speedLevel = 11;
  std::vector<engine::RefPtr<engine::Sprite>> groundTiles;
  std::vector<std::unique_ptr<Wall>> walls;
  engine::Vector<Car*> cars;
  engine::ParallaxNode* parallaxNode = nullptr;  // children of the scene from here on
  engine::Layer* worldLayer = nullptr;
  CityBackdrop backdrop;  // children of the parallax node
  engine::Layer* hudLayer = nullptr;
  engine::Node* hud = nullptr;
  engine::Node* panelTop = nullptr;
  engine::ui::Text* textTap = nullptr;
  float tapHintTime = 0;  // seconds the hint of this run has been up
  bool tapHintShown = true;
  engine::ui::Text* textTip = nullptr;  // the box panel's "Tap the box to open it"
  engine::ui::Text* textBox = nullptr;
  engine::ui::Text* textScore = nullptr;
  engine::Node* boxIcon = nullptr;
  std::unique_ptr<PauseMenu> pauseMenu;
  engine::Node* endLayer = nullptr;
  engine::Node* panelBox = nullptr;
  engine::ui::Button* buttonBox = nullptr;
  engine::ui::Text* endTextBox = nullptr;
  engine::ui::Text* endTextDiamond = nullptr;
  engine::ui::Text* endTextMoney = nullptr;
  bool isPaused = false;
  bool endShown = false;
  engine::Vec2 boxHome;
  engine::Vec2 boxRest;
  engine::RefPtr<Dino> dino;
  float deadTime = 0;
  float maxSpeedTop = 14;
  float maxSpeedStart = 11;
  int gameOverCount = 1;
  float distance = 0;
};
