/*
 * Runs an endless street on which the dinosaur jumps over walls, which end the run, and smashes
 * cars, which earn boxes. init() makes the lasting layers and the runner, while initGame() builds
 * what a single run needs, so resetGame() can clear that and build it anew. In each frame update()
 * moves the runner first, then works out distance, speed, cars, camera, street and hits from its
 * new position. A wall takes the runner's hit points, which the next frame notices and passes to
 * endRun(). The flags hudDirty, isPaused and endShown decide what frames and input may do.
 */
#include "game/minigame/GS_MiniGameJump.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/content/LanguageManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/CameraMasks.h"
#include "game/core/ScreenNavigator.h"
#include "game/core/ScreenSize.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/forces/Car.h"
#include "game/forces/ForcesEffects.h"
#include "game/world/MyCamera.h"

namespace {

constexpr const char* kHudFile = "HudScene_MiniGameJump.csb";
constexpr int kWorldDepth = 2;
const engine::Vec2 kSkylineRatio(0.018f, 0.8f);
// Depths inside hudLayer: flying boxes pass over the display, and the pause menu covers both.
constexpr int kHudDepth = 10;
constexpr int kEffectDepth = 11;
constexpr int kPauseDepth = 20;
constexpr float kWorldCameraZ = 100;

const engine::Vec2 kDinoStart(0, 500);
constexpr float kDinoGround = 180;
constexpr float kDinoJumpPower = 1100;
constexpr int kDinoGravity = -2050;
constexpr int kDinoDepth = 10;
const engine::Vec2 kCameraOffset(400, 0);
constexpr float kCameraTop = 720;

constexpr float kTileWidth = 298;
constexpr float kTileY = 140;
constexpr int kStartTiles = 7;
// Two tile widths left of the runner's start, so the street already reaches behind it.
constexpr float kFirstTileX = -596;
// Tiles, walls and cars are made this far ahead of the runner and dropped this far behind.
constexpr float kAhead = 1000;
constexpr float kBehind = 400;
constexpr float kWallY = 210;
// The first wall comes this far ahead of the runner once the grace is over (about two
// seconds at the starting speed, and off the screen's right edge).
constexpr float kFirstWallAhead = 1300;
// Without a jump the hint, and the grace, end after this long.
constexpr float kTapHintSeconds = 3;

constexpr float kCarY = 200;
constexpr int kCarDepth = 25;
constexpr int kCarChanceTop = 3;  // a car comes with each new tile in one draw of 0..3

constexpr float kDeadSeconds = 1;

// The runner's box against walls and cars, from its position.
engine::Rect runnerBox(engine::Vec2 at) { return engine::Rect(at.x - 40, at.y + 20, 100, 160); }
// On the street at 200 this box spans 200 to 250 in height. The runner's box begins 20 above its
// position, so on its ground of 180 it overlaps a car, and it clears one once its position is
// above 230.
engine::Rect carBox(engine::Vec2 at) { return engine::Rect(at.x - 65, at.y, 130, 50); }

std::string groundFrame() { return "ground_000" + std::to_string(engine::random(1, 3)) + ".png"; }

}  // namespace

GS_MiniGameJump::GS_MiniGameJump(const Services& services) : GameState(services) {}

GS_MiniGameJump* GS_MiniGameJump::create(const Services& services) {
  auto* scene = new GS_MiniGameJump(services);
  return engine::autoreleasedIfInitialised(scene, scene->init());
}

GS_MiniGameJump::~GS_MiniGameJump() {
  // The runner, the walls and the cars go with the screen, and so does the camera it made.
  clearRun();
}

// Takes down what belongs to a single run. resetGame() calls it before emptying the layers, so the
// runner and the cars leave their layer while it still stands.
void GS_MiniGameJump::clearRun() {
  // The runner is null if init() failed before making it, and the destructor still comes through
  // here.
  if (dino) dino->removeFromLayer();
  walls.clear();
  for (Car* car : cars) car->removeFromLayer();
  cars.clear();
  services.camera.reset();
}

