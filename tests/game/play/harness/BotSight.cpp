/*
 * Counts for how many looks in a row each unit and projectile has been in the camera's view, and
 * answers from those counts whether the bot knows of it. look() has to run once a frame before
 * knows() is asked; without the view limit it keeps no counts and everything is known.
 */
#include "game/play/harness/BotSight.h"

#include "engine/scene/Sprite.h"
#include "game/world/MapBullet.h"
#include "game/world/MapGame.h"
#include "game/world/MapObject.h"
#include "game/world/MyCamera.h"

namespace {

// A projectile shows once its picture does: a rocket of a storm waits hidden before it falls.
bool shows(const MapBullet& bullet) {
  const engine::Sprite* sprite = bullet.getSprite();
  return !bullet.getIsDestroyed() && sprite && sprite->isVisible();
}

}  // namespace

void BotSight::note(SeenFrames& seen, SeenFrames& next, const void* thing) {
  const auto before = seen.find(thing);
  next[thing] = before == seen.end() ? 1 : before->second + 1;
}

void BotSight::look(const MapGame& map, const MyCamera& camera) {
  if (!perception.limitedToView) return;
  const float margin = perception.viewMargin;
  SeenFrames nextUnits;
  for (MapObject* unit : map.getMapObjects()) {
    if (camera.isViewable(unit->getUnitPosition(), margin, margin)) note(units, nextUnits, unit);
  }
  SeenFrames nextBullets;
  for (MapBullet* bullet : map.getBullets()) {
    if (shows(*bullet) && camera.isViewable(bullet->getUnitPosition(), margin, margin))
      note(bullets, nextBullets, bullet);
  }
  // Only things seen in this look were copied over, so swapping drops the rest, and their counts
  // restart at 1.
  units.swap(nextUnits);
  bullets.swap(nextBullets);
}

bool BotSight::noticed(const SeenFrames& seen, const void* thing) const {
  if (!perception.limitedToView) return true;
  const auto found = seen.find(thing);
  // Strictly more: with noticeFrames 0 a thing is known at its first look, with 3 at its fourth.
  return found != seen.end() && found->second > perception.noticeFrames;
}

bool BotSight::knows(const MapObject& unit) const { return noticed(units, &unit); }

bool BotSight::knows(const MapBullet& bullet) const { return noticed(bullets, &bullet); }
