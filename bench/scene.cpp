// A busy frame of the game as the renderer sees it, drawn offscreen at 1280 × 720 on a
// real OpenGL ES 2 context from the game's own content: the sky and the skyline scrolling
// in a parallax node, 300 sprites of the unit and block sheets (the units animated and
// walking), 5 of the game's particle effects, all under the world camera (flag 2), and
// over it the interface under the default camera: 20 text labels (four of them counting
// every frame), an atlas number, a radial cool-down and a few icons.
//
// The same scene is then drawn through SDL's own 2D renderer (its OpenGL ES 2 back end,
// batching on): the same textures, the same triangles through SDL_RenderGeometry. Both
// sides run the same scene graph, so the comparison is of what draws it.
//
// The reference is given what our device does to save work (SdlReference.h, Fairness);
// `--unfair opaque,nearest,flush,driver` leaves points out, to show what each is worth.
//
// Reports the medians of the frame-time percentiles of the whole frame (updates, actions,
// drawing and the glFinish that ends each frame under the offscreen driver) over R runs,
// on two and on four processors: each run measures both sides in turns, each in a process
// of its own pinned to the first C processors of the ones this program may use (so run it
// under `taskset -c …`), with as many rasteriser threads:
//   cores=C runs=R ours_p50=… ours_p99=… ref_p50=… ref_p99=… ratio=Q ref=<SDL back end> fair
//   (Q = ref_p50 ÷ ours_p50)
//
// Usage: bench_scene [--frames N] [--runs R] [--cores C|all] [--side ours|ref] [--unfair LIST]
//   --cores: that line only; --side: that side alone in this process (for profiling;
//   with `--cores all` it is not pinned)

#include <sys/resource.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "SdlReference.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/Animate.h"
#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/io/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/GLES2Device.h"
#include "engine/render/GLWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TrimmedSprite.h"

namespace {

using namespace engine;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr float DT = 1.0f / 60;

// A picture painted by a function of the pixel (straight alpha).
template <typename Paint>
Texture2D* paintTexture(int width, int height, Paint paint) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Color4B c = paint(x, y);
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  }
  return Texture2D::createWithRGBA(pixels.data(), width, height);
}

// The game's unit animations: the frames of a sheet grouped by name, "soldier_fire_1_0003.png"
// belonging to "soldier_fire_1".
std::vector<Vector<SpriteFrame*>> animationsOf(const std::string& sheet) {
  ValueMap dictionary = Director::getInstance()->getFileUtils()->getValueMapFromFile(sheet);
  const ValueMap& frames = dictionary["frames"].asValueMap();
  Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithFile(sheet);
  std::map<std::string, Vector<SpriteFrame*>> groups;
  for (const auto& [name, value] : frames) {
    std::size_t cut = name.find_last_of('_');
    std::string group = cut == std::string::npos ? name : name.substr(0, cut);
    if (SpriteFrame* frame = Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(name))
      groups[group].pushBack(frame);
  }
  std::vector<Vector<SpriteFrame*>> animations;
  for (auto& [group, list] : groups) animations.push_back(list);
  return animations;
}

ParticleSystem* makeEffect(const char* file, int index) {
  ParticleSystem* effect = ParticleSystem::create(file);
  if (!effect) return nullptr;
  effect->setDuration(ParticleSystem::DURATION_INFINITY);
  effect->setRandomSeed(11u + static_cast<unsigned>(index));
  effect->setPositionType(ParticleSystem::PositionType::GROUPED);
  return effect;
}

