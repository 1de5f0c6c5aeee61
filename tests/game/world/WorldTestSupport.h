#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/world/Building.h"
#include "game/world/MapBullet.h"
#include "game/world/MapDino.h"
#include "game/world/MapLevel.h"
#include "game/world/MapObject.h"
#include "game/world/MapServices.h"
#include "game/world/SessionMapServices.h"
#include "game/world/MyCamera.h"
#include "support/EngineFixture.h"
#include "support/LayerSessions.h"
#include "support/LogCapture.h"

// Doubles of what the world asks of the subsystems above it, and small helpers.

// The session's map services with the sounds, particles and drops recorded instead of played,
// shown and made.
struct RecordingServices : SessionMapServices {
  explicit RecordingServices(WorldSession& session)
      : SessionMapServices(session.profile, session.catalogue, session.sounds, session.particles,
                           session.animations, session.camera, session.items) {}
  struct Particle {
    engine::Vec2 position;
    engine::Node* parent;
    std::string file;
    std::optional<float> duration;
  };
  struct Drop {
    int chance;
    engine::Node* layer;
    engine::Vec2 position;
  };
  void playEffect(const std::string& name) override { sounds.push_back(name); }
  engine::ParticleSystem* createParticle(engine::Vec2 position, engine::Node* parent, const std::string& file,
                                         std::optional<float> duration) override {
    particles.push_back({position, parent, file, duration});
    return nullptr;
  }
  void dropRandomItem(int chance, engine::Node* layer, engine::Vec2 position) override {
    drops.push_back({chance, layer, position});
  }
  int soundCount(const std::string& name) const {
    int n = 0;
    for (const std::string& s : sounds) n += s == name;
    return n;
  }
  std::vector<std::string> sounds;
  std::vector<Particle> particles;
  std::vector<Drop> drops;
};

// A dinosaur with a settable state, attack box and hurt box.
class FakeDino : public MapDino {
 public:
  static FakeDino* create() {
    auto* dino = new FakeDino();
    dino->setSprite(engine::Sprite::create());
    dino->autorelease();
    return dino;
  }
  DinoState getState() const override { return state; }
  DirectionMove getDirectionMove() const override { return direction; }
  Building* getTargetBuilding() const override { return targetBuilding; }
  void setHasTarget(bool value) override { hasTarget = value; }
  void setIsNearHuman(bool value) override { nearHuman = value; }
  void setIsNearVehicle(bool value) override { nearVehicle = value; }
  // Hits on the dinosaur are tested against the hurt box, while getBoundingBox reports the attack
  // box, so a test can place the two independently.
  bool intersect(const engine::Rect& rect) const override { return hurtBox.intersectsRect(rect); }
  // Damage is only summed and leaves the state alone, so a test that needs a dying dinosaur sets
  // the state itself.
  void beHit(int damage) override { damageTaken += damage; }
  // Sums the amounts into `healed`; the overload without an argument counts its calls in `heals`,
  // so a test can tell which one was used.
  void hpUp(int amount) override { healed += amount; }
  engine::Rect getBoundingBox() const override { return attackBox; }
  engine::Rect getInnerBoundingBox() const override { return innerBox; }
  void hpUp() override { ++heals; }
  void powerUp() override { ++powerUps; }
  int getNumberHumanKilled() const override { return humans; }
  void setNumberHumanKilled(int value) override { humans = value; }
  int getNumberVehicleKilled() const override { return vehicles; }
  void setNumberVehicleKilled(int value) override { vehicles = value; }
  int getNumberBuildingKilled() const override { return buildingsKilled; }
  void setNumberBuildingKilled(int value) override { buildingsKilled = value; }

  DinoState state = DINO_IDLE;
  DirectionMove direction = MOVE_RIGHT;
  Building* targetBuilding = nullptr;
  // Default-built, so a test about attacks has to give it a position and size first.
  engine::Rect attackBox;
  // Far from everything unless a test moves it.
  engine::Rect hurtBox{-100000, -100000, 1, 1};
  engine::Rect innerBox{-100000, -100000, 1, 1};
  int heals = 0;
  int powerUps = 0;
  bool hasTarget = false;
  bool nearHuman = false;
  bool nearVehicle = false;
  int damageTaken = 0;
  int healed = 0;
  int humans = 0;
  int vehicles = 0;
  int buildingsKilled = 0;
};

