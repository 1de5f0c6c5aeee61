/*
 * Plays its animation while its age grows, then marks itself destroyed and calls the hatch
 * callback once; with the default hatchTime of 0 it hatches at its first update.
 */
#include "game/dinosaurs/Egg.h"
#include "game/world/MapServices.h"

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"

Egg* Egg::create() {
  auto* egg = new Egg();
  egg->autorelease();
  return egg;
}

void Egg::createNewInstance() {
  // Comes first because the lines below use the sprite.
  MapObject::createNewInstance();
  MapServices* shared = getServices();
  // Without services or a matching animation the egg simply lies still.
  if (engine::Animate* animate = shared ? shared->getAnimate(eggAnimationName) : nullptr) {
    sprite->runAction(engine::RepeatForever::create(animate));
  }
  sprite->setAnchorPoint(engine::Vec2(0.5f, 0.3f));
}

void Egg::update(float dt) {
  MapObject::update(dt);
  if (isDestroyed || age < hatchTime) return;
  isDestroyed = true;
  // The callback may add units to the map; it runs once, the egg already gone.
  if (std::function<void()> hatch = std::move(hatchCallback)) hatch();
}