bool GS_MiniGameJump::init() {
  if (!GameState::init()) return false;
  // A key press jumps (Space, Z, or a controller's face button, which arrives as a key).
  auto* keyboard = engine::EventListenerKeyboard::create();
  keyboard->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event*) {
    using Key = engine::EventKeyboard::KeyCode;
    if (key == Key::KEY_SPACE || key == Key::KEY_Z) jump();
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard,
                                                                                                this);

  parallaxNode = engine::ParallaxNode::create();
  addChild(parallaxNode);
  hudLayer = engine::Layer::create();
  addChild(hudLayer, 1);
  dino = Dino::create();
  if (!initGame()) return false;
  isPaused = false;
  // Set here and not in initGame(), so the count carries on over restarts. Starting at 1 makes the
  // third run the first to be rewarded; see endRun().
  gameOverCount = 1;
  return true;
}

// Shared by init() and resetGame(), so each value that changes during a run has to be set back
// here.
bool GS_MiniGameJump::initGame() {
  // The display is built by the next update(). Until then touches are refused and jump() does
  // nothing.
  hudDirty = true;
  distance = 0;
  deadTime = 0;
  tapHintTime = 0;
  tapHintShown = true;
  worldLayer = engine::Layer::create();
  dino->setSprite(engine::Sprite::create());
  isPaused = false;
  endShown = false;

  parallaxNode->addChild(worldLayer, kWorldDepth, engine::Vec2(1, 1), engine::Vec2::ZERO);
  addBackgrounds();

  dino->setUnitPosition(kDinoStart);
  MyCamera* camera = services.camera.get();
  engine::Camera* worldCamera = camera->getCamera();
  worldCamera->setPosition3D(engine::Vec3(0, 0, kWorldCameraZ));
  worldCamera->setCameraFlag(kWorldCameraFlag);
  worldLayer->addChild(worldCamera);
  parallaxNode->setCameraMask(kWorldCameraMask, true);
  camera->setParallaxNode(parallaxNode);
  camera->setOffset(kCameraOffset);
  const float far = std::numeric_limits<float>::max();
  // The street has no end, so only the height is bounded, from 0 to 720.
  camera->setLimit(-far, 0, far, kCameraTop);
  camera->trackingUnit(dino.get());

  // The seven tiles stand at -596, -298, 0 and so on up to 1192. That is beyond the 1000 kept
  // ahead of a runner at 0, so the first new tile is due once it has passed 192.
  for (int k = 0; k < kStartTiles; ++k) addGroundTile(kFirstTileX + kTileWidth * static_cast<float>(k), 0);

  if (!dino->init()) return false;
  dino->setZOrder(kDinoDepth);
  dino->setParent(worldLayer);
  dino->setGroundLevel(kDinoGround);
  dino->setJumpPower(kDinoJumpPower);
  dino->setGravity(kDinoGravity);
  dino->setIsPlayInMinigame(true);

  maxSpeedTop = 14;
  maxSpeedStart = 11;
  speedLevel = maxSpeedStart;
  return true;
}

// Clears the old run completely before initGame() builds the next one; anything left over would
// stand beside the new layer, runner and tiles.
void GS_MiniGameJump::resetGame() {
  clearRun();
  groundTiles.clear();
  worldLayer->removeAllChildren();
  parallaxNode->removeAllChildren();
  // Its nodes have just left the parallax node, so the old pointers must not be used again;
  // initGame() adds a new backdrop.
  backdrop = {};
  // This may set isPaused from endShown, which is harmless only because initGame() clears both
  // flags afterwards.
  removePauseLayer();
  if (endLayer) {
    endLayer->removeFromParent();
    endLayer = nullptr;
    textTip = nullptr;
  }
  // The same dinosaur was set up when the screen was built, so setting it up again holds.
  [[maybe_unused]] const bool restarted = initGame();
  ENGINE_ASSERT(restarted, "the jump game could not start over");
}

void GS_MiniGameJump::addBackgrounds() {
  backdrop = CityBackdrop::addTo(parallaxNode, kSkylineRatio);
  placeBackgrounds();
}

void GS_MiniGameJump::placeBackgrounds() {
  // Both cover the screen whatever its shape; the sky is centred on the visible area.
  backdrop.cover(parallaxNode);
  const engine::Size visible = visibleDesignSize();
  if (backdrop.sky)
    parallaxNode->setChildOffset(backdrop.sky, engine::Vec2(visible.width / 2, visible.height / 2));
}

void GS_MiniGameJump::onFrameSizeChanged() {
  placeBackgrounds();
  services.camera->getCamera()->setViewSize(visibleDesignSize());
  placeHud();
}