struct FakeLevel : MapLevel {
  MapDino* getDino() const override { return dino; }
  float getMinX() const override { return minX; }
  float getMaxX() const override { return maxX; }
  void rocketStorm(int count) override { storms.push_back(count); }
  void playMoneyEffect(int kind, int amount, engine::Vec2 worldPosition) override {
    // Reward can be used ahead of its declaration because member function bodies are compiled with
    // the whole class known.
    rewards.push_back({kind, amount, worldPosition});
  }
  struct Reward {
    int kind;
    int amount;
    engine::Vec2 position;
  };
  // Not owned, and null until a test supplies a dinosaur, which must then outlive its use by the
  // level.
  MapDino* dino = nullptr;
  float minX = 0;
  float maxX = 10000;
  std::vector<Reward> rewards;
  std::vector<int> storms;
};

// A map object that counts the hits it takes; its tag, unit type and box are the test's.
class ProbeObject : public MapObject {
 public:
  static ProbeObject* create(int tag, UnitType type, engine::Vec2 position,
                             engine::Rect box = {-10, -10, 20, 20}) {
    auto* object = new ProbeObject(type, tag);
    // Has to come before the position is set, because this call is what makes the sprite.
    object->createNewInstance();
    object->getSprite()->setPosition(position);
    object->setBounding(box);
    object->autorelease();
    return object;
  }
  // Counts without destroying the object, so one probe can show repeated hits.
  void beAttacked() override { ++hits; }
  // Units tag their own sprites.
  void createNewInstance() override {
    // The base makes the sprite, so the tag can only be put on it afterwards; the constructor
    // would be too early.
    MapObject::createNewInstance();
    sprite->setTag(tag);
  }
  int hits = 0;

 private:
  ProbeObject(UnitType type, int tag) : MapObject(type), tag(tag) {}
  int tag;
};

// A projectile that moves by its velocity each update and is used up by `uses` hits.
class FakeBullet : public MapBullet {
 public:
  static FakeBullet* create(engine::Vec2 position, int damage = 7) {
    auto* bullet = new FakeBullet();
    bullet->setSprite(engine::Sprite::create());
    bullet->getSprite()->setPosition(position);
    bullet->setBounding({-5, -5, 10, 10});
    bullet->damage = damage;
    bullet->autorelease();
    return bullet;
  }
  int getDamage() const override { return damage; }
  // With the default of one use, the bullet is available until its first hitObject call and not
  // after it.
  bool getIsAvailable() const override { return uses > 0; }
  // Marks the bullet destroyed but leaves `uses` alone, whereas hitObject spends a use without
  // destroying it. The separate counters show which path the world took.
  void hit() override {
    ++hits;
    isDestroyed = true;
  }
  void hitObject(GameUnit* unit) override {
    touched.push_back(unit);
    --uses;
    // Runs last, so the callback already sees the unit recorded and the use spent. The check is
    // needed because calling an empty std::function throws.
    if (onHit) onHit();
  }
  std::function<void()> onHit;
  int damage = 0;
  int uses = 1;
  int hits = 0;
  std::vector<GameUnit*> touched;
};

// Registers sprite frames under the given names, all showing one small texture.
inline void addTestFrames(const std::vector<std::string>& names) {
  // Each frame its own rectangle of one texture, so a sprite shows which one it has.
  const int width = 4 * static_cast<int>(names.size());
  const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * 4 * 4, 255);
  engine::Texture2D* texture = engine::Texture2D::createWithRGBA(pixels.data(), width, 4);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const engine::Rect rect(4.0f * static_cast<float>(i), 0, 4, 4);
    engine::Director::getInstance()->getSpriteFrameCache()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, rect), names[i]);
  }
}

// The name of the frame a sprite shows, among the given candidates ("" when none).
inline std::string shownFrame(engine::Sprite* sprite, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (sprite->isFrameDisplayed(
            engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(name)))
      return name;
  }
  return "";
}

// The engine running a scene with a map layer, and a session of the world's services (the
// camera, the pickups, the content and the profile) made afresh for every test.
class WorldFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = runScene();
    layer = engine::Layer::create();
    scene->addChild(layer);
  }

  // Made before and dropped after everything of the derived fixtures (their maps and units),
  // and after the engine's TearDown has taken the scene down.
  WorldSession session;

  // Both pointers are borrowed from the running scene and are not to be used after TearDown.
  engine::Scene* scene = nullptr;
  engine::Layer* layer = nullptr;
};
