// The end of a mini-game run: the score with its best, then the boxes collected, opened one
// tap each for nothing, gold or, rarely, a diamond.

#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/content/LanguageManager.h"
#include "game/content/ParticleManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/Helpers.h"
#include "game/core/LayoutResize.h"
#include "game/core/ScreenNavigator.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/MenuWidgets.h"
#include "game/minigame/GS_MiniGameJump.h"

namespace {

constexpr const char* kEndFile = "EndGame_MiniGameJump.csb";
constexpr int kEndDepth = 30;
constexpr int kRewardDepth = 11;

using engine::ui::Widget;

// A missing node and one of another type both give null, so a layout may lack a widget and the
// code that uses it is skipped.
template <typename T>
T* find(engine::Node* root, const char* name) {
  return dynamic_cast<T*>(engine::ui::Helper::seekNodeByName(root, name));
}

void setTitle(const Services& services, engine::Node* root, const char* name, const char* key) {
  if (auto* button = find<engine::ui::Button>(root, name)) {
    button->setTitleText(services.texts->getText(key));
  }
}

std::string metres(int value) { return std::to_string(value) + "m"; }

// The squash-and-stretch and the hop of a box waiting to be opened, together.
void idleBox(engine::Node* box) {
  auto eased = [](engine::ActionInterval* action) { return engine::EaseInOut::create(action, 2); };
  auto* squash = engine::RepeatForever::create(engine::Sequence::create(
      eased(engine::ScaleTo::create(0.1f, 0.9f, 1.05f)), eased(engine::ScaleTo::create(0.2f, 1, 1)),
      eased(engine::ScaleTo::create(0.2f, 0.9f, 1.05f)), eased(engine::ScaleTo::create(0.1f, 1, 1)),
      eased(engine::ScaleTo::create(0.1f, 1.02f, 0.95f)), eased(engine::ScaleTo::create(0.1f, 1, 1))));
  auto* hop = engine::RepeatForever::create(engine::Sequence::create(
      eased(engine::MoveBy::create(0.3f, engine::Vec2(0, 30))),
      eased(engine::MoveBy::create(0.3f, engine::Vec2(0, -30))), engine::DelayTime::create(0.2f)));
  box->runAction(squash);
  box->runAction(hop);
}

}  // namespace

// Fills in the final distance and the totals, then keeps the widgets and the two box positions in
// members for playBoxEffect, breakBox and showReward. It needs hudLayer to exist already.
void GS_MiniGameJump::loadEndGameLayer() {
  endLayer = engine::ui::LayoutReader::createNode(kEndFile);
  // With an empty node in place of the layout, the lookups below find nothing and their steps are
  // skipped.
  if (!endLayer) endLayer = engine::Node::create();
  hudLayer->addChild(endLayer, kEndDepth, "endGameLayer");
  PlayerInfo* player = services.profile.get();

  engine::Node* panelScore = engine::ui::Helper::seekNodeByName(endLayer, "Panel_score");
  if (auto* score = find<engine::ui::Text>(endLayer, "Text_Score"))
    score->setString(metres(static_cast<int>(distance)));
  auto* best = find<engine::ui::Text>(endLayer, "Text_Score_Best");
  if (distance > static_cast<float>(player->getHighScoreJumpGame())) {
    // The best is stored without its fraction.
    player->setHighScoreJumpGame(static_cast<int>(distance));
    if (best && best->getParent()) {
      // The sparkle goes under the text's own parent because getPosition is given in that parent's
      // coordinates.
      if (engine::ParticleSystem* sparkle = services.particles->createParticle(
              best->getPosition(), best->getParent(), "particles/particleDiamond.plist")) {
        sparkle->setScale(2);
      }
    }
  }
  // Read back after the update above, so a new record shows here at once.
  if (best) best->setString(metres(player->getHighScoreJumpGame()));
  setTitle(services, endLayer, "Button_next", "next");

  panelBox = engine::ui::Helper::seekNodeByName(endLayer, "Panel_box");
  if (panelBox) panelBox->setVisible(false);
  textTip = find<engine::ui::Text>(endLayer, "Text_tip");
  if (textTip) textTip->setString(services.texts->getText("tap_the_box"));
  buttonBox = find<engine::ui::Button>(endLayer, "Button_Box");
  if (buttonBox) {
    buttonBox->setVisible(false);
    // The layout's position is where each box lands and where rewards appear. It has to be read
    // before playBoxEffect moves the button to the counter.
    boxRest = buttonBox->getPosition();
  }
  setTitle(services, endLayer, "Button_replay", "replay");
  setTitle(services, endLayer, "Button_quit", "quit");
  endTextDiamond = find<engine::ui::Text>(endLayer, "Text_diamond");
  endTextMoney = find<engine::ui::Text>(endLayer, "Text_money");
  endTextBox = find<engine::ui::Text>(endLayer, "Text_box");
  refreshEndMoney();
  if (endTextBox) endTextBox->setString(std::to_string(player->getNumberOfBox()));

  resize(endLayer);
  if (endTextBox && endTextBox->getParent() && panelBox) {
    // The counter's position goes through world coordinates into the panel's, which makes it the
    // start of each box's flight. This comes after the resize so that it uses the final layout.
    boxHome =
        panelBox->convertToNodeSpace(endTextBox->getParent()->convertToWorldSpace(endTextBox->getPosition()));
  }
  player->saveGame();

  onButtonClick(services, find<engine::ui::Button>(endLayer, "Button_next"), [this, panelScore] {
    if (panelScore) panelScore->setVisible(false);
    if (panelBox) panelBox->setVisible(true);
    // The tip is for the first box; without one there is nothing to tap.
    if (textTip) textTip->setVisible(services.profile->getNumberOfBox() > 0);
    playBoxEffect(0);
  });
  onButtonClick(services, find<engine::ui::Button>(endLayer, "Button_replay"), [this] { resetGame(); });
  onButtonClick(services, find<engine::ui::Button>(endLayer, "Button_quit"),
                [this] { services.navigator.open(SCREEN_CHOOSE_LEVEL); });
  if (buttonBox) {
    // Reacts to the press itself, not the release. Hiding the button at once makes the visibility
    // test reject another press until playBoxEffect shows the next box. A box can be tapped while
    // it is still flying, so the pieces burst from its current position.
    buttonBox->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
      if (type != Widget::TouchEventType::BEGAN || !buttonBox->isVisible()) return;
      services.sounds->playEffect("dino_attack_1");
      if (textTip) textTip->setVisible(false);
      buttonBox->setVisible(false);
      buttonBox->stopAllActions();
      engine::Node* parent = buttonBox->getParent();
      for (const char* file : {"particle_texture.plist", "particles/box_piece_texture.plist"}) {
        if (engine::ParticleSystem* pieces =
                services.particles->createParticle(buttonBox->getPosition(), parent, file)) {
          pieces->setScale(1.5f);
        }
      }
      // This comes last because it may queue the next box's flight on the same button, which the
      // stopAllActions above would cancel.
      breakBox();
    });
  }
}

