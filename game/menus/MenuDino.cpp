#include "game/menus/MenuDino.h"

#include "engine/scene/Sprite.h"
#include "game/dinosaurs/Dino.h"

Dino* createMenuDino(MapServices& services, engine::Node* parent, engine::Vec2 position, int zOrder) {
  Dino* dino = Dino::create();
  dino->setServices(&services);
  engine::Sprite* sprite = engine::Sprite::create();
  dino->setSprite(sprite);
  if (!dino->init()) return nullptr;
  dino->setIsNotMenu(false);
  sprite->setPosition(position);
  dino->setGroundLevel(position.y);
  parent->addChild(sprite, zOrder);
  return dino;
}
