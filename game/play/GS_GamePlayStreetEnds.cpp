// At a street's end the view stops and the dinosaur walks on towards the screen's edge,
// where the on-screen pad (left) and buttons (right) stand: it stops where the whole of it
// is still on the screen, clear of them.
#include <algorithm>
#include <initializer_list>

#include "engine/app/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/dinosaurs/Dino.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/world/MapGame.h"
#include "game/world/MapObject.h"
#include "game/world/MyCamera.h"

namespace {

bool isShown(const engine::Node* node) {
  for (const engine::Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

engine::Rect onScreen(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

}  // namespace

void GS_GamePlay::keepDinoClearOfControls() {
  Dino* dino = level ? level->getDino() : nullptr;
  if (!dino || !dino->getSprite()) return;
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  if (visible.width <= 0) return;
  // How far the shown controls reach in from each side of the screen, in interface points.
  float left = 0;
  float right = 0;
  for (const engine::Node* control : {padBase, static_cast<engine::Node*>(buttonJump),
                                      static_cast<engine::Node*>(buttonBite), static_cast<engine::Node*>(buttonSkill)}) {
    if (!control || !isShown(control)) continue;
    const engine::Rect box = onScreen(control);
    if (box.getMidX() < visible.width / 2) {
      left = std::max(left, box.getMaxX());
    } else {
      right = std::max(right, visible.width - box.getMinX());
    }
  }
  // The world camera may show more of the city across than the interface's width.
  const float worldPerPoint = services.camera->getViewSize().width / visible.width;
  // Its whole picture, whichever way it faces: it may turn round at the end.
  const engine::Rect body = dino->getSprite()->getBoundingBox();
  const float x = dino->getUnitPosition().x;
  const float reach = std::max(x - body.getMinX(), body.getMaxX() - x);
  dino->setStreetMargins(left * worldPerPoint + reach, right * worldPerPoint + reach);
}

void GS_GamePlay::placeDinoClearOfControls() {
  keepDinoClearOfControls();
  Dino* dino = level ? level->getDino() : nullptr;
  if (!dino) return;
  // Where the level starts it may be behind the pad: it starts clear, before play begins,
  // and its sidekick, placed behind it, comes along.
  const float from = dino->getUnitPosition().x;
  dino->stepInsideStreetMargins();
  const float moved = dino->getUnitPosition().x - from;
  if (moved == 0 || !level->getMapGame()) return;
  for (MapObject* sidekick : level->getMapGame()->getBabyDinos())
    sidekick->setUnitPosition(sidekick->getUnitPosition() + engine::Vec2(moved, 0));
}