// Builds the scene from the game's own pictures, sheets, font and particle effects;
// `counters` get a new text every frame.
Scene* buildScene(std::vector<Label*>& counters, Node*& worldCamera, Node*& scrolled) {
  Scene* scene = Scene::create();
  const std::string font = "fonts/UTM Impact.ttf";
  const std::vector<Vector<SpriteFrame*>> units = animationsOf("objects.plist");
  const std::vector<Vector<SpriteFrame*>> blocks = animationsOf("map.plist");
  if (units.empty() || blocks.empty()) {
    std::fprintf(stderr, "the content folder %s lacks the sprite sheets\n", STOMPOLIS_CONTENT_DIR);
    std::exit(1);
  }

  // --- the world: sky, skyline and the map layer in a parallax node ---
  ParallaxNode* parallax = ParallaxNode::create();
  scene->addChild(parallax);
  scrolled = parallax;
  Sprite* sky = Sprite::create("background.png");
  Sprite* city = TrimmedSprite::create("background_city.png");
  if (!sky || !city) std::exit(1);
  sky->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  city->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  parallax->addChild(sky, 0, Vec2(0, 0), Vec2(0, 0));
  parallax->addChild(city, 1, Vec2(0.18f, 0.8f), Vec2((WIDTH - city->getContentSize().width) * 0.5f, 50));
  Node* map = Node::create();
  parallax->addChild(map, 2, Vec2(1, 1), Vec2(0, 0));

  // 300 sprites: the blocks of a dozen buildings, and people, vehicles and soldiers on the street.
  for (int i = 0; i < 300; ++i) {
    bool block = i % 3 == 0;
    const Vector<SpriteFrame*>& frames = block ? blocks[static_cast<std::size_t>(i / 3) % blocks.size()]
                                               : units[static_cast<std::size_t>(i) % units.size()];
    Sprite* sprite = Sprite::createWithSpriteFrame(frames.at(0));
    if (block) {
      // Buildings of two columns and four floors of blocks side by side, 450 points apart.
      const int index = i / 3;
      const Size size = sprite->getContentSize();
      sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
      sprite->setPosition(
          Vec2(static_cast<float>(300 + (index / 8) * 450) + static_cast<float>(index % 2) * size.width,
               100 + static_cast<float>(index % 8 / 2) * size.height));
    } else {
      sprite->setPosition(Vec2(static_cast<float>((i * 97) % 3200), static_cast<float>(90 + (i * 53) % 120)));
      sprite->setFlippedX(i % 4 == 1);
      if (frames.size() > 1) {
        sprite->runAction(
            RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, 0.08f))));
      }
      float step = (i % 2 ? 1.0f : -1.0f) * static_cast<float>(40 + i % 60);
      sprite->runAction(RepeatForever::create(
          Sequence::create(MoveBy::create(2, Vec2(step, 0)), MoveBy::create(2, Vec2(-step, 0)))));
    }
    map->addChild(sprite, block ? 0 : 5 + i % 5);
  }
  const char* effects[] = {"particles/particle_fire.plist", "particles/particle_area_fire.plist",
                           "particles/particle_trailing_smoke.plist", "SmokeParticle.plist",
                           "particles/particle_fire.plist"};
  for (int i = 0; i < 5; ++i) {
    ParticleSystem* effect = makeEffect(effects[i], i);
    if (!effect) std::exit(1);
    effect->setPosition(Vec2(400.0f + 600.0f * static_cast<float>(i), 200));
    map->addChild(effect, 20);
  }
  Camera* camera = Camera::create();
  camera->setCameraFlag(CameraFlag::USER1);
  camera->setDepth(-1);
  map->addChild(camera);
  parallax->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  worldCamera = camera;

  // --- the interface ---
  Node* gui = Node::create();
  scene->addChild(gui, 10);
  for (int i = 0; i < 20; ++i) {
    Label* label = Label::createWithTTF(i < 4 ? "0" : "Destroy every building " + std::to_string(i), font,
                                        static_cast<float>(18 + (i % 4) * 6));
    label->setPosition(Vec2(static_cast<float>(120 + (i % 5) * 260), static_cast<float>(680 - (i / 5) * 40)));
    if (i % 3 == 0) label->enableOutline(Color4B(0, 0, 0, 255), 2);
    gui->addChild(label);
    if (i < 4) counters.push_back(label);
  }
  Label* money = Label::createWithCharMap(
      paintTexture(312, 35,
                   [](int x, int) { return Color4B(255, 220, static_cast<std::uint8_t>(x % 26 * 9), 255); }),
      26, 35, '.');
  money->setString("/12345");
  money->setBlendFunc(BlendFunc::ADDITIVE);
  money->setPosition(Vec2(640, 520));
  gui->addChild(money);
  ProgressTimer* cooldown = ProgressTimer::create(Sprite::createWithSpriteFrame(units[0].at(0)));
  cooldown->setPercentage(62);
  cooldown->setPosition(Vec2(1180, 110));
  gui->addChild(cooldown);
  for (int i = 0; i < 6; ++i) {
    Sprite* icon = Sprite::createWithSpriteFrame(units[static_cast<std::size_t>(i) % units.size()].at(0));
    icon->setPosition(Vec2(80.0f + 90.0f * static_cast<float>(i), 80));
    gui->addChild(icon);
  }
  return scene;
}

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The measured frames, in a function of their own: instruction counts of them alone come
// from valgrind --tool=callgrind --toggle-collect='*runMeasuredFrames*' with LP_NUM_THREADS=0
// (the rasteriser then works on this thread), repeatable where wall-clock times are not.
[[gnu::noinline]] void runMeasuredFrames(int frames, const std::function<void(int)>& frame) {
  for (int i = 0; i < frames; ++i) frame(i);
}