void GS_MiniGameJump::refreshEndMoney() {
  PlayerInfo* player = services.profile.get();
  // The money is kept as a float; it is shown as the whole number it is, as on the level's display.
  if (endTextDiamond) endTextDiamond->setString(services.texts->formatNumber(static_cast<long>(player->getDiamond())));
  if (endTextMoney) endTextMoney->setString(services.texts->formatNumber(static_cast<long>(player->getGold())));
}

// Sends one box from the counter to its resting place, then starts its idle loop. The button stays
// hidden during the delay, having been hidden at loading or by the tap.
void GS_MiniGameJump::playBoxEffect(float delay) {
  if (!buttonBox || services.profile->getNumberOfBox() < 1) return;
  // The endless idle loops would fight the flight, and a box stopped in mid-squash would keep its
  // distorted scale without the reset below.
  buttonBox->stopAllActions();
  buttonBox->setPosition(boxHome);
  buttonBox->setScale(1);
  buttonBox->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay), engine::CallFunc::create([this] {
        // The box in flight has already left the counter: with 3 boxes owned it shows 2. The owned
        // number itself drops only in breakBox.
        if (endTextBox) endTextBox->setString(std::to_string(services.profile->getNumberOfBox() - 1));
        buttonBox->setVisible(true);
      }),
      engine::JumpTo::create(1, boxRest, 200, 1), engine::CallFunc::create([this] { idleBox(buttonBox); })));
}

// Does not check the number of boxes itself, so one must be left when it is called.
void GS_MiniGameJump::breakBox() {
  PlayerInfo* player = services.profile.get();
  // Out of 100 rolls, 1 to 10 give nothing, 11 to 30 give 1 to 5 gold, 31 to 80 give 10, 15, 20 or
  // 25, 81 to 97 give 50 to 100 in tens, and 98 to 100 give a diamond.
  const int c = engine::random(1, 100);
  float nextBox = 0.2f;
  engine::Node* reward = nullptr;
  if (c >= 11 && c <= 97) {
    int gold = 0;
    if (c <= 30) {
      gold = engine::random(1, 5);
    } else if (c <= 80) {
      gold = 5 * engine::random(2, 5);
    } else {
      gold = 10 * engine::random(5, 10);
    }
    engine::Sprite* coin = engine::Sprite::create("item_money.png");
    if (!coin) coin = engine::Sprite::create();
    // The character map starts at '.', and '/' comes before '0', so the digits begin at its third
    // glyph.
    if (engine::Label* number = engine::Label::createWithCharMap("gui/atlas_money.png", 26, 35, '.')) {
      number->setString(std::to_string(gold));
      number->setPosition(engine::Vec2(coin->getContentSize().width / 2, coin->getContentSize().height / 2));
      coin->addChild(number, kRewardDepth);
    }
    player->setGold(player->getGold() + gold);
    nextBox = 0.4f;
    reward = coin;
  } else if (c >= 98) {
    engine::Sprite* diamond = engine::Sprite::create("item_diamond.png");
    if (!diamond) diamond = engine::Sprite::create();
    // As a child of the diamond, the effect grows, rises and disappears with it.
    services.particles->createParticle(
        engine::Vec2(diamond->getContentSize().width / 2, diamond->getContentSize().height / 2), diamond,
        "particles/particleDiamond.plist");
    player->addDiamond(1);
    nextBox = 1.5f;
    reward = diamond;
  }
  if (reward) showReward(reward);
  // Must come before playBoxEffect, which reads this number: after the last box it finds 0 and
  // returns, leaving the button hidden.
  player->setNumberOfBox(player->getNumberOfBox() - 1);
  refreshEndMoney();
  player->saveMoney();
  playBoxEffect(nextBox);
}

// The reward pops up where the box rested, rises and fades, then removes itself after 1.8 seconds.
// The next box does not wait for that: after gold it sets off 0.4 seconds after the tap.
void GS_MiniGameJump::showReward(engine::Node* reward) {
  engine::Node* parent = buttonBox ? buttonBox->getParent() : hudLayer;
  reward->setPosition(boxRest);
  reward->setScale(0.1f);
  parent->addChild(reward, kRewardDepth);
  reward->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 2),
                                             engine::MoveBy::create(1, engine::Vec2(0, 100)),
                                             engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
}
