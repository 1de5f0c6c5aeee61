#include "game/menus/PopUpSlide.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/scene/Node.h"
#include "game/menus/PopUpPlacement.h"

namespace {
constexpr float kSlideSeconds = 0.3f;
}

void slideDownAndRemove(engine::Node* popUp, engine::Node* layout) {
  PopUpPlacement::release(popUp);
  layout->stopAllActions();
  // Down by the screen's height from the middle, where it stands: a board no taller than the
  // screen is then below its bottom edge at every shape.
  const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
  layout->runAction(engine::Sequence::create(
      engine::MoveBy::create(kSlideSeconds, engine::Vec2(0, -visibleHeight)),
      engine::CallFunc::create([popUp] {
        // Removing drops the last hold on the pop-up while its layout's action runs.
        popUp->retain();
        popUp->autorelease();
        popUp->removeFromParent();
      })));
}
