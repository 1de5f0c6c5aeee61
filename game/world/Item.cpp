/*
 * Carries a pickup from the drop to its reward. After `addToLayer` it lies still until its age
 * reaches the limit; `update` then calls `onActivate` and, on later frames, `flyToDino`. The life
 * ends in `onEffect`, where a subclass applies its reward before the base drops the sprite and
 * sets `isDestroyed`, the flag by which `ItemFactory` discards the pickup. Money and diamonds go
 * straight from activation to the effect, while meat and energy make the flight.
 */
#include "game/world/Item.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/core/CameraMasks.h"
#include "game/data/PlayerInfo.h"
#include "game/world/MapDino.h"
#include "game/world/MapGame.h"
#include "game/world/MapLevel.h"
#include "game/world/MapServices.h"

namespace {

// Pickups are drawn above everything else in the map layer.
constexpr int kItemDepth = 10000;
constexpr float kLyingSeconds = 0.7f;
// Points per second gained every second while a pickup flies to the dinosaur.
constexpr float kFlightAcceleration = 2000;
// The glows turn once every this many seconds, the soft one the other way.
constexpr float kGlowTurnSeconds = 3;
constexpr int kMoneyEffectGold = 0;
constexpr int kMoneyEffectDiamond = 1;

// When the frame yields no sprite, an empty one takes its place: `flyToDino` gives up without a
// sprite, so the pickup would otherwise never arrive.
engine::Sprite* worldSprite(const char* frame) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  if (!sprite) sprite = engine::Sprite::create();
  sprite->setCameraMask(kWorldCameraMask, true);
  return sprite;
}

void turnForever(engine::Sprite* glow, float degrees) {
  glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(kGlowTurnSeconds, degrees)));
}

}  // namespace

Item::Item(const char* frame) : MapObject(UNIT_OTHER) {
  speed = 0;
  zOrder = kItemDepth;
  setSprite(worldSprite(frame));
  hardGlow = worldSprite("effect_item_glow_hard.png");
  softGlow = worldSprite("effect_item_glow_soft.png");
}

Item::~Item() { removeGlows(); }

void Item::addToLayer(engine::Node* layer, engine::Vec2 position) {
  if (!layer) return;
  for (engine::Sprite* glow : {hardGlow.get(), softGlow.get()}) {
    if (!glow) continue;
    glow->setPosition(position);
    layer->addChild(glow, zOrder);
  }
  setUnitPosition(position);
  setParent(layer);
  if (hardGlow) turnForever(hardGlow.get(), 360);
  if (softGlow) turnForever(softGlow.get(), -360);
}

void Item::removeFromLayer() {
  removeGlows();
  GameUnit::removeFromLayer();
}

// Walks pointers to the members so that the members themselves become null. A repeated call finds
// nothing to do, which lets activation, removal and the destructor all make it.
void Item::removeGlows() {
  for (engine::RefPtr<engine::Sprite>* glow : {&hardGlow, &softGlow}) {
    if (*glow) (*glow)->removeFromParentAndCleanup(true);
    *glow = nullptr;
  }
}

void Item::update(float dt) {
  MapObject::update(dt);
  // The frame that crosses the limit only activates; the flight starts on the next one.
  if (phase == 0 && age >= kLyingSeconds) {
    phase = 1;
    onActivate();
  } else if (phase == 1) {
    flyToDino(dt);
  }
}

void Item::flyToDino(float dt) {
  MapDino* dino = getLevelDino();
  // Without a dinosaur the pickup hovers where it is and gains no speed.
  if (!dino || !sprite) return;
  speed += kFlightAcceleration * dt;
  const engine::Rect box = dino->getInnerBoundingBox();
  const engine::Vec2 target(box.getMidX(), box.getMidY());
  const engine::Vec2 at = sprite->getPosition();
  const float step = speed * dt;
  // The distance is cut to whole points, so a step of 20.5 already arrives from 20.9 away. A step
  // that fails this test is no longer than the distance, so the move below cannot overshoot.
  if (step > std::trunc(at.distance(target))) {
    sprite->setPosition(target);
    // No branch of `update` matches phase 2, so the effect is applied once.
    phase = 2;
    onEffect();
    return;
  }
  sprite->setPosition(at + (target - at).getNormalized() * step);
}

void Item::onActivate() { removeGlows(); }

// The sprite is forgotten here, so an override must call this last: `playMoneyEffect` credits
// nothing once the sprite is gone.
void Item::onEffect() {
  GameUnit::removeFromLayer();
  isDestroyed = true;
}

void Item::playMoneyEffect(int type, int amount) {
  if (map && map->getLevel() && sprite) map->getLevel()->playMoneyEffect(type, amount, sprite->getPosition());
}

namespace {
template <typename T>
T* autoreleased(T* item) {
  item->autorelease();
  return item;
}
}  // namespace

DiamondItem::DiamondItem() : Item("item_diamond.png") {}
DiamondItem* DiamondItem::create() { return autoreleased(new DiamondItem()); }

void DiamondItem::onActivate() {
  Item::onActivate();
  onEffect();
}

void DiamondItem::onEffect() {
  playMoneyEffect(kMoneyEffectDiamond, 1);
  Item::onEffect();
}

MoneyItem::MoneyItem() : Item("item_money.png") {}
MoneyItem* MoneyItem::create() { return autoreleased(new MoneyItem()); }

// The division is in whole numbers, so the bag grows every four levels: 25 for indices 0 to 3, 50
// for 4 to 7, 75 for 8 to 11.
int MoneyItem::amountFor(int levelIndex) { return levelIndex / 4 * 25 + 25; }

void MoneyItem::onActivate() {
  Item::onActivate();
  onEffect();
}

void MoneyItem::onEffect() {
  MapServices* shared = getServices();
  playMoneyEffect(kMoneyEffectGold, amountFor(shared ? shared->getProfile().getLevelIndex() : 0));
  Item::onEffect();
}

MeatItem::MeatItem() : Item("item_meat.png") {}
MeatItem* MeatItem::create() { return autoreleased(new MeatItem()); }

void MeatItem::onEffect() {
  if (MapDino* dino = getLevelDino()) dino->hpUp();
  Item::onEffect();
}

EnergyItem::EnergyItem() : Item("item_energy_can.png") {}
EnergyItem* EnergyItem::create() { return autoreleased(new EnergyItem()); }

void EnergyItem::onEffect() {
  if (MapDino* dino = getLevelDino()) dino->powerUp();
  Item::onEffect();
}
