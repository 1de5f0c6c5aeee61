/*
 * Checks how a map turns spawn rules and waves into units as it is stepped by hand. Entries shaped
 * like level data go in through loadObject and loadWave, update(dt) advances the clocks, and the
 * results are read back from the map's object list, the per-kind `built` counters and the fake
 * level's list of storms. The rules are loaded before the wave whose `ids` refer to them. The
 * first update only starts the first wave, so its dt is not part of wave time, and the timing
 * cases take one extra step for it.
 */
#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "game/world/InfoCreateObject.h"
#include "game/world/InfoCreateWave.h"
#include "game/world/MapGame.h"
#include "support/LogCapture.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// A spawn rule entry of a level file.
ValueMap ruleEntry(const std::string& name, int delay, int count, int interval,
                   const std::string& position = "{500,600}") {
  // The three attributes carry the timing: first delay, number of units and seconds between them.
  // For a rocket rule the count is the size of one storm instead.
  return ValueMap{
      {"texture", "_spawn"}, {"body", ""},           {"name", name},         {"tag", 0},
      {"group_id", -1},      {"rotation", 0.0},      {"scaleX", 1.0},        {"scaleY", 1.0},
      {"flip", false},       {"anchor", "{0.5,1}"},  {"position", position}, {"boundbox", "none"},
      {"triger", 0},         {"attribute_1", delay}, {"attribute_2", count}, {"attribute_3", interval}};
}

// A rule listed in `ids` counts its delay from the wave's start time: with start 5 and a rule
// delay of 3 the first unit comes at 8. `loopTo` is a zero-based wave index, used with type 1.
ValueMap waveEntry(float start, float cycle, std::vector<int> ids, int type = 0, int loopTo = 0) {
  ValueVector objects;
  for (int id : ids) objects.push_back(id);
  return ValueMap{{"start_time", start},
                  {"cycle_time", cycle},
                  {"type", type},
                  {"number_of_circle", loopTo},
                  {"objects", objects}};
}

class WaveTest : public WorldFixture {
 protected:
  void SetUp() override {
    // Has to run first, because it makes the layer that the map is given below.
    WorldFixture::SetUp();
    map.setLevel(&level);
    map.setParent(layer);
    // Every kind builds a plain probe: people are tagged 1, the rest 6.
    for (int type = OBJECT_HUMAN; type < OBJECT_ROCKET; ++type) {
      // `type` is captured by value since the creator runs long after the loop has ended. Rockets
      // get no creator: their rules ask the level for a storm rather than building a unit.
      map.getUnitFactory().setCreator(static_cast<InfoObjectType>(type), [this, type] {
        ++built[type];
        return ProbeObject::create(type <= OBJECT_BAZOOKA ? 1 : 6, UNIT_HUMAN, {});
      });
    }
  }

  // Steps the map, returning the wave times (from the current wave's clock) at which units appeared.
  std::vector<float> runCounting(float seconds, float dt) {
    // Sees only growth of the object list, so a unit removed in the frame another appears would
    // hide it. Times are those at the end of the frame.
    std::vector<float> times;
    float t = 0;
    for (int frame = 0; t < seconds; ++frame) {
      const std::size_t before = map.getMapObjects().size();
      map.update(dt);
      t += dt;
      for (std::size_t i = before; i < map.getMapObjects().size(); ++i) times.push_back(t);
    }
    return times;
  }

  // Declared before the map, which is given a pointer to it, so that it is destroyed after the
  // map.
  FakeLevel level;
  MapGame map;
  int built[INFO_OBJECT_TYPE_COUNT] = {};
};

