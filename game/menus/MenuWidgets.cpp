/*
 * Gives menu screens their shared behaviour: click listeners, looping button animations, money
 * labels, the flying reward diamond, pop-up placement and the two gift boxes. The functions keep
 * no state of their own; what must last is captured in listeners, actions and pop-up callbacks,
 * several of which hold the services by reference, so the services must outlive them. The gift
 * flow takes two calls: the question starts the host's video, and the reward box pays the diamonds
 * once the caller knows it was watched.
 */
#include "game/menus/MenuWidgets.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/LanguageManager.h"
#include "game/content/ParticleManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/GameState.h"
#include "game/core/Helpers.h"
#include "game/core/HostRequests.h"
#include "game/core/ScreenSize.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/PopUpMessage.h"

namespace {
// The flying diamond's start, relative to its counter; the sprite draws over the panel.
const engine::Vec2 kDiamondStartOffset(-600, -500);
constexpr int kDiamondDepth = 11;
const engine::Color3B kLockedGrey(110, 110, 110);
}  // namespace

// The sound comes before the action, so an action that changes the sound setting should pass
// `silent` and play its own click afterwards. `action` is called unchecked and must not be empty.
void onButtonClick(const Services& services, engine::ui::Button* button, std::function<void()> action,
                   bool silent) {
  if (!button) return;
  button->addClickEventListener(
      [&sounds = services.sounds, action = std::move(action), silent](engine::Ref*) {
        if (!silent) sounds->playEffect("click");
        action();
      });
}

// ScaleTo sets an absolute scale, not a factor, so this suits a node that rests at scale 1;
// another would be pulled to 1.0 in the first round.
engine::Action* createPulse() {
  return engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.03f), engine::ScaleTo::create(0.5f, 1.0f)));
}

// Both sequences last 0.5 s, so growing and hopping stay in step. The moves are relative, +20 then
// −20, and cancel out over a full round; stopped midway, the node stays off its place.
engine::Action* createGiftBounce() {
  auto* grow =
      engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.3f, 1.0f));
  auto* hop = engine::Sequence::create(engine::MoveBy::create(0.2f, engine::Vec2(0, 20)),
                                       engine::MoveBy::create(0.3f, engine::Vec2(0, -20)));
  return engine::RepeatForever::create(engine::Spawn::create(grow, hop));
}

void showMoney(const Services& services, engine::ui::Text* goldText, engine::ui::Text* diamondText) {
  PlayerInfo* player = services.profile.get();
  if (goldText) goldText->setString(services.texts->formatNumber(static_cast<long>(player->getGold())));
  if (diamondText) diamondText->setString(services.texts->formatNumber(static_cast<long>(player->getDiamond())));
}

// The flight takes 1.3 s in all: 0.1 growing, 0.2 settling, 1.0 moving. The end point and the
// label's text are fixed at the start, so later changes to either are not followed. `diamondText`
// is held as a plain pointer and must last until the diamond arrives.
void flyDiamond(const Services& services, engine::Node* moneyPanel, engine::Node* target,
                engine::ui::Text* diamondText, long diamonds) {
  if (!moneyPanel || !target) return;
  engine::Sprite* diamond = createPicture("gui/gui_diamond.png");
  if (!diamond) return;
  const engine::Size size = diamond->getContentSize();
  services.particles->createParticle(engine::Vec2(size.width / 2, size.height / 2), diamond,
                                     "particles/particleDiamond.plist");
  // The target's position is in the panel's coordinates, as the diamond becomes the panel's child
  // too: a target at (700, 600) gives a start at (100, 100).
  diamond->setPosition(target->getPosition() + kDiamondStartOffset);
  moneyPanel->addChild(diamond, kDiamondDepth);
  // The label is written as the diamond arrives, before it goes: a removed node runs nothing more.
  auto* arrive = engine::CallFunc::create([diamondText, text = services.texts->formatNumber(diamonds)] {
    if (diamondText) diamondText->setString(text);
  });
  diamond->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.1f, 1.5f), engine::ScaleTo::create(0.2f, 1.0f),
      engine::EaseOut::create(engine::MoveTo::create(1.0f, target->getPosition()), 1.2f), arrive,
      engine::RemoveSelf::create()));
}

void addPopUp(engine::Node* screen, engine::Node* popUp) {
  // Centred on the visible height, now and whenever the window changes shape.
  auto centre = [](engine::Node* node) {
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    // Half the difference between visible and design height: with 1200 visible and a design height
    // of 1080 the pop-up moves up 60, and on a lower view it moves down.
    node->setPosition(engine::Vec2(0, (visibleHeight - static_cast<float>(DESIGN_SIZE_HEIGHT)) / 2));
  };
  centre(popUp);
  screen->addChild(popUp);
  GameState::addLayoutStep(popUp, centre);
}

void tintLocked(engine::Node* node) {
  if (node) node->setColor(kLockedGrey);
}

// `answered` must not be empty and runs before anything else, so `giftButton` has to survive it:
// on a yes the button is hidden afterwards.
PopUpMessage* createGiftQuestion(const Services& services, int diamonds, engine::Node* giftButton,
                                 std::function<void()> answered) {
  PopUpMessage* question = PopUpMessage::create(true);
  question->setMsg("", services.texts->getText("reward_comfirm"), diamonds);
  question->setCallback([&services, giftButton, answered = std::move(answered)](bool yes) {
    answered();
    if (!yes) return;
    if (giftButton) giftButton->setVisible(false);
    services.host.showVideo();
  });
  return question;
}

// The diamonds are paid here, when the box is made, not when it is closed, so call it once per
// watched video. `closed` must not be empty.
PopUpMessage* createVideoReward(const Services& services, int amount, std::function<void()> closed) {
  services.catalogue->setNumGamePlayReward(0);
  services.profile->addDiamond(amount);
  PopUpMessage* message = PopUpMessage::create(false);
  message->setMsg("", services.texts->getText("reward_msg"), amount);
  message->setCallback([closed = std::move(closed)](bool) { closed(); });
  return message;
}