// Can be called by a change of the window's size before the display is loaded, hence the null
// tests.
void GS_MiniGameJump::placeHud() {
  const engine::Size visible = visibleDesignSize();
  if (panelTop) panelTop->setPosition(engine::Vec2(visible.width / 2, visible.height));
  if (textTap) textTap->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
}

void GS_MiniGameJump::addGroundTile(float x, int depth) {
  engine::Sprite* tile = forces::createFrameSprite(groundFrame());
  tile->setPosition(engine::Vec2(x, kTileY));
  worldLayer->addChild(tile, depth);
  // Tiles are added only at the right end, so the list stays sorted from left to right.
  // updateStreet() relies on that when it looks at the front and back alone.
  groundTiles.emplace_back(tile);
}

// --- a frame of the run ---

void GS_MiniGameJump::update(float dt) {
  // Stands before the test for a pause, so the display is rebuilt even then. Emptying the layer
  // takes the end display with it, which is why its pointers are cleared too.
  if (hudDirty) {
    hudLayer->removeAllChildren();
    pauseMenu.reset();
    endLayer = nullptr;
    textTip = nullptr;
    loadHudLayer();
    hudDirty = false;
  }
  if (isPaused) return;

  dino->setMoveState(MOVE_RIGHT);
  dino->setQueueMove(true);
  dino->update(dt);
  // From here on only the runner is still updated; distance, cars, camera and street stand still
  // until the end display comes.
  if (dino->getCurrentHp() < 1) {
    endRun(dt);
    return;
  }
  deadTime = 0;
  distance += dino->getSpeed() * dt;
  // Grows in a straight line from 11: at distance 500 it is 12.5, at 1000 it is 14, and at 2000 it
  // is 17. The 14 is therefore the level reached at 1000 and not a cap.
  speedLevel = maxSpeedStart + distance / 1000 * (maxSpeedTop - maxSpeedStart);
  if (textScore) textScore->setString(std::to_string(static_cast<int>(distance)) + "m");

  if (tapHintShown) {
    tapHintTime += dt;
    if (tapHintTime > kTapHintSeconds) hideTapHint();
  }

  for (Car* car : cars) car->update(dt);
  services.camera->updateFix(dt);
  updateStreet();
  // Applied after the runner has moved, so the new speed counts from the next frame.
  dino->setMaxSpeed(speedLevel);
  updateWalls();
  updateCars(dt);
}

// Called in every frame after the fatal hit until the end display is shown. It lets a second pass
// first, and endShown then keeps the reward and the display from coming twice.
void GS_MiniGameJump::endRun(float dt) {
  if (panelTop) panelTop->setVisible(false);
  deadTime += dt;
  if (deadTime <= kDeadSeconds || endShown) return;
  endShown = true;
  // Every third run of one visit adds to the free gift.
  const int run = gameOverCount;
  // Goes 1, 2, 0 and round again: the first run reads 1, the second 2, and the third reads 0 and
  // is rewarded, as is the sixth.
  gameOverCount = run >= 2 ? 0 : run + 1;
  if (run == 0) {
    GameData* data = services.catalogue.get();
    data->setNumGamePlayReward(data->getNumGamePlayReward() + 1);
  }
  isPaused = true;
  loadEndGameLayer();
}

// Drops at most one tile behind and adds at most one ahead in a frame. With the runner at 200, the
// last tile at 1192 is nearer than 1200, so the next one is placed at 1490, and the tile at -596
// is dropped as it lies left of -200.
void GS_MiniGameJump::updateStreet() {
  const float x = dino->getUnitPosition().x;
  if (!groundTiles.empty() && groundTiles.front()->getPositionX() < x - kBehind) {
    groundTiles.front()->removeFromParent();
    groundTiles.erase(groundTiles.begin());
  }
  if (groundTiles.empty()) return;
  const int last = static_cast<int>(groundTiles.back()->getPositionX());
  if (static_cast<float>(last) < x + kAhead) {
    addGroundTile(static_cast<float>(last) + kTileWidth, 1);
    // Now and then a car comes with the new stretch of street.
    if (engine::random(0, kCarChanceTop) == 0) {
      Car* car = Car::create();
      car->createNewInstance();
      car->setZOrder(kCarDepth);
      if (car->getSprite()) car->getSprite()->setLocalZOrder(kCarDepth);
      car->setUnitPosition(engine::Vec2(static_cast<float>(last) + kTileWidth, kCarY));
      car->setGroundLevel(kCarY);
      // A car that cannot be set up simply does not come.
      if (car->init()) {
        car->setCurrentHp(1);
        car->setNumberHuman(0);
        car->setDirectionMove(MO_DIR_LEFT);
        car->setParent(worldLayer);
        // Only a car that was set up gets here, so the other loops over `cars` need no test for a
        // failed one.
        cars.pushBack(car);
      }
    }
  }
}