TEST_F(WaveTest, RuleClockProducesUnitsOnSchedule) {
  map.loadObject(ruleEntry("soldier", 3, 4, 2));
  map.loadWave(waveEntry(5, 6, {0}));
  InfoCreateWave* wave = map.getWaves()[0];
  // The last of 4 units comes at 3 + 3 * 2 = 9 s into the rule; with the start time of 5 that
  // makes 14.
  EXPECT_EQ(wave->getDuration(), 9);
  EXPECT_EQ(wave->getTotalDuration(), 14);

  // The first frame starts the wave; units come at 8, 10, 12 and 14 seconds of its time.
  map.update(0.25f);
  const std::vector<float> times = runCounting(16, 0.25f);
  ASSERT_EQ(times.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(times[i], 8 + 2.0f * static_cast<float>(i)) << i;
}

TEST_F(WaveTest, TheRemainderOfAFrameCountsTowardsTheNextUnit) {
  InfoCreateObject* rule = InfoCreateObject::create();
  rule->setUnitCount(3);
  rule->setInterval(1);
  rule->setFirstDelay(0.5f);
  UnitFactory none;
  // Planned at 0.5, 1.5 and 2.5 s; with 0.4 s frames they come in the frames ending at
  // 0.8, 1.6 and 2.8 s, not drifting later with each unit.
  std::vector<int> dueFrames;
  for (int frame = 1; frame <= 8; ++frame) {
    if (rule->update(0.4f)) {
      dueFrames.push_back(frame);
      EXPECT_EQ(rule->createObject(100, none, nullptr), nullptr)
          << "a factory without creators makes nothing";
    }
  }
  // If the clock restarted from zero at each unit, 0.8 s would be followed by 2.0 and 3.2 s,
  // giving frames 2, 5 and 8.
  EXPECT_EQ(dueFrames, std::vector<int>({2, 4, 7}));
  EXPECT_FALSE(rule->update(10));
  EXPECT_EQ(rule->getCreatedCount(), 3);
}

TEST_F(WaveTest, AWaveWaitsForItsEnemiesUntilItsGraceTimeIsUp) {
  struct Case {
    const char* kind;
    float nextWaveAfter;  // wave time at which the next wave starts
  };
  // Both waves end their spawning at 14 s and nothing kills the units. Soldiers hold the next wave
  // back for the 6 s cycle time as well, up to 20; humans do not.
  for (const Case& c : {Case{"soldier", 20.0f}, Case{"human", 14.1f}}) {
    MapGame fresh;
    fresh.setParent(layer);
    fresh.getUnitFactory().setCreator(OBJECT_SOLDIER, [] { return ProbeObject::create(1, UNIT_HUMAN, {}); });
    fresh.getUnitFactory().setCreator(OBJECT_HUMAN, [] { return ProbeObject::create(1, UNIT_HUMAN, {}); });
    fresh.loadObject(ruleEntry(c.kind, 3, 4, 2));
    fresh.loadWave(waveEntry(5, 6, {0}));
    // An empty second wave gives the map somewhere to move on to.
    fresh.loadWave(waveEntry(0, 0, {}));
    const float dt = 0.25f;
    fresh.update(dt);  // starts wave 0
    // The bound of 30 s ends the loop even if the wave never gives way; the index check then fails
    // instead of the test hanging.
    InfoCreateWave* first = fresh.getWaves()[0];
    while (fresh.getCurrentWaveIndex() == 0 && first->getElapsed() < 30) fresh.update(dt);
    EXPECT_EQ(fresh.getCurrentWaveIndex(), 1) << c.kind;
    // The wave moved on in the first frame that began past the limit.
    const float frameBegan = first->getElapsed() - dt;
    EXPECT_GT(frameBegan, c.nextWaveAfter) << c.kind;
    EXPECT_LE(frameBegan - dt, c.nextWaveAfter) << c.kind;
  }
}

TEST_F(WaveTest, TheLastWaveLoopsBackWithTypeOne) {
  map.loadWave(waveEntry(1, 0, {}));
  map.loadWave(waveEntry(1, 0, {}));
  map.loadWave(waveEntry(1, 0, {}));
  map.loadWave(waveEntry(1, 0, {}, 1, 2));
  std::vector<int> visited;
  for (int frame = 0; frame < 400; ++frame) {
    map.update(0.1f);
    // Records changes of wave only, so the list shows the order of visits and not the frames spent
    // in each.
    if (visited.empty() || visited.back() != map.getCurrentWaveIndex())
      visited.push_back(map.getCurrentWaveIndex());
  }
  ASSERT_GE(visited.size(), 7u);
  const std::vector<int> start = {0, 1, 2, 3, 2, 3, 2};
  EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 7), start);
  EXPECT_FALSE(map.isOutOfWave());
}

TEST_F(WaveTest, WithoutWavesOnlyTheFreeRulesSpawn) {
  map.loadObject(ruleEntry("human", 1, 2, 1));
  map.update(0.5f);
  EXPECT_TRUE(map.isOutOfWave());
  EXPECT_EQ(map.getCurrentWave(), nullptr);
  EXPECT_FALSE(map.isCurrentWaveTimeOut());
  // Brings the rule's clock to 1.0 s for the first unit; the next step reaches 2.0 s for the
  // second. Without waves the first frame already counts.
  map.update(0.5f);
  map.update(1.0f);
  EXPECT_EQ(built[OBJECT_HUMAN], 2);
  EXPECT_EQ(map.getCurrentWaveTime(), 0);
}