struct Timing {
  std::vector<double> times;  // ms per frame
  double cpuMsPerFrame = 0;
  double drawsPerFrame = 0;
};

// Builds the scene afresh and times `frames` frames of it drawn on `device` (after a warm-up
// that uploads the textures and caches the glyphs).
Timing timeScene(RenderDevice& device, int frames) {
  Director* director = Director::getInstance();
  director->setFrameSize(WIDTH, HEIGHT);
  director->setDesignResolutionSize(WIDTH, HEIGHT);
  director->setRenderDevice(&device);
  Timing timing;
  {
    std::vector<Label*> counters;
    Node* camera = nullptr;
    Node* parallax = nullptr;
    director->runWithScene(buildScene(counters, camera, parallax));

    auto frame = [&](int index) {
      // The camera pans along the street and back, as it follows the dinosaur; the parallax
      // node is kept at minus its position, which scrolls the layers at their rates.
      float x = 900 + 900 * std::sin(static_cast<float>(index) * DT * 0.5f);
      camera->setPosition(Vec2(x, 0));
      parallax->setPosition(Vec2(-x, 0));
      for (std::size_t i = 0; i < counters.size(); ++i) {
        counters[i]->setString(std::to_string(index * (static_cast<int>(i) + 1)));
      }
      director->stepFrame(DT);
    };
    for (int i = 0; i < 30; ++i) frame(i);
    timing.times.reserve(static_cast<std::size_t>(frames));
    std::size_t draws = 0;
    const double cpuBefore = processCpuSeconds();
    runMeasuredFrames(frames, [&](int i) {
      Uint64 start = SDL_GetPerformanceCounter();
      frame(30 + i);
      draws += director->getRenderer()->getLastFrameDrawCalls();
      timing.times.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                             static_cast<double>(SDL_GetPerformanceFrequency()));
    });
    // The processor time of all threads per frame tells what a frame costs even on a busy
    // machine, where the wall-clock percentiles also measure the neighbours.
    timing.cpuMsPerFrame = (processCpuSeconds() - cpuBefore) * 1000.0 / frames;
    timing.drawsPerFrame = static_cast<double>(draws) / frames;
  }
  Director::purgeDirector();
  AutoreleasePool::getInstance().clear();
  return timing;
}

Timing timeOurs(int frames) {
  GLWindow::Options options;
  options.width = WIDTH;
  options.height = HEIGHT;
  options.hidden = true;
  options.vsync = false;
  auto window = GLWindow::create(options);
  if (!window) std::exit(1);
  GLES2Device::Config config;
  GLWindow* shown = window.get();
  config.present = [shown] { shown->swapBuffers(); };
  config.finishEveryFrame = true;
  auto device = std::make_unique<GLES2Device>(config);
  Timing timing = timeScene(*device, frames);
  device.reset();
  window.reset();
  return timing;
}

