#include "game/menus/PopUpSlide.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "game/core/ScreenSize.h"

namespace {
constexpr float kSlideSeconds = 0.3f;
}

void slideDownAndRemove(engine::Node* popUp, engine::Node* layout) {
  layout->stopAllActions();
  layout->runAction(engine::Sequence::create(
      engine::MoveTo::create(kSlideSeconds, engine::Vec2(0, -static_cast<float>(DESIGN_SIZE_HEIGHT))),
      engine::CallFunc::create([popUp] {
        // Removing drops the last hold on the pop-up while its layout's action runs.
        popUp->retain();
        popUp->autorelease();
        popUp->removeFromParent();
      })));
}