TEST_F(WaveTest, SpawnedUnitsTakeTheirRuleAndKind) {
  map.loadObject(ruleEntry("car", 0, 0, 0));
  map.loadObject(ruleEntry("truck", 0, 1, 0, "{700,450}"));   // 150 above the street: on the street
  map.loadObject(ruleEntry("police", 0, 1, 0, "{900,520}"));  // 80 above: its own ground
  map.setGroundLevel(120);
  map.update(0.1f);
  map.update(0.1f);
  map.update(0.1f);
  ASSERT_EQ(map.getMapObjects().size(), 3u);  // "attribute_2" 0 still gives one car
  EXPECT_EQ(built[OBJECT_CAR], 1);
  EXPECT_EQ(built[OBJECT_TRUCK], 1);
  MapObject* car = map.getMapObjects()[0];
  MapObject* truck = map.getMapObjects()[1];
  MapObject* police = map.getMapObjects()[2];
  EXPECT_EQ(car->getScore(), 3);
  EXPECT_EQ(truck->getScore(), 5);
  EXPECT_EQ(police->getPower(), 1);
  EXPECT_EQ(car->getUnitPosition(), engine::Vec2(500, 120));
  EXPECT_EQ(truck->getGroundLevel(), 120);
  // Heights are measured from y 600: 600 - 520 = 80, added to the ground level of 120. The truck's
  // 150 counts as the street and adds nothing.
  EXPECT_EQ(police->getGroundLevel(), 200);
  EXPECT_TRUE(car->getRealTimeZOder());
  EXPECT_TRUE(car->getIsAddedToLayer());
}

TEST_F(WaveTest, RocketRulesOrderStormsFromTheLevel) {
  map.loadObject(ruleEntry("rocket", 1, 1, 0));
  map.loadObject(ruleEntry("rocket", 1, 5, 3));
  map.loadObject(ruleEntry("human", 0, 1, 0));
  map.update(1.0f);  // a storm ends the frame's pass: the rules after it wait
  EXPECT_EQ(level.storms, std::vector<int>({1}));
  map.update(1.0f);
  // The second rule's delay of 1 s is met only now, as its clock stood still while the first storm
  // cut the pass short.
  EXPECT_EQ(level.storms, std::vector<int>({1, 5}));
  EXPECT_EQ(built[OBJECT_HUMAN], 0);
  map.update(0.5f);
  EXPECT_EQ(built[OBJECT_HUMAN], 1);
  for (int i = 0; i < 6; ++i) map.update(0.5f);  // every 3 s again, for as long as it runs
  // The 0.5 s step and the six after it make 3.5 s, enough for one repeat at 3 s. The first rule,
  // with interval 0, does not repeat.
  EXPECT_EQ(level.storms, std::vector<int>({1, 5, 5}));
}

TEST_F(WaveTest, SpawnNamesAreExact) {
  EXPECT_EQ(InfoCreateObject::getObjectType("police_helicopter"), OBJECT_POLICE_HELICOPTER);
  EXPECT_EQ(InfoCreateObject::getObjectType("Police"), OBJECT_NONE);
  EXPECT_EQ(InfoCreateObject::getObjectType("block"), OBJECT_NONE);
  EXPECT_EQ(InfoCreateObject::getObjectScore(OBJECT_TANK), 20);
  EXPECT_EQ(InfoCreateObject::getObjectPower(OBJECT_BAZOOKA), 4);
  EXPECT_EQ(InfoCreateObject::getObjectScore(99), 0);
}

TEST_F(WaveTest, AKindWithoutAClassIsReportedOnce) {
  MapGame bare;
  bare.setParent(layer);
  bare.loadObject(ruleEntry("tank", 0, 3, 0));
  // Starts after loading, so only lines logged by the updates are counted.
  LogCapture log;
  for (int i = 0; i < 5; ++i) bare.update(0.1f);
  EXPECT_TRUE(bare.getMapObjects().empty());
  EXPECT_EQ(log.lines.size(), 1u) << log.all();
  EXPECT_TRUE(log.contains("tank"));
}

TEST_F(WaveTest, WaveTimesForTheObjective) {
  map.loadWave(waveEntry(2, 1, {}));  // 2 s
  map.loadWave(waveEntry(3, 1, {}));  // 3 s
  // Without rules a wave lasts just its start time, so the cycle times of 1 s add nothing: 2 + 3 =
  // 5.
  EXPECT_EQ(map.getTotalWaveDuration(), 5);
  EXPECT_EQ(map.getCurrentWaveTime(), 0);
  map.update(0.5f);
  map.update(1.0f);
  EXPECT_EQ(map.getCurrentWaveTime(), 1);
  EXPECT_EQ(map.getCurrentWave()->getState(), 0);
  for (int i = 0; i < 20; ++i) map.update(0.5f);
  EXPECT_TRUE(map.isOutOfWave());
  // Ten more seconds have passed, yet the time stays at the total of 5 once the waves are over.
  EXPECT_EQ(map.getCurrentWaveTime(), 5);
}

}  // namespace
