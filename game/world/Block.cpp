#include "game/world/Block.h"

#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/CameraMasks.h"
#include "game/data/GameData.h"
#include "game/world/MapServices.h"

namespace {

constexpr int kBlockHp = 3;
constexpr int kBlockTag = 2;  // the map finds blocks and boxes by this tag
constexpr const char* kDustParticle = "particle_texture.plist";
// Blocks ask the pickup tracker with this chance in 100.
constexpr int kDropChance = 35;
// The shake's sine advances this fast (radians per second).
constexpr float kShakeFrequency = 20;
// A falling block covers this many points per second of its starting height.
constexpr float kFallSpeed = 400;
// The rubble frame hangs this far above the street from its anchor.
constexpr float kRubbleLift = 60;
const engine::Vec2 kRubbleAnchor(0.5f, 1.4f);
// The climbing lesson is played in this level of the catalogue; its broken blocks are marked.
constexpr int kMarkedLevelIndex = 2;
constexpr float kMarkGrowTime = 0.5f;

}  // namespace

Block* Block::create() {
  auto* block = new Block();
  block->autorelease();
  return block;
}

Block::Block() : MapObject(UNIT_OBSTACLE) {}

Block::~Block() {
  // The fall's last step calls back into the block.
  if (sprite) sprite->stopAllActions();
}

std::string Block::damageFrameName(const std::string& textureName, int level) {
  return textureName.substr(0, textureName.find('.')) + "_" + std::to_string(level) + ".png";
}

std::string Block::rubbleFrameName(const std::string& textureName) {
  return textureName.substr(0, textureName.find('_')) + "_break.png";
}

bool Block::init() {
  if (!GameUnit::init()) return false;
  hp = kBlockHp;
  currentHp = kBlockHp;
  isShake = false;
  shakeAmplitude = 0;
  zOrder = 0;
  if (sprite) {
    sprite->setTag(kBlockTag);
    originPosition = sprite->getPosition();
  }
  return true;
}

void Block::update(float dt) {
  // Only the physics step: blocks are never frozen and never removed by the death timer.
  GameUnit::update(dt);
  if (!isShake || !sprite) return;
  shakePhase += kShakeFrequency * dt;
  if (shakeAmplitude < 0) {
    isShake = false;
    sprite->setPosition(originPosition);
    return;
  }
  sprite->setPosition(
      engine::Vec2(originPosition.x + std::sin(shakePhase) * shakeAmplitude, originPosition.y));
  shakeAmplitude -= shakeDecay * dt;
}

void Block::beAttacked() {
  if (currentHp < 1) return;
  const int before = currentHp;
  --currentHp;
  if (before > 1) {
    setFrame(before == 3 ? 1 : 2);
    spawnDust();
    return;
  }
  if (services) {
    const GameData& catalogue = services->getCatalogue();
    if (!catalogue.getIsEndlessGame() && catalogue.getLevelIndex() == kMarkedLevelIndex) addBrokenMark();
  }
  setFrame(3);
  spawnDust();
  createItemIfNeed();
}

void Block::setFrame(int n) {
  if (!sprite) return;
  sprite->setSpriteFrame(damageFrameName(textureName, n));
}

void Block::shake(float amplitude) {
  shakeAmplitude = amplitude;
  shakeDecay = 2 * amplitude;
  shakePhase = 0;
  isShake = true;
}

void Block::fallDown(float groundY) {
  // A shake would pull the sprite back to its resting place while it falls.
  isShake = false;
  if (isDestroyed || isDown || !sprite) return;
  sprite->removeAllChildren();
  const engine::Vec2 target(sprite->getPositionX(), groundY + kRubbleLift);
  const float duration = sprite->getPositionY() / kFallSpeed;
  sprite->runAction(engine::Sequence::create(engine::MoveTo::create(duration, target),
                                             engine::CallFunc::create([this] { fallToGround(); })));
}

void Block::fallToGround() {
  isDown = true;
  if (!sprite) return;
  sprite->setSpriteFrame(rubbleFrameName(textureName));
  sprite->setAnchorPoint(kRubbleAnchor);
}

void Block::createItemIfNeed() {
  if (!canDropItem) return;
  canDropItem = false;
  if (services && sprite) services->dropRandomItem(kDropChance, parentLayer, sprite->getPosition());
}

void Block::spawnDust() {
  if (services && sprite && parentLayer) {
    services->createParticle(sprite->getPosition(), parentLayer, kDustParticle, std::nullopt);
  }
}

void Block::addBrokenMark() {
  if (!sprite) return;
  engine::Sprite* mark = engine::Sprite::create("x.png");
  if (!mark) return;
  const engine::Size size = sprite->getContentSize();
  mark->setPosition(engine::Vec2(size.width / 2, size.height / 2));
  mark->setCameraMask(kWorldCameraMask, true);
  mark->setScale(0.1f);
  mark->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(kMarkGrowTime, 1.0f)));
  sprite->addChild(mark);
}
