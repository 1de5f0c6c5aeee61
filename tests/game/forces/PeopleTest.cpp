/*
 * Drives people on the map, armed and unarmed, through bites, throws, falls, parachute landings
 * and gunfire, and checks their state, speed, rewards and shots after a set number of frames. Each
 * case puts a unit on the map ready for use, sets the dinosaur's place, facing and state where
 * these matter, triggers one event and then advances time by sixtieths of a second. Map time and
 * the fixture's own step are advanced separately, and the waits for a dead body's removal need the
 * latter. The dinosaur, level and map are shared by all steps of a case, so loops reset what the
 * previous round changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ForcesTestSupport.h"
#include "game/forces/ArmedPeople.h"
#include "game/forces/ForceUnits.h"
#include "game/forces/NormalBullet.h"
#include "game/forces/People.h"
#include "game/forces/Sheriff.h"

namespace {

// Frame counts in the tests convert to time through this: 30 frames are half a second, 90 are one
// and a half.
constexpr float kDt = 1.0f / 60;

class PeopleTest : public ForcesFixture {
 protected:
  // A unit set up the way a spawn rule sets it up, on the map at `position`.
  template <typename T>
  T* spawn(engine::Vec2 position, bool airDrop = false) {
    // The air-drop flag, position, ground and bounding are set before init, and the map receives
    // the unit only after it. Tests work with the bare pointer, so they must not touch a unit
    // again once it has been removed from the map.
    T* unit = T::create();
    unit->createNewInstance();
    unit->setIsAirDrop(airDrop);
    unit->setUnitPosition(position);
    unit->setGroundLevel(kStreet);
    unit->setBounding({-19, 1, 34, 64});
    // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(unit->init());
    map.pushMapObject(unit);
    return unit;
  }
  // Updates the map alone. Tests that wait for a body to disappear call step as well.
  void stepMap(int frames) {
    for (int i = 0; i < frames; ++i) map.update(kDt);
  }
  // The state stays as set until a test changes it, so a test that wants the bite to be over has
  // to set DINO_IDLE itself.
  void placeDino(engine::Vec2 at, DirectionMove facing, DinoState state) {
    dino->setUnitPosition(at);
    dino->direction = facing;
    dino->state = state;
  }
};

// The sign of r is the side: the person stands at mouth minus r, so a positive r is left of the
// mouth. Facing right, a person is still thrown at -170 and no longer at 171.
TEST_F(PeopleTest, AnEatingBiteThrowsPeopleWithinReachOfTheMouthAndKnocksTheRestAway) {
  struct Case {
    DirectionMove facing;
    float r;  // the person's offset from the mouth, as the throw measures it
    bool thrown;
  };
  const std::vector<Case> cases = {
      {MOVE_RIGHT, 150, true}, {MOVE_RIGHT, -170, true}, {MOVE_RIGHT, 171, false},
      {MOVE_LEFT, 150, true},  {MOVE_LEFT, -171, false},
  };
  for (const Case& c : cases) {
    placeDino({3000, kStreet}, c.facing, DINO_PRE_EAT);
    // The mouth lies 20 right of the dinosaur's position when it faces right and 50 left when it
    // faces left. With r = 150 facing right the person stands at 3000 + 20 - 150 = 2870.
    const float mouth = c.facing == MOVE_RIGHT ? 20.0f : -50.0f;
    People* person = spawn<People>({3000 + mouth - c.r, kStreet});
    person->beAttacked();
    if (c.thrown) {
      EXPECT_EQ(person->getState(), MO_THROWN) << c.r;
      // The sideways speed grows with the offset and carries its sign, so the person flies towards
      // the mouth: r = 150 gives 270 to the right, r = -170 gives -306 to the left.
      EXPECT_FLOAT_EQ(person->getVelocity().x, 1.8f * c.r);
      EXPECT_FLOAT_EQ(person->getVelocity().y, 650);
      // The throw lifts the person 120 at once, before any update has run.
      EXPECT_FLOAT_EQ(person->getUnitPosition().y, kStreet + 120);
      EXPECT_EQ(person->getPower(), 0);
    } else {
      EXPECT_EQ(person->getState(), MO_DEAD) << c.r;
      EXPECT_FLOAT_EQ(person->getVelocity().y, 400);
      EXPECT_LE(std::fabs(person->getVelocity().x), 200);
    }
  }
}

TEST_F(PeopleTest, AThrownPersonFallingIntoTheDinosaurIsEatenForGoldAndHealth) {
  placeDino({3000, kStreet}, MOVE_RIGHT, DINO_PRE_EAT);
  // Anchored at the middle of its bottom edge, the picture reaches 150 to either side and 300 up,
  // which gives the falling person something to meet.
  dino->getSprite()->setContentSize({300, 300});
  dino->getSprite()->setAnchorPoint({0.5f, 0});
  People* person = spawn<People>({2900, kStreet});
  person->beAttacked();
  ASSERT_EQ(person->getState(), MO_THROWN);
  int frames = 0;
  while (!person->getIsDestroyed()) {
    // The first pass is exempt, because no update has run yet. After that, being on the ground
    // means the mouth was missed.
    ASSERT_FALSE(!person->getIsAir() && frames > 0) << "it landed uneaten";
    ASSERT_LT(++frames, 200);
    map.update(kDt);
  }
  EXPECT_LE(person->getVelocity().y, -480) << "only the fall into the mouth eats";
  EXPECT_EQ(dino->healed, Human::kEatenHeal);
  ASSERT_EQ(level.rewards.size(), 1u);
  EXPECT_EQ(level.rewards[0].kind, 0);
  const int gold = level.rewards[0].amount;
  // The amount is a draw of 1 to 10 times 1, 10 or 100. For a draw of 7 that is 7, 70 or 700, all
  // of which pass.
  EXPECT_TRUE((gold >= 1 && gold <= 10) || (gold % 10 == 0 && gold <= 1000)) << gold;
  map.removeDestroyedObject();
  // The dinosaur's count of people is read after the destroyed person has been taken off the map.
  EXPECT_EQ(dino->humans, 1);
}

TEST_F(PeopleTest, TheGoldOfAnEatenPersonFollowsItsBonusDraw) {
  // The four draws of an eaten person: the offset (two), the gold, the bonus.
  auto drawsFor = [](std::uint32_t seed) {
    // Repeats the unit's draws in the same order and with the same ranges. A draw added, dropped
    // or moved in the unit would shift the ones after it, and the gold predicted here would no
    // longer match.
    engine::Random::getInstance().seed(seed);
    engine::random(-150, 150);
    engine::random(-100, 100);
    const int gold = engine::random(1, 10);
    return std::pair(gold, engine::random(0, 100));
  };
  struct Case {
    int bonus;  // the wanted bonus draw
    int power;
    int factor;
  };
  // With no power left, a bonus draw of 20 multiplies the gold by 100 and a draw of 3 by 10, while
  // 50 leaves it alone. A person who still has power gets no multiplier even at 20.
  for (const Case& c : {Case{20, 0, 100}, Case{3, 0, 10}, Case{20, 1, 1}, Case{50, 0, 1}}) {
    // Tries seeds from 1 upwards until the fourth draw is the wanted bonus. The gold for that seed
    // is then known before the person is eaten.
    std::uint32_t seed = 1;
    while (drawsFor(seed).second != c.bonus) ++seed;
    const int gold = drawsFor(seed).first;
    // Rewards of the previous case would otherwise make the size check below fail.
    level.rewards.clear();
    placeDino({3000, kStreet}, MOVE_RIGHT, DINO_PRE_EAT);
    dino->getSprite()->setContentSize({300, 300});
    dino->getSprite()->setAnchorPoint({0.5f, 0});
    People* person = spawn<People>({3000, kStreet + 150});
    person->setPower(c.power);
    person->setController(nullptr);  // its decisions would draw too
    // Faster than the fall of 480 that eating needs, so a single update is enough.
    person->setVelocity({0, -500});
    person->setIsAir(true);
    // Seeded last, right before the update, so that draws made while spawning do not use up the
    // sequence.
    engine::Random::getInstance().seed(seed);
    person->update(kDt);
    ASSERT_TRUE(person->getIsDestroyed());
    ASSERT_EQ(level.rewards.size(), 1u);
    EXPECT_EQ(level.rewards[0].amount, gold * c.factor) << "bonus " << c.bonus << ", power " << c.power;
  }
}

TEST_F(PeopleTest, AKnockedAwayPersonLiesDeadForASecondAfterLandingAndIsRemoved) {
  People* person = spawn<People>({1000, kStreet});
  person->beAttacked();
  EXPECT_EQ(person->getState(), MO_DEAD);
  int frames = 0;
  // The second condition makes the loop run at least once, whatever the air flag says right after
  // the knock.
  while (person->getIsAir() || frames == 0) {
    stepMap(1);
    ASSERT_LT(++frames, 200);
  }
  EXPECT_FLOAT_EQ(person->getSprite()->getRotation(), 90);
  EXPECT_FALSE(person->getIsDestroyed());
  // Lying still, whatever its controller decides, until the second is up.
  for (int i = 0; i < 59; ++i) {
    // 59 frames are just under a second, so the body must still be there. The three steps after
    // the loop bring the total to 62 frames, past the second, and leave a little room for
    // rounding.
    step(kDt);
    stepMap(1);
    EXPECT_EQ(person->getState(), MO_DEAD);
  }
  step(kDt, 3);
  EXPECT_TRUE(person->getIsDestroyed());
}

TEST_F(PeopleTest, AThrownPersonWhoMissesTheMouthSurvivesTheLandingHalfTheTime) {
  placeDino({3000, kStreet}, MOVE_RIGHT, DINO_PRE_EAT);
  int survived = 0;
  const int runs = 200;
  for (int i = 0; i < runs; ++i) {
    People* person = spawn<People>({2900, kStreet});
    person->beAttacked();
    dino->state = DINO_IDLE;  // the bite is over before the person comes down
    // The person is updated directly, without the map. A survivor may still be in the thrown state
    // when it touches down, which would keep this loop going, hence the break once it is no longer
    // in the air.
    while (person->getIsAir() || person->getState() == MO_THROWN) {
      person->update(kDt);
      if (!person->getIsAir() && person->getState() == MO_THROWN) break;
    }
    survived += person->getState() != MO_DEAD;
    // Back to biting, or the next person would not be thrown.
    dino->state = DINO_PRE_EAT;
  }
  // With 200 even chances the spread is about 7, so a margin of 30 is more than four times that
  // and rarely fails by luck.
  EXPECT_GT(survived, runs / 2 - 30);
  EXPECT_LT(survived, runs / 2 + 30);
}

TEST_F(PeopleTest, ACivilianWalksItsStepsTowardsItsTargetAndStandsThere) {
  People* person = spawn<People>({1000, kStreet});
  const float speed = person->getSpeed();
  EXPECT_GE(speed, 3.0f);
  EXPECT_LE(speed, 4.5f);
  // Ten steps end one point short of the target. At speed 3 the target is 1031 and the person
  // reaches 1030; the point left is less than a step, so the eleventh update stands still. Speed
  // counts points per update, not per second.
  person->setTargetPosition({1000 + 10 * speed + 1, kStreet});
  // Its controller would re-plan; these steps are its own.
  person->setController(nullptr);
  for (int i = 0; i < 10; ++i) person->update(kDt);
  EXPECT_NEAR(person->getUnitPosition().x, 1000 + 10 * speed, 1e-3);
  EXPECT_EQ(person->getState(), MO_MOVE);
  EXPECT_EQ(person->getDirectionMove(), MO_DIR_RIGHT);
  EXPECT_TRUE(person->getSprite()->isFlippedX());
  person->update(kDt);
  EXPECT_EQ(person->getState(), MO_IDLE) << "within a step of its target it stands";
}

// A bite outside the eating throw, and a sidekick's knock-up, send a person up at 400 and
// sideways at a speed drawn from −200..200.
TEST_F(PeopleTest, AKnockSendsAPersonSidewaysAtADrawnSpeed) {
  struct Case {
    const char* what;
    void (*knock)(Human*);
    bool dies;
  };
  const Case cases[] = {{"a bite", [](Human* person) { person->beAttacked(); }, true},
                        {"a knock-up", [](Human* person) { person->knockUp(); }, false}};
  for (const Case& c : cases) {
    float least = 1e9f, most = -1e9f;
    for (int i = 0; i < 100; ++i) {
      People* person = spawn<People>({1000, kStreet});
      c.knock(person);
      EXPECT_FLOAT_EQ(person->getVelocity().y, 400) << c.what;
      EXPECT_EQ(person->getState() == MO_DEAD, c.dies) << c.what;
      least = std::min(least, person->getVelocity().x);
      most = std::max(most, person->getVelocity().x);
      person->setIsDestroyed(true);
      stepMap(1);
    }
    EXPECT_GE(least, -200) << c.what;
    EXPECT_LE(most, 200) << c.what;
    // The range is 400 wide, so 100 draws should come close to both ends. A fixed speed or a
    // narrower range would fail here.
    EXPECT_GT(most - least, 360) << c.what << ": drawn over the whole range";
  }
}

TEST_F(PeopleTest, AKnockUpLiftsAPersonWithoutHurtingIt) {
  People* person = spawn<People>({1000, kStreet});
  person->knockUp();
  EXPECT_FLOAT_EQ(person->getVelocity().y, 400);
  EXPECT_LE(std::fabs(person->getVelocity().x), 200);
  EXPECT_NE(person->getState(), MO_DEAD);
  // A soldier under a parachute is not lifted: his vertical speed stays 0.
  Soldier* floating = spawn<Soldier>({1000, kStreet + 500}, true);
  floating->knockUp();
  EXPECT_FLOAT_EQ(floating->getVelocity().y, 0);
}

class ArmedPeopleTest : public PeopleTest {
 protected:
  // The frame has to be registered before inPosition gives it to a sprite.
  void SetUp() override {
    PeopleTest::SetUp();
    addTestFrames({"person_test.png"});
  }
  // An armed person standing at its spot, 500 left of the dinosaur, with a 40 × 100 picture.
  template <typename T>
  T* inPosition(float distance = 500) {
    // The controller is dropped so that no decision moves the unit out of its place. The picture's
    // size matters too, since the muzzle position is worked out from it.
    T* unit = spawn<T>({5000 - distance, kStreet});
    unit->getSprite()->setSpriteFrame("person_test.png");
    unit->getSprite()->setContentSize({40, 100});
    unit->setController(nullptr);
    return unit;
  }
  // The frames (from 1) in which a shot left, over `frames` frames.
  std::vector<int> shotFrames(int frames) {
    // A shot shows as growth of the bullet list from one frame to the next. The baseline is taken
    // anew each frame, so bullets that leave the list do not hide later shots, but two shots in
    // one frame count as one.
    std::vector<int> shots;
    std::size_t before = map.getBullets().size();
    for (int i = 1; i <= frames; ++i) {
      map.update(kDt);
      if (map.getBullets().size() > before) shots.push_back(i);
      before = map.getBullets().size();
    }
    return shots;
  }
};

TEST_F(ArmedPeopleTest, EachKindShootsAtItsOwnRateFromItsFirstDelay) {
  struct Case {
    const char* what;
    std::function<MapObject*()> make;
    int firstShot;  // frames into its life (60 a second)
    int gap;        // frames between shots
    int damage;
  };
  const std::vector<Case> cases = {
      {"soldier", [this] { return inPosition<Soldier>(); }, 1, 30, 3},
      {"policeman", [this] { return inPosition<Police>(); }, 1, 60, 2},
      {"bazooka", [this] { return inPosition<BazookaSoldier>(); }, 90, 90, 10},
      {"sheriff", [this] { return inPosition<Sheriff>(); }, 1, 60, 10},
  };
  // A shot leaves once the timer is below 0: in the frame the time is up or the next one,
  // as the sixtieths add up.
  auto near = [](int frames, int wanted) { return frames == wanted || frames == wanted + 1; };
  for (const Case& c : cases) {
    MapObject* unit = c.make();
    // 200 frames are enough for the slowest kind to fire twice, at about 90 and 180, so its gap is
    // checked as well.
    const std::vector<int> shots = shotFrames(200);
    ASSERT_FALSE(shots.empty()) << c.what;
    EXPECT_PRED2(near, shots.front(), c.firstShot) << c.what;
    for (std::size_t i = 1; i < shots.size(); ++i)
      EXPECT_PRED2(near, shots[i] - shots[i - 1], c.gap) << c.what;
    EXPECT_EQ(map.getBullets().back()->getDamage(), c.damage) << c.what;
    EXPECT_EQ(unit->getState(), MO_ATTACK);
    EXPECT_EQ(unit->getDirectionMove(), MO_DIR_RIGHT) << "it faces the dinosaur";
    // Taken off the map so that its shots are not counted for the next kind.
    unit->setIsDestroyed(true);
    map.removeDestroyedObject();
  }
}

TEST_F(ArmedPeopleTest, ASoldiersBulletLeavesFromItsGunTowardsTheDinosaur) {
  Soldier* soldier = inPosition<Soldier>();
  stepMap(1);
  ASSERT_EQ(map.getBullets().size(), 1u);
  auto* bullet = dynamic_cast<NormalBullet*>(map.getBullets()[0]);
  ASSERT_NE(bullet, nullptr);
  EXPECT_FALSE(bullet->getIsCannon());
  // Fired and moved one step in the same frame: from (x + w, y + h − 30).
  const engine::Vec2 start(4500 + 40, kStreet + 100 - 30);
  // The start is (4540, 190), and one step of a bullet is 10 long.
  EXPECT_NEAR(bullet->getUnitPosition().distance(start), 10, 1e-3);
  EXPECT_GT(bullet->getDirection().x, 0.9f);
  EXPECT_GE(bullet->getDirection().y, 0) << "aimed a little high, never low";
  EXPECT_EQ(soldier->getGun().getMuzzleFlash()->getParent(), soldier->getSprite());
}

TEST_F(ArmedPeopleTest, ABazookaFiresAShellTurnedAlongItsAimAndNothingBeyondItsRange) {
  // At 601 it holds its fire for 200 frames, although its first shot would be due at 90. It is
  // removed before the second one is placed at 500.
  BazookaSoldier* far = inPosition<BazookaSoldier>(601);
  EXPECT_TRUE(shotFrames(200).empty());
  far->setIsDestroyed(true);
  map.removeDestroyedObject();
  inPosition<BazookaSoldier>(500);
  // 100 frames cover the first shot at about 90 but not the second at about 180.
  const std::vector<int> shots = shotFrames(100);
  ASSERT_EQ(shots.size(), 1u);
  auto* shell = dynamic_cast<NormalBullet*>(map.getBullets()[0]);
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(shell->getIsCannon());
  EXPECT_TRUE(shell->getIsFlipped()) << "fired facing right";
  // Aimed level at the dinosaur: the sprite angle of 0 radians is -90, turned by +90.
  EXPECT_NEAR(shell->getSprite()->getRotation(), 0, 1e-3);
}

TEST_F(ArmedPeopleTest, AParachutingSoldierFloatsDownAndLandsWithoutItsParachute) {
  Soldier* soldier = spawn<Soldier>({4000, kStreet + 300}, true);
  ASSERT_NE(soldier->getParachute(), nullptr);
  EXPECT_EQ(soldier->getParachute()->getParent(), soldier->getSprite());
  EXPECT_EQ(soldier->getParachute()->getPosition(), engine::Vec2(45, 120)) << "above the soldier's head";
  EXPECT_TRUE(soldier->getIsFlyUnit());
  // 61 frames at 70 per second squared give a speed of about 71, within the tolerance of 2. He has
  // fallen only some 36 of his 300 points by then.
  stepMap(61);
  EXPECT_TRUE(soldier->getIsAir());
  EXPECT_NEAR(soldier->getVelocity().y, -70, 2) << "a parachute falls at 70 points per second squared";
  int frames = 0;
  while (soldier->getIsAir()) {
    stepMap(1);
    ASSERT_LT(++frames, 600);
  }
  EXPECT_EQ(soldier->getParachute(), nullptr);
  EXPECT_FALSE(soldier->getIsAirDrop());
  // Landing clears the air-drop flag but not the fly-unit one, so the two must not be taken for
  // the same thing.
  EXPECT_TRUE(soldier->getIsFlyUnit());
  EXPECT_NE(soldier->getState(), MO_DEAD);
}

TEST_F(ArmedPeopleTest, AParachutingSoldierHitInTheAirDropsAndLiesDead) {
  Soldier* soldier = spawn<Soldier>({4000, kStreet + 300}, true);
  stepMap(5);
  // The dinosaur stands right below him with its mouth 20 away, well within reach of a throw, so
  // only the parachute can be what prevents it.
  placeDino({4000, kStreet}, MOVE_RIGHT, DINO_PRE_EAT);
  soldier->beAttacked();
  EXPECT_EQ(soldier->getState(), MO_DEAD) << "an eating bite cannot catch a soldier under a parachute";
  EXPECT_EQ(soldier->getParachute(), nullptr);
  EXPECT_FALSE(soldier->getIsAirDrop());
  EXPECT_EQ(soldier->getPower(), 0);
  dino->state = DINO_IDLE;
  int frames = 0;
  while (soldier->getIsAir()) {
    stepMap(1);
    // Under the parachute the 300 points would take nearly three seconds, so landing within 60
    // frames shows that he falls freely.
    ASSERT_LT(++frames, 60) << "it drops at full weight";
  }
  EXPECT_FLOAT_EQ(soldier->getSprite()->getRotation(), 90);
  step(kDt, 62);
  EXPECT_TRUE(soldier->getIsDestroyed());
}

TEST_F(ArmedPeopleTest, TheSheriffKilledLiesForEverAndCountsAsDead) {
  // The creator has to be set before addSheriff, which gets its unit from the factory.
  map.getUnitFactory().setSheriffCreator([] { return Sheriff::create(); });
  map.addSheriff();
  MapObject* sheriff = map.getSheriff();
  ASSERT_NE(dynamic_cast<Sheriff*>(sheriff), nullptr);
  EXPECT_EQ(sheriff->getSprite()->getTag(), Sheriff::kTag);
  // He is struck within 100 points square, 50 to either side of his feet and 100 up.
  EXPECT_EQ(sheriff->getBounding(), engine::Rect(-50, 0, 100, 100));
  EXPECT_EQ(sheriff->getPower(), 10);
  // He is the only unit on the map, so the enemy power is his alone.
  EXPECT_EQ(map.getEnemyPower(), 10);
  placeDino({3000, kStreet}, MOVE_RIGHT, DINO_PRE_EAT);
  sheriff->beAttacked();
  EXPECT_EQ(sheriff->getState(), MO_DEAD) << "he cannot be eaten";
  EXPECT_EQ(sheriff->getPower(), 0);
  EXPECT_FALSE(map.isSheriffDead()) << "not before he lands";
  int frames = 0;
  while (!map.isSheriffDead()) {
    stepMap(1);
    ASSERT_LT(++frames, 120);
  }
  EXPECT_FLOAT_EQ(sheriff->getSprite()->getRotation(), 90);
  // Ten seconds, far beyond the one second after which other bodies are removed. He stays on the
  // map with 1 hit point.
  stepMap(600);
  map.removeDestroyedObject();
  EXPECT_FALSE(sheriff->getIsDestroyed());
  EXPECT_EQ(map.getSheriff(), sheriff);
  EXPECT_EQ(sheriff->getCurrentHp(), 1);
}

TEST_F(PeopleTest, EverySpawnKindOfPeopleBuildsItsUnit) {
  registerForceUnits(map.getUnitFactory());
  struct Case {
    InfoObjectType type;
    std::function<bool(MapObject*)> is;
  };
  const std::vector<Case> cases = {
      {OBJECT_HUMAN, [](MapObject* u) { return dynamic_cast<People*>(u) != nullptr; }},
      {OBJECT_POLICE, [](MapObject* u) { return dynamic_cast<Police*>(u) != nullptr; }},
      {OBJECT_SOLDIER, [](MapObject* u) { return dynamic_cast<Soldier*>(u) != nullptr; }},
      {OBJECT_BAZOOKA, [](MapObject* u) { return dynamic_cast<BazookaSoldier*>(u) != nullptr; }},
  };
  for (const Case& c : cases) {
    // Held by a RefPtr because these units are never put on the map, which would otherwise keep
    // them.
    engine::RefPtr<MapObject> unit = map.getUnitFactory().createUnit(c.type);
    ASSERT_NE(unit, nullptr) << c.type;
    EXPECT_TRUE(c.is(unit.get())) << c.type;
    unit->createNewInstance();
    ASSERT_TRUE(unit->init()) << c.type;
    EXPECT_EQ(unit->getUnitType(), UNIT_HUMAN);
    EXPECT_EQ(unit->getSprite()->getTag(), 1);
    EXPECT_NE(unit->getController(), nullptr);
  }
  // The same registration also supplies the sheriff, so no creator is set by hand here.
  engine::RefPtr<MapObject> sheriff = map.getUnitFactory().createSheriff();
  EXPECT_NE(dynamic_cast<Sheriff*>(sheriff.get()), nullptr);
}

}  // namespace
