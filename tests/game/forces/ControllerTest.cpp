#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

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
  // Each keeper's numbers, as its own decisions show them: a new distance D drawn from
  // least..most, "far" beyond ±far, a coin within ±near, and otherwise a move in 2 of
  // restless + 1 decisions. The soldier's offset is fixed at 100 here.
  struct Keeper {
    const char* what;
    std::function<AIMapObject*()> make;
    int least, most, far, near, restless;
  };
  const std::vector<Keeper> keepers = {
      {"soldier",
       [] {
         AISoldier* brain = AISoldier::create();
         brain->setDistanceOffset(100);
         return brain;
       },
       200, 800, 500, 200, 25},
      {"bazooka soldier", [] { return AIBazookaSoldier::create(); }, 400, 1000, 600, 400, 20},
      {"tank", [] { return AITank::create(); }, 400, 600, 600, 400, 20},
      {"policeman", [] { return AIPolice::create(); }, 200, 800, 600, 200, 15},
  };
  constexpr int kRuns = 2000;
  for (const Keeper& k : keepers) {
    // The unit stands at its target, d from the dinosaur; returns the new targets' x
    // relative to the dinosaur, NAN for a kept target.
    auto decide = [&](float d) {
      std::vector<float> moves;
      for (int i = 0; i < kRuns; ++i) {
        engine::RefPtr<ProbeObject> unit = unitAt({dx + d, dy}, k.make(), {dx + d, dy + 30});
        unit->getController()->execute();
        const engine::Vec2 target = unit->getTargetPosition();
        if (target == engine::Vec2(dx + d, dy + 30)) {
          moves.push_back(NAN);
          continue;
        }
        EXPECT_EQ(target.y, dy) << k.what;
        moves.push_back(target.x - dx);
      }
      return moves;
    };
    auto keptShare = [](const std::vector<float>& moves) {
      return static_cast<double>(std::count_if(moves.begin(), moves.end(), [](float x) { return std::isnan(x); })) /
             static_cast<double>(moves.size());
    };
    float nearest = 1e9f, farthest = 0;
    auto expectDistance = [&](float away, float from) {
      EXPECT_GE(away, static_cast<float>(k.least)) << k.what << " from " << from;
      EXPECT_LE(away, static_cast<float>(k.most)) << k.what << " from " << from;
      nearest = std::min(nearest, away);
      farthest = std::max(farthest, away);
    };

    // Far on either side: always a new spot on that side (a policeman's may lie D beyond
    // his own target instead of beyond the dinosaur).
    for (int side : {+1, -1}) {
      const float d = static_cast<float>(side * (k.far + 1));
      for (float x : decide(d)) {
        ASSERT_FALSE(std::isnan(x)) << k.what << " far at " << d;
        const float beyondDino = x * static_cast<float>(side);
        const float beyondTarget = (x - d) * static_cast<float>(side);
        expectDistance(beyondDino <= static_cast<float>(k.most) ? beyondDino : beyondTarget, d);
      }
    }
    // Just inside "near": a coin between the sides, never kept.
    const std::vector<float> coin = decide(static_cast<float>(k.near - 1));
    EXPECT_EQ(keptShare(coin), 0) << k.what;
    int right = 0;
    for (float x : coin) {
      right += x > 0;
      expectDistance(std::fabs(x), static_cast<float>(k.near - 1));
    }
    EXPECT_NEAR(right, kRuns / 2, kRuns / 20) << k.what;
    // At exactly "near" and at exactly "far": mostly kept, moved by 2 draws in restless + 1.
    const double moved = 2.0 / (k.restless + 1);
    for (int d : {k.near, k.far, -k.far}) {
      const std::vector<float> moves = decide(static_cast<float>(d));
      EXPECT_NEAR(1 - keptShare(moves), moved, 0.025) << k.what << " at " << d;
      for (float x : moves) {
        if (!std::isnan(x)) expectDistance(std::fabs(x), static_cast<float>(d));
      }
    }
    // The draws of D reach both ends of the range.
    const float span = static_cast<float>(k.most - k.least);
    EXPECT_LT(nearest, static_cast<float>(k.least) + span / 20) << k.what;
    EXPECT_GT(farthest, static_cast<float>(k.most) - span / 20) << k.what;
  }
}

