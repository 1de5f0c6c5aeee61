// How many running actions and per-frame node updates one frame can carry: 10,000 nodes,
// each with one action (and, in the second case, a scheduled update), stepped at 60 fps.
// The third case adds drawing: 10,000 sprites of one texture through the null device.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/render/NullDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kNodes = 10000;
constexpr float kFrame = 1.0f / 60;

// Its update is a single addition, so the timing shows mostly what it costs to reach the node.
class CountingNode : public engine::Node {
 public:
  static CountingNode* create() {
    auto* node = new CountingNode();
    return engine::autoreleasedIfInitialised(node, node->init());
  }
  void update(float dt) override { elapsed += dt; }
  float elapsed = 0;
};

// A running scene with kNodes children, each walking back and forth for ever.
engine::Scene* populate(bool withUpdates, bool asSprites) {
  // The callers hand the director its render device before they call this.
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = engine::Scene::create();
  director->runWithScene(scene);
  std::vector<std::uint8_t> pixels(16 * 16 * 4, 255);
  engine::Texture2D* texture = engine::Texture2D::createWithRGBA(pixels.data(), 16, 16);
  for (int i = 0; i < kNodes; ++i) {
    engine::Node* node = asSprites ? static_cast<engine::Node*>(engine::Sprite::createWithTexture(texture))
                                   : static_cast<engine::Node*>(CountingNode::create());
    // The pairs repeat only after 11,520 nodes, the least common multiple of 1280 and 720, so all
    // 10,000 positions differ. Node 1300 stands at (20, 580).
    node->setPosition(static_cast<float>(i % 1280), static_cast<float>(i % 720));
    scene->addChild(node);
    // One round takes a second, 60 frames, and ends where it began. As it never finishes, the
    // number of running actions stays the same however many iterations are timed. The nullptr ends
    // the argument list of Sequence.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(20, 0)),
                                 engine::MoveBy::create(0.5f, engine::Vec2(-20, 0)), nullptr)));
    if (withUpdates) node->scheduleUpdate();
  }
  // Emptied here so that the release of what was just created stays out of the timed loop.
  engine::AutoreleasePool::getInstance().clear();
  return scene;
}

// The library may call this several times with different iteration counts, so each call builds its
// own scene and purges the director at the end. The purge must come before `device` goes out of
// scope, as the director holds a pointer to it.
void BM_ActionsOnly(benchmark::State& state) {
  engine::NullDevice device;
  engine::Director* director = engine::Director::getInstance();
  director->setRenderDevice(&device);
  populate(false, false);
  engine::ActionManager* actions = director->getActionManager();
  for (auto _ : state) actions->update(kFrame);
  state.SetItemsProcessed(state.iterations() * kNodes);
  // kIsRate divides the total by the time taken: 100 iterations are 1,000,000 action steps, and in
  // 0.05 seconds that makes 20 million a second.
  state.counters["actions/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kNodes, benchmark::Counter::kIsRate);
  engine::Director::purgeDirector();
}
BENCHMARK(BM_ActionsOnly)->Unit(benchmark::kMicrosecond);

void BM_ActionsAndUpdates(benchmark::State& state) {
  engine::NullDevice device;
  engine::Director* director = engine::Director::getInstance();
  director->setRenderDevice(&device);
  populate(true, false);
  engine::ActionManager* actions = director->getActionManager();
  engine::Scheduler* scheduler = director->getScheduler();
  for (auto _ : state) {
    scheduler->update(kFrame);
    actions->update(kFrame);
  }
  // A node counts once per frame, though it gets both an update and an action step.
  state.SetItemsProcessed(state.iterations() * kNodes);
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kNodes, benchmark::Counter::kIsRate);
  engine::Director::purgeDirector();
}
BENCHMARK(BM_ActionsAndUpdates)->Unit(benchmark::kMicrosecond);

void BM_WholeFrameWithSprites(benchmark::State& state) {
  engine::NullDevice device;
  device.setRecordingDraws(false);
  engine::Director* director = engine::Director::getInstance();
  director->setRenderDevice(&device);
  populate(true, true);
  for (auto _ : state) director->stepFrame(kFrame);
  state.SetItemsProcessed(state.iterations() * kNodes);
  // The count of the last frame only, not a sum over the iterations. It has to be read before the
  // purge, since the renderer is reached through the director.
  state.counters["draw calls"] = static_cast<double>(director->getRenderer()->getLastFrameDrawCalls());
  engine::Director::purgeDirector();
}
// One iteration is one frame, so the time can be held against the 16,667 microseconds a frame has
// at 60 fps.
BENCHMARK(BM_WholeFrameWithSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
