/*
 * Chooses between a sheet's frame and a loose picture file by asking the Director's sprite frame
 * cache at the moment of the call, so a sheet has to be in the cache before its pictures are asked
 * for by frame name.
 */
#include "game/core/LayoutLookup.h"

#include "engine/app/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"

namespace {

bool inSheet(const std::string& name) {
  return engine::Director::getInstance()->getSpriteFrameCache()->hasSpriteFrame(name);
}

}  // namespace

engine::Sprite* createPicture(const std::string& name) {
  if (inSheet(name)) return engine::Sprite::createWithSpriteFrameName(name);
  return engine::Sprite::create(name);
}

// A null node, or one of neither kind, is left as it is, since both casts then give null.
void showPicture(engine::Node* node, const std::string& name) {
  if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) {
    image->loadTexture(name,
                       inSheet(name) ? engine::ui::TextureResType::PLIST : engine::ui::TextureResType::LOCAL);
  } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
    if (inSheet(name)) {
      sprite->setSpriteFrame(name);
    } else {
      sprite->setTexture(name);
    }
  }
}