TEST_F(ControllerTest, APolicemanFarFromTheDinosaurFirstReachesHisTarget) {
  struct Case {
    float target;  // relative to the dinosaur
    float unit;    // relative to the dinosaur
    bool keeps;
  };
  // Only more than 800 from the dinosaur and more than 300 from his target does he keep going.
  for (const Case& c : {Case{-1500, -2000, true}, Case{-801, -1200, true}, Case{-1500, -1801, true},
                        Case{-700, -1200, false}, Case{-1500, -1750, false}, Case{1500, 1000, true}}) {
    int kept = 0;
    for (engine::Vec2 target : decisions<AIPolice>({dx + c.unit, dy}, {dx + c.target, dy}, 200)) {
      kept += target == engine::Vec2(dx + c.target, dy);
    }
    if (c.keeps) {
      EXPECT_EQ(kept, 200) << c.target << " " << c.unit;
    } else {
      EXPECT_LT(kept, 200) << c.target << " " << c.unit;
    }
  }
  // Near his target, far on the left: he stays left, one time in 21 beyond his own target.
  int beyond = 0;
  const int runs = 3000;
  for (engine::Vec2 target : decisions<AIPolice>({dx - 1450, dy}, {dx - 1500, dy}, runs)) {
    EXPECT_LT(target.x, dx - 199);
    beyond += target.x < dx - 1500 - 199;
  }
  EXPECT_NEAR(static_cast<double>(beyond) / runs, 1.0 / 21, 0.012);
}

TEST_F(ControllerTest, ACivilianTurnsBackFromTheEdgesAndFleesTheDinosaur) {
  struct Case {
    const char* what;
    float x;
    int side;  // where it runs: -1 left, +1 right, 0 either way, both seen
  };
  // Within 100 points of the dinosaur a person runs either way; from 100 on it flees.
  const std::vector<Case> cases = {
      {"50 from the left bound", 50, +1},
      {"50 from the right bound", 9950, -1},
      {"dinosaur 300 to the right", dx - 300, -1},
      {"dinosaur 300 to the left", dx + 300, +1},
      {"dinosaur 100 to the right", dx - 100, -1},
      {"dinosaur 150 to the left", dx + 150, +1},
      {"dinosaur 99 to the right", dx - 99, 0},
      {"dinosaur 60 to the left", dx + 60, 0},
      {"dinosaur on top", dx + 10, 0},
  };
  for (const Case& c : cases) {
    bool ranLeft = false;
    bool ranRight = false;
    for (engine::Vec2 target : decisions<AIHuman>({c.x, dy + 5}, {c.x, dy}, 100)) {
      const float run = target.x - c.x;
      EXPECT_GE(std::fabs(run), 500) << c.what;
      EXPECT_LE(std::fabs(run), 1200) << c.what;
      if (c.side != 0) {
        EXPECT_EQ(run > 0 ? 1 : -1, c.side) << c.what;
      }
      ranLeft = ranLeft || run < 0;
      ranRight = ranRight || run > 0;
      EXPECT_EQ(target.y, dy + 5) << "it keeps its own height";
    }
    if (c.side == 0) {
      EXPECT_TRUE(ranLeft && ranRight) << c.what << ": either way";
    }
  }
  // Still 101 points from its last target: no new plan, whatever the dinosaur does.
  for (engine::Vec2 target : decisions<AIHuman>({dx - 300, dy}, {dx - 199, dy}, 20)) {
    EXPECT_EQ(target, engine::Vec2(dx - 199, dy));
  }
  // Far from the dinosaur it mostly stays.
  int stayed = 0;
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
    float dinoUp;       // the dinosaur's height above the street
    engine::Rect area;  // where its targets fall, relative to the dinosaur's feet
  };
  // Facing left, it hovers right of the dinosaur: nearer and higher over a dinosaur on the
  // street (less than 100 up), further and lower over one up on a building.
  for (const Case& c : {Case{true, 0, {-150, 100, 300, 300}}, Case{false, 0, {200, 50, 300, 300}},
                        Case{false, 300, {400, -50, 200, 300}}}) {
    dino->setUnitPosition({dx, dy + c.dinoUp});
    const engine::Rect area(dx + c.area.origin.x, dy + c.dinoUp + c.area.origin.y, c.area.size.width,
                            c.area.size.height);
    // The draws spread the targets over the whole area.
    engine::Vec2 least(1e9f, 1e9f), most(-1e9f, -1e9f);
    for (int i = 0; i < 400; ++i) {
      engine::RefPtr<PatrolProbe> unit = PatrolProbe::create(c.patrol);
      unit->setUnitPosition({dx + 800, dy + 400});
      AIPoliceHelicopter* brain = AIPoliceHelicopter::create();
      brain->setMapObject(unit.get());
      unit->setController(brain);
      map.pushMapObject(unit.get());
      brain->execute();
      const engine::Vec2 target = unit->getTargetPosition();
      EXPECT_TRUE(area.containsPoint(target)) << c.patrol << " " << c.dinoUp;
      least = engine::Vec2(std::min(least.x, target.x), std::min(least.y, target.y));
      most = engine::Vec2(std::max(most.x, target.x), std::max(most.y, target.y));
    }
    EXPECT_GT(most.x - least.x, 0.9f * c.area.size.width) << c.patrol;
    EXPECT_GT(most.y - least.y, 0.9f * c.area.size.height) << c.patrol;
  }
  dino->setUnitPosition({dx, dy});
}