// Makes walls ahead, drops them behind and tests the runner against those that remain. No wall
// comes while the hint is shown, which gives the player time to learn the jump.
void GS_MiniGameJump::updateWalls() {
  const engine::Vec2 at = dino->getUnitPosition();
  if (walls.empty() && !tapHintShown) {
    walls.push_back(std::make_unique<Wall>(engine::Vec2(at.x + kFirstWallAhead, kWallY), worldLayer));
  }
  if (!walls.empty()) {
    const int last = static_cast<int>(walls.back()->getPosition().x);
    if (static_cast<float>(last) < at.x + kAhead) {
      // The faster the run, the wider apart the walls.
      const float a = 20 * speedLevel + 400;
      const float b = 50 * speedLevel + 1000;
      // Picks a gap between `a` and `b` at random: from 620 to 1550 at speed 11, and from 680 to
      // 1700 at speed 14.
      const float x = static_cast<float>(last) + a + (b - a) * engine::rand_0_1();
      walls.push_back(std::make_unique<Wall>(engine::Vec2(x, kWallY), worldLayer));
    }
    // Follows the making of a new wall, so the list does not run empty once it has begun, and the
    // rule for the first wall applies only once in a run.
    if (walls.front()->getPosition().x < at.x - kBehind) walls.erase(walls.begin());
  }
  const engine::Rect box = runnerBox(at);
  for (const std::unique_ptr<Wall>& wall : walls) {
    if (box.intersectsRect(wall->getRect())) {
      // This is what ends the run: update() finds less than one hit point in the next frame and
      // turns to endRun().
      dino->setCurrentHp(0);
      dino->beHit(1);
      return;
    }
  }
}

// The cars were already moved in update(), so the time step is not needed here. Running into a car
// does not hurt the runner: it blows up the car and earns one box.
void GS_MiniGameJump::updateCars(float) {
  const engine::Vec2 at = dino->getUnitPosition();
  const engine::Rect box = runnerBox(at);
  for (std::size_t i = 0; i < cars.size();) {
    Car* car = cars.at(i);
    if (car->getIsDestroyed() || car->getUnitPosition().x < at.x - kBehind) {
      car->removeFromLayer();
      // The next car moves into this place, so `i` must not advance, or that car would be skipped
      // for a frame.
      cars.erase(i);
      continue;
    }
    if (car->getCurrentHp() > 0 && carBox(car->getUnitPosition()).intersectsRect(box)) {
      if (engine::ParticleSystem* blast =
              forces::showParticle(worldLayer, car->getUnitPosition(), "explosion.plist")) {
        blast->setScale(0.5f);
      }
      services.sounds->playEffect(engine::random(0, 1) == 0 ? "explosion_1" : "explosion_2");
      car->beAttacked();
      // The car's place is passed in world space because the box flies in hudLayer, which has its
      // own coordinates.
      playMoneyEffect(0, worldLayer->convertToWorldSpace(car->getUnitPosition()), 1);
    }
    ++i;
  }
}

// --- input ---

void GS_MiniGameJump::jump() {
  if (hudDirty || isPaused) return;
  dino->jump();
  // The first jump also ends the grace: updateWalls() waits for this before it makes a wall.
  hideTapHint();
}

void GS_MiniGameJump::hideTapHint() {
  tapHintShown = false;
  if (textTap) textTap->setVisible(false);
}

bool GS_MiniGameJump::onTouchBegan(engine::Touch*, engine::Event*) {
  if (hudDirty) return false;
  jump();
  return true;
}

