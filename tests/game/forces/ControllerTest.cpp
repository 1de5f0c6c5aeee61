/*
 * Checks the decisions of the unit controllers by giving a unit a starting position and target,
 * running the controller's execute and reading back the target or state it leaves. Execute is
 * mostly called directly, which bypasses the timer that update keeps. Many decisions are random,
 * so a case is repeated and judged by the range or the share of its results. The unit, its
 * controller and the map have to be linked first, since the controller looks up the dinosaur and
 * the level bounds through them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ForcesTestSupport.h"
#include "game/forces/AIAircraft.h"
#include "game/forces/AIFightingDistance.h"
#include "game/forces/AIHuman.h"
#include "game/forces/AIPoliceCar.h"

namespace {

// A unit on the map under a controller, with the dinosaur at (5000, street).
class ControllerTest : public ForcesFixture {
 protected:
  // Links unit and controller in both directions and puts the unit on the map. Without the map the
  // controller finds no level and leaves the target alone.
  ProbeObject* unitAt(engine::Vec2 position, AIMapObject* brain, engine::Vec2 target) {
    ProbeObject* unit = ProbeObject::create(1, UNIT_HUMAN, position);
    unit->setTargetPosition(target);
    brain->setMapObject(unit);
    unit->setController(brain);
    map.pushMapObject(unit);
    return unit;
  }
  // The target after one decision, over many draws.
  template <typename Brain>
  std::vector<engine::Vec2> decisions(engine::Vec2 position, engine::Vec2 target, int runs = 300) {
    std::vector<engine::Vec2> results;
    for (int i = 0; i < runs; ++i) {
      // A fresh unit and controller per run keep one decision from influencing the next.
      engine::RefPtr<ProbeObject> unit = unitAt(position, Brain::create(), target);
      unit->getController()->execute();
      results.push_back(unit->getTargetPosition());
    }
    return results;
  }
  // The dinosaur's position as the fixture sets it; cases are written relative to it.
  const float dx = 5000;
  const float dy = ForcesFixture::kStreet;
};

TEST_F(ControllerTest, TheFirstDecisionComesInTheFirstUpdateThenEveryHalfSecond) {
  struct Counting : AIMapObject {
    void execute() override { ++decisions; }
    int decisions = 0;
  };
  // The new object starts with one reference and RefPtr adds its own. Releasing the first leaves
  // the pointer as sole owner.
  engine::RefPtr<Counting> brain = new Counting();
  brain->release();
  brain->update(0.25f);
  EXPECT_EQ(brain->decisions, 1);
  // Only a quarter second has passed since the first decision; the next update completes the half
  // second and brings the second one.
  brain->update(0.25f);
  EXPECT_EQ(brain->decisions, 1);
  brain->update(0.25f);
  EXPECT_EQ(brain->decisions, 2);
}

TEST_F(ControllerTest, ASoldierFarOnTheRightStaysOnTheRightAtItsOwnStaggeredDistance) {
  // With offset 200 "far" is 400: a target 450 right of the dinosaur is far.
  for (int i = 0; i < 200; ++i) {
    AISoldier* brain = AISoldier::create();
    brain->setDistanceOffset(200);
    engine::RefPtr<ProbeObject> unit = unitAt({dx + 450, dy}, brain, {dx + 450, dy + 30});
    brain->execute();
    const engine::Vec2 target = unit->getTargetPosition();
    EXPECT_GE(target.x, dx + 100);
    EXPECT_LE(target.x, dx + 700);
    // The old target stood 30 points above the street; the new plan drops that height.
    EXPECT_EQ(target.y, dy);
  }
  // Without an explicit offset the soldier picks its own, between 0 and 200.
  for (int i = 0; i < 50; ++i) {
    const int offset = AISoldier::create()->getDistanceOffset();
    EXPECT_GE(offset, 0);
    EXPECT_LE(offset, 200);
  }
}

TEST_F(ControllerTest, DistanceKeepersFollowTheirTables) {
  struct Case {
    const char* what;
    float d;  // the current target relative to the dinosaur
    FightingDistance rule;
    // The sides the new target may lie on: -1 left, +1 right, 0 kept.
    std::vector<int> sides;
  };
  // With these numbers a target more than 600 away is far and one less than 400 away is near. A
  // new target lies 400 to 600 from the dinosaur on either side.
  const FightingDistance tank{400, 600, 600, 400, 20};
  const std::vector<Case> cases = {
      {"far right", 601, tank, {+1}},       {"far left", -601, tank, {-1}},
      {"very near", 399, tank, {-1, +1}},   {"exactly far", 600, tank, {0, -1, +1}},
      {"between", -450, tank, {0, -1, +1}},
  };
  for (const Case& c : cases) {
    int kept = 0;
    for (int i = 0; i < 400; ++i) {
      float x = 0;
      // False means the old target stands and x holds no result, so the range checks are skipped.
      if (!keepFightingDistance(c.rule, dx + c.d, dx, 0, x)) {
        ++kept;
        continue;
      }
      const float away = std::fabs(x - dx);
      EXPECT_GE(away, 400) << c.what;
      EXPECT_LE(away, 600) << c.what;
      const int side = x > dx ? +1 : -1;
      EXPECT_NE(std::find(c.sides.begin(), c.sides.end(), side), c.sides.end()) << c.what;
    }
    const bool mayKeep = std::find(c.sides.begin(), c.sides.end(), 0) != c.sides.end();
    if (mayKeep) {
      // Two draws in 21 move it.
      EXPECT_GT(kept, 300) << c.what;
      EXPECT_LT(kept, 400) << c.what;
    } else {
      EXPECT_EQ(kept, 0) << c.what;
    }
  }
}

TEST_F(ControllerTest, APolicemanFarFromTheDinosaurFirstReachesHisTarget) {
  // He is still 500 points short of his target, so the decision must not replace it.
  for (engine::Vec2 target : decisions<AIPolice>({dx - 2000, dy}, {dx - 1500, dy}, 50)) {
    EXPECT_EQ(target, engine::Vec2(dx - 1500, dy));
  }
  // Near his target, far on the left: he stays left, sometimes beyond his own target.
  bool beyond = false;
  for (engine::Vec2 target : decisions<AIPolice>({dx - 1450, dy}, {dx - 1500, dy}, 400)) {
    EXPECT_LT(target.x, dx - 199);
    // Counts a target more than 199 points further left than the old one, that is left of dx -
    // 1699. One such draw in 400 is enough.
    beyond = beyond || target.x < dx - 1500 - 199;
  }
  EXPECT_TRUE(beyond);
}

TEST_F(ControllerTest, ACivilianTurnsBackFromTheEdgesAndFleesTheDinosaur) {
  struct Case {
    const char* what;
    float x;
    int side;  // where it runs: -1 left, +1 right, 0 either
  };
  // The level runs from 0 to 10000, so the first two cases are decided by its ends, with the
  // dinosaur nearly 5000 points away. At 50 points from the dinosaur either direction is allowed.
  const std::vector<Case> cases = {
      {"50 from the left bound", 50, +1},
      {"50 from the right bound", 9950, -1},
      {"dinosaur 300 to the right", dx - 300, -1},
      {"dinosaur 300 to the left", dx + 300, +1},
      {"dinosaur on top", dx + 50, 0},
  };
  for (const Case& c : cases) {
    // Position and target differ by 5 in height, which tells whether the new target takes its
    // height from the unit or from the old target.
    for (engine::Vec2 target : decisions<AIHuman>({c.x, dy + 5}, {c.x, dy}, 100)) {
      const float run = target.x - c.x;
      EXPECT_GE(std::fabs(run), 500) << c.what;
      EXPECT_LE(std::fabs(run), 1200) << c.what;
      if (c.side != 0) {
        EXPECT_EQ(run > 0 ? 1 : -1, c.side) << c.what;
      }
      EXPECT_EQ(target.y, dy + 5) << "it keeps its own height";
    }
  }
  // Still 101 points from its last target: no new plan, whatever the dinosaur does.
  for (engine::Vec2 target : decisions<AIHuman>({dx - 300, dy}, {dx - 199, dy}, 20)) {
    EXPECT_EQ(target, engine::Vec2(dx - 199, dy));
  }
  // Far from the dinosaur it mostly stays.
  int stayed = 0;
  // Adds 1 for each unmoved target. The upper bound of 310 demands that at least one run wanders
  // off.
  for (engine::Vec2 target : decisions<AIHuman>({1000, dy}, {1000, dy}, 310)) stayed += target.x == 1000;
  EXPECT_GT(stayed, 250);
  EXPECT_LT(stayed, 310);
}

TEST_F(ControllerTest, AHelicopterWithinItsBandKeepsItsTargetAndOtherwiseHoversInFront) {
  struct Case {
    float distance;
    bool replans;
  };
  // The band includes both ends: 450 and 550 keep the target, while 449 and 551, one point
  // outside, replace it.
  for (const Case& c : {Case{450, false}, Case{550, false}, Case{449, true}, Case{551, true}}) {
    // A point far from anything a plan yields, so an unchanged target can be told from a new one.
    const engine::Vec2 target(1, 1);
    for (engine::Vec2 result : decisions<AIHelicopter>({dx + c.distance, dy}, target, 20)) {
      EXPECT_EQ(result != target, c.replans) << c.distance;
      if (!c.replans) continue;
      // Facing left (the default) it hovers right of the dinosaur, which stands on the street.
      EXPECT_GE(result.x, dx + 100);
      EXPECT_LE(result.x, dx + 500);
      EXPECT_GE(result.y, dy + 150);
      EXPECT_LE(result.y, dy + 450);
    }
  }
}

// An aircraft that says whether it patrols.
class PatrolProbe : public MapObject, public PatrolUnit {
 public:
  // The unit is autoreleased, so the caller must hold it in a RefPtr to keep it.
  static PatrolProbe* create(bool patrol) {
    auto* unit = new PatrolProbe();
    unit->patrol = patrol;
    unit->createNewInstance();
    unit->autorelease();
    return unit;
  }
  bool getIsPatrol() const override { return patrol; }
  bool patrol = false;
};

TEST_F(ControllerTest, APoliceHelicopterCirclesAboveWhilePatrollingAndHoversAheadOtherwise) {
  struct Case {
    bool patrol;
    // Given as corner and size. Patrolling allows 150 to either side of the dinosaur and 100 to
    // 400 above the street; otherwise targets lie 200 to 500 to its right and 50 to 350 up.
    engine::Rect area;  // where its targets fall, around the dinosaur on the street
  };
  for (const Case& c :
       {Case{true, {dx - 150, dy + 100, 300, 300}}, Case{false, {dx + 200, dy + 50, 300, 300}}}) {
    for (int i = 0; i < 100; ++i) {
      engine::RefPtr<PatrolProbe> unit = PatrolProbe::create(c.patrol);
      unit->setUnitPosition({dx + 800, dy + 400});
      AIPoliceHelicopter* brain = AIPoliceHelicopter::create();
      brain->setMapObject(unit.get());
      unit->setController(brain);
      map.pushMapObject(unit.get());
      brain->execute();
      EXPECT_TRUE(c.area.containsPoint(unit->getTargetPosition())) << c.patrol;
    }
  }
}

TEST_F(ControllerTest, APoliceCarStopsOncePastTheDinosaurOrNearTheEndOfTheLevel) {
  struct Case {
    const char* what;
    float x;
    MapObjectDirectionMove facing;
    bool stops;
  };
  // Past and behind depend on the facing: at dx + 201 a car facing right has passed the dinosaur,
  // while one facing left is still approaching it.
  const std::vector<Case> cases = {
      {"right, 400 short of the right bound", 9600, MO_DIR_RIGHT, true},
      {"right, past the dinosaur", dx + 201, MO_DIR_RIGHT, true},
      {"right, behind the dinosaur", dx - 201, MO_DIR_RIGHT, false},
      {"left, 400 from the left bound", 400, MO_DIR_LEFT, true},
      {"left, past the dinosaur", dx - 201, MO_DIR_LEFT, true},
      {"left, behind the dinosaur", dx + 201, MO_DIR_LEFT, false},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 30; ++i) {
      engine::RefPtr<ProbeObject> car = unitAt({c.x, dy}, AIPoliceCar::create(), {c.x, dy});
      car->setDirectionMove(c.facing);
      car->getController()->execute();
      // Stopping shows as the attack state.
      EXPECT_EQ(car->getState() == MO_ATTACK, c.stops) << c.what;
    }
  }
}

TEST_F(ControllerTest, WithoutALevelOrDinosaurAUnitKeepsItsTarget) {
  // This unit is never pushed to the map, so its controller has no level to consult and the target
  // keeps its default value.
  ProbeObject* loose = ProbeObject::create(1, UNIT_HUMAN, {100, dy});
  engine::RefPtr<AIHuman> brain = AIHuman::create();
  brain->setMapObject(loose);
  loose->setController(brain.get());
  brain->execute();
  EXPECT_EQ(loose->getTargetPosition(), engine::Vec2());
  engine::RefPtr<ProbeObject> keep = loose;
  // Now the level exists but reports no dinosaur, which is a separate case. The fixture's own
  // reference keeps the dinosaur object alive.
  level.dino = nullptr;
  ProbeObject* unit = unitAt({100, dy}, AIHuman::create(), {100, dy});
  unit->getController()->execute();
  EXPECT_EQ(unit->getTargetPosition(), engine::Vec2(100, dy));
}

}  // namespace