TEST_F(ControllerTest, APoliceCarStopsOncePastTheDinosaurOrNearTheEndOfTheLevel) {
  struct Case {
    const char* what;
    float x;
    MapObjectDirectionMove facing;
    bool stops;
  };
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
      EXPECT_EQ(car->getState() == MO_ATTACK, c.stops) << c.what;
    }
  }
  // The point it stops past is the dinosaur moved by a margin drawn at each decision: a car
  // exactly there drives on, a point further it stops.
  struct Edge {
    MapObjectDirectionMove facing;
    float beyond;  // points past the stopping point, the way the car drives
    bool stops;
  };
  for (const Edge& e : {Edge{MO_DIR_RIGHT, 0, false}, Edge{MO_DIR_RIGHT, 1, true}, Edge{MO_DIR_LEFT, 0, false},
                        Edge{MO_DIR_LEFT, 1, true}}) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      engine::Random::getInstance().seed(seed);
      const float margin = static_cast<float>(engine::random(-200, 200));
      const bool right = e.facing == MO_DIR_RIGHT;
      const float x = right ? dx + margin + e.beyond : dx - margin - e.beyond;
      engine::RefPtr<ProbeObject> car = unitAt({x, dy}, AIPoliceCar::create(), {x, dy});
      car->setDirectionMove(e.facing);
      engine::Random::getInstance().seed(seed);
      car->getController()->execute();
      EXPECT_EQ(car->getState() == MO_ATTACK, e.stops)
          << (right ? "right" : "left") << ", " << e.beyond << " past the dinosaur's " << margin;
    }
  }
  // With the dinosaur behind it, a car stops only once it is less than 500 points from the
  // end of the level it drives towards (0 and 10000 here).
  struct End {
    MapObjectDirectionMove facing;
    float x;
    float dinoX;
    bool stops;
  };
  for (const End& e : {End{MO_DIR_LEFT, 500, 100, false}, End{MO_DIR_LEFT, 499, 100, true},
                       End{MO_DIR_RIGHT, 9500, 9900, false}, End{MO_DIR_RIGHT, 9501, 9900, true}}) {
    dino->setUnitPosition({e.dinoX, dy});
    for (int i = 0; i < 20; ++i) {
      engine::RefPtr<ProbeObject> car = unitAt({e.x, dy}, AIPoliceCar::create(), {e.x, dy});
      car->setDirectionMove(e.facing);
      car->getController()->execute();
      EXPECT_EQ(car->getState() == MO_ATTACK, e.stops) << "at " << e.x << ", the dinosaur at " << e.dinoX;
    }
  }
  dino->setUnitPosition({dx, dy});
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