void GS_MiniGameJump::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
  // Before the first frame has built the display there is nothing to pause, so the key is left
  // alone.
  if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK || !hud) return;
  if (event) event->stopPropagation();
  // The back key pauses a run and resumes a paused one; at the end of a run it leaves.
  if (endShown) {
    services.navigator.open(SCREEN_CHOOSE_LEVEL);
  } else if (pauseMenu) {
    services.sounds->playEffect("click");
    removePauseLayer();
  } else {
    buttonPauseTouch();
  }
}

// --- the display and the pause menu ---

void GS_MiniGameJump::loadHudLayer() {
  hud = engine::ui::LayoutReader::createNode(kHudFile);
  // With an empty node in its place the lookups below find nothing, the widgets stay null, and the
  // run goes on without a display.
  if (!hud) hud = engine::Node::create();
  hudLayer->addChild(hud, kHudDepth, "hudLayer");
  panelTop = engine::ui::Helper::seekNodeByName(hud, "Panel_top");
  textTap = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(hud, "Text_tap"));
  if (textTap) {
    textTap->setString(services.texts->getText("tap_to_jump"));
    // The hint may already be over when the display is built, so its state comes from the flag and
    // not from the layout.
    textTap->setVisible(tapHintShown);
  }
  placeHud();
  textBox = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(hud, "Text_box"));
  if (textBox) textBox->setString(std::to_string(services.profile->getNumberOfBox()));
  textScore = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(hud, "Text_score"));
  if (textScore) textScore->setString("0m");
  boxIcon = engine::ui::Helper::seekNodeByName(hud, "diamond");
  if (auto* pause =
          dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(hud, "Button_Pause"))) {
    pause->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
      if (type == engine::ui::Widget::TouchEventType::ENDED) buttonPauseTouch();
    });
  }
}

void GS_MiniGameJump::buttonPauseTouch() {
  // Also true once the end display is up, so no pause menu can open over it.
  if (isPaused) return;
  services.sounds->playEffect("click");
  isPaused = true;
  loadPauseLayer();
}

void GS_MiniGameJump::loadPauseLayer() {
  PauseMenu::Handlers handlers;
  handlers.resume = [this] { removePauseLayer(); };
  handlers.quit = [this] { services.navigator.open(SCREEN_CHOOSE_LEVEL); };
  // The run is played with taps in every scheme; the choice is stored for the levels.
  handlers.chooseScheme = [](ControlType) {};
  pauseMenu = std::make_unique<PauseMenu>(services, hudLayer, kPauseDepth, services.profile->getControlType(),
                                          std::move(handlers));
}

void GS_MiniGameJump::removePauseLayer() {
  if (!pauseMenu) return;
  pauseMenu.reset();
  // Resumes a run that is still going, but keeps one that has ended at rest.
  isPaused = endShown;
}

// --- boxes earned during the run ---

void GS_MiniGameJump::playMoneyEffect(int, engine::Vec2 point, int n) {
  PlayerInfo* player = services.profile.get();
  // Credited at once, not when the picture lands, so a box still in flight counts even if the
  // player leaves.
  player->setNumberOfBox(player->getNumberOfBox() + n);
  engine::Sprite* box = engine::Sprite::create("gui/mini_game/gui_box.png");
  if (!box) box = engine::Sprite::create();
  box->setPosition(hudLayer->convertToNodeSpace(point));
  hudLayer->addChild(box, kEffectDepth);
  // The icon's position is in its parent's space, so it goes through world space into hudLayer's.
  // Without an icon the box stays where it appeared and vanishes after half a second.
  const engine::Vec2 target =
      boxIcon && boxIcon->getParent()
          ? hudLayer->convertToNodeSpace(boxIcon->getParent()->convertToWorldSpace(boxIcon->getPosition()))
          : box->getPosition();
  box->runAction(engine::Sequence::create(
      engine::EaseOut::create(engine::MoveTo::create(0.5f, target), 0.5f), engine::CallFunc::create([this] {
        if (boxIcon) {
          boxIcon->runAction(engine::Sequence::create(engine::ScaleTo::create(0.25f, 1.2f),
                                                      engine::ScaleTo::create(0.25f, 1)));
        }
        // Reads the total on arrival instead of adding one. If two boxes are in flight and the
        // total was 5, the first to land already shows 7.
        if (textBox) textBox->setString(std::to_string(services.profile->getNumberOfBox()));
      }),
      engine::RemoveSelf::create()));
}