Timing timeReference(int frames, const bench::Fairness& fairness, std::string& driver) {
  bench::SdlRendererWindow opened = bench::openSdlRenderer(WIDTH, HEIGHT, false, fairness);
  if (!opened.renderer) std::exit(1);
  driver = opened.driver;
  Timing timing;
  {
    // The reference device draws through SDL_Renderer; each frame ends with its present.
    struct PresentingDevice : bench::SdlReferenceDevice {
      PresentingDevice(const bench::SdlRendererWindow& opened, const bench::Fairness& fairness)
          : SdlReferenceDevice(opened.renderer, WIDTH, HEIGHT, fairness), opened(opened) {}
      void endFrame() override { bench::presentAndFinish(opened); }
      const bench::SdlRendererWindow& opened;
    } device(opened, fairness);
    timing = timeScene(device, frames);
  }
  bench::closeSdlRenderer(opened);
  return timing;
}

// One side in this process: one report line.
int measureSide(int frames, const std::string& side, const bench::Fairness& fairness) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  // Keep the GL driver loaded between windows.
  SDL_GL_LoadLibrary(nullptr);
  Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_CONTENT_DIR);
  std::string driver = "engine";
  const Timing timing = side == "ref" ? timeReference(frames, fairness, driver) : timeOurs(frames);
  std::printf("side=%s p50=%.3f p99=%.3f cpu_ms=%.3f draws=%.1f driver=%s\n", side.c_str(),
              bench::percentile(timing.times, 50), bench::percentile(timing.times, 99), timing.cpuMsPerFrame,
              timing.drawsPerFrame, driver.c_str());
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  int runs = 5;
  std::string side;
  std::vector<int> coreCounts = {2, 4};
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--frames") frames = std::max(10, std::atoi(argv[i + 1]));
    if (option == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--side") side = argv[i + 1];
    if (option == "--cores") {
      coreCounts.clear();
      if (std::strcmp(argv[i + 1], "all") != 0) coreCounts.push_back(std::max(1, std::atoi(argv[i + 1])));
    }
  }
  const bench::Fairness fairness = bench::Fairness::fromArguments(argc, argv);
  if (!side.empty()) {
    if (!coreCounts.empty()) bench::limitToCores(coreCounts.front());
    return measureSide(frames, side, fairness);
  }
  // The two sides in turns, each run in processes of their own pinned to the same cores,
  // the first side changing from run to run.
  for (int cores : coreCounts) {
    std::vector<double> ours50, ours99, ref50, ref99, oursCpu, refCpu;
    std::string driver, draws;
    for (int run = 0; run < runs; ++run) {
      for (const char* turn : run % 2 ? std::vector<const char*>{"ref", "ours"} : std::vector<const char*>{"ours", "ref"}) {
        const std::string line = bench::runChild(argc, argv, {"--side", turn, "--cores", std::to_string(cores)});
        if (line.empty()) return 1;
        const bool reference = std::strcmp(turn, "ref") == 0;
        (reference ? ref50 : ours50).push_back(bench::valueIn(line, "p50"));
        (reference ? ref99 : ours99).push_back(bench::valueIn(line, "p99"));
        (reference ? refCpu : oursCpu).push_back(bench::valueIn(line, "cpu_ms"));
        if (reference) {
          const std::size_t at = line.find("driver=");
          driver = at == std::string::npos ? "?" : line.substr(at + 7, line.find_first_of(" \n", at) - at - 7);
        } else {
          draws = std::to_string(bench::valueIn(line, "draws"));
        }
      }
    }
    const double ours = bench::median(ours50);
    const double reference = bench::median(ref50);
    std::printf(
        "cores=%d runs=%d ours_p50=%.2f ours_p99=%.2f ref_p50=%.2f ref_p99=%.2f ratio=%.2f ours_cpu_ms=%.2f "
        "ref_cpu_ms=%.2f ref=%s %s\n",
        cores, runs, ours, bench::median(ours99), reference, bench::median(ref99), ours > 0 ? reference / ours : 0,
        bench::median(oursCpu), bench::median(refCpu), driver.c_str(), fairness.describe().c_str());
    std::fflush(stdout);
  }
  return 0;
}
