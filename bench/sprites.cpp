// N moving alpha-blended sprites of one texture at 1280 × 720, drawn by the engine (scene
// graph, batching renderer, GLES2 device), by SDL's own 2D renderer on its default GL back
// end with batching on (the reference, given what our device does to save work: see
// SdlReference.h, Fairness; `--unfair LIST` leaves points out) and by SDL's software
// renderer. The sides take turns, several rounds each, each in a process of its own pinned
// to the same first C processors of the ones allowed (`--cores`, 2 by default), and the
// medians are compared.
//
// Under SDL's offscreen driver a buffer swap presents nothing, and Mesa's software
// rasteriser would queue frames without bound; so every GL side ends every frame with
// glFinish before it is counted.
//
// Usage: bench_sprites [--seconds S] [--rounds R] [--only SIZExN] [--cores C|all]
//                      [--side ours|ref|sw] [--unfair LIST]
// (--side runs one side alone in this process, for profiling.)
// Prints one line per case:
//   size=16 n=20000 cores=2 ours_fps=… ref_fps=… sw_fps=… ratio=… draws=… allocs_per_frame=…

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "SdlReference.h"
#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/render/GLES2Device.h"
#include "engine/render/GLWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// Heap allocations of this program (operator new), to show that a steady frame makes none.
namespace {
std::atomic<std::size_t> allocations{0};
}

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr float DT = 1.0f / 60;

struct Case {
  int size;
  int count;
};

struct Result {
  double fps = 0;
  std::size_t drawCalls = 0;
  double allocationsPerFrame = 0;
};

// A soft disc: alpha falls off towards the rim, so every pixel really blends.
std::vector<std::uint8_t> discPixels(int size) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  const float centre = (static_cast<float>(size) - 1) / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x - centre, y - centre) / (static_cast<float>(size) / 2);
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = static_cast<std::uint8_t>(120 + 100 * x / size);
      p[1] = static_cast<std::uint8_t>(200 - 80 * y / size);
      p[2] = 90;
      p[3] = static_cast<std::uint8_t>(std::clamp(1.2f - d, 0.0f, 1.0f) * 200 + 40);
    }
  }
  return pixels;
}

// The same motion for every side: positions bounce inside the window.
struct Mover {
  float x, y, vx, vy;
};

std::vector<Mover> makeMovers(int count) {
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> px(0, WIDTH), py(0, HEIGHT), v(-120, 120);
  std::vector<Mover> movers(static_cast<std::size_t>(count));
  for (Mover& m : movers) m = {px(random), py(random), v(random), v(random)};
  return movers;
}

void move(std::vector<Mover>& movers) {
  for (Mover& m : movers) {
    m.x += m.vx * DT;
    m.y += m.vy * DT;
    if (m.x < 0 || m.x > WIDTH) m.vx = -m.vx;
    if (m.y < 0 || m.y > HEIGHT) m.vy = -m.vy;
  }
}

double now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Runs frames for `seconds` after a short warm-up; returns frames per second.
template <typename Frame>
double timeFrames(double seconds, Frame frame, std::size_t* allocationsMeasured = nullptr,
                  int* framesMeasured = nullptr) {
  for (int i = 0; i < 10; ++i) frame();
  std::size_t before = allocations.load();
  int frames = 0;
  double start = now();
  double elapsed = 0;
  do {
    frame();
    ++frames;
    elapsed = now() - start;
  } while (elapsed < seconds || frames < 5);
  if (allocationsMeasured) *allocationsMeasured = allocations.load() - before;
  if (framesMeasured) *framesMeasured = frames;
  return frames / elapsed;
}

Result runOurs(const Case& c, double seconds) {
  Result result;
  engine::GLWindow::Options options;
  options.width = WIDTH;
  options.height = HEIGHT;
  options.hidden = true;
  options.resizable = false;
  options.vsync = false;
  auto window = engine::GLWindow::create(options);
  if (!window) return result;
  engine::GLES2Device::Config config;
  engine::GLWindow* shown = window.get();
  config.present = [shown] { shown->swapBuffers(); };
  config.finishEveryFrame = true;  // always: the reference does the same
  auto device = std::make_unique<engine::GLES2Device>(config);

  engine::Director* director = engine::Director::getInstance();
  director->setFrameSize(WIDTH, HEIGHT);
  director->setDesignResolutionSize(WIDTH, HEIGHT);
  director->setRenderDevice(device.get());
  director->getRenderer()->setClearColor(engine::Color4F(0.1f, 0.1f, 0.15f, 1));
  {
    std::vector<std::uint8_t> pixels = discPixels(c.size);
    engine::RefPtr<engine::Texture2D> texture =
        engine::Texture2D::createWithRGBA(pixels.data(), c.size, c.size);
    engine::Scene* scene = engine::Scene::create();
    std::vector<engine::Sprite*> sprites;
    sprites.reserve(static_cast<std::size_t>(c.count));
    for (int i = 0; i < c.count; ++i) {
      engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
      scene->addChild(sprite);
      sprites.push_back(sprite);
    }
    director->runWithScene(scene);
    std::vector<Mover> movers = makeMovers(c.count);

    std::size_t measuredAllocations = 0;
    int measuredFrames = 0;
    result.fps = timeFrames(
        seconds,
        [&] {
          move(movers);
          for (std::size_t i = 0; i < sprites.size(); ++i) sprites[i]->setPosition(movers[i].x, movers[i].y);
          director->stepFrame(DT);
        },
        &measuredAllocations, &measuredFrames);
    result.drawCalls = device->getLastFrameStats().drawCalls;
    result.allocationsPerFrame = static_cast<double>(measuredAllocations) / measuredFrames;
  }
  engine::Director::purgeDirector();
  engine::AutoreleasePool::getInstance().clear();
  device.reset();
  window.reset();
  return result;
}

// SDL's own 2D renderer, given the same picture, the same motion and the same window.
Result runSdl(const Case& c, double seconds, bool software, const bench::Fairness& fairness) {
  Result result;
  bench::SdlRendererWindow opened = bench::openSdlRenderer(WIDTH, HEIGHT, software, fairness);
  if (!opened.renderer) return result;
  SDL_Renderer* renderer = opened.renderer;
  std::vector<std::uint8_t> pixels = discPixels(c.size);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, c.size, c.size);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), c.size * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Every sprite is drawn texel for pixel, which the engine samples nearest.
  const bool fair = !software;
  if (fair && fairness.nearestOneToOne) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  bench::FlushCounter flushes(WIDTH, HEIGHT);
  const double spritePixels = static_cast<double>(c.size) * c.size;
  std::vector<Mover> movers = makeMovers(c.count);
  const float half = static_cast<float>(c.size) / 2;

  result.fps = timeFrames(seconds, [&] {
    move(movers);
    SDL_SetRenderDrawColor(renderer, 25, 25, 38, 255);
    SDL_RenderClear(renderer);
    for (const Mover& m : movers) {
      // SDL counts y downwards; the same places seen upside down are the same work.
      SDL_FRect target{m.x - half, m.y - half, static_cast<float>(c.size), static_cast<float>(c.size)};
      SDL_RenderCopyF(renderer, texture, nullptr, &target);
      if (fair && fairness.midFrameFlush && flushes.add(2, spritePixels)) bench::flushMidFrame(renderer);
    }
    bench::presentAndFinish(opened);
  });
  SDL_DestroyTexture(texture);
  bench::closeSdlRenderer(opened);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 1.5;
  int rounds = 5;
  int cores = 2;
  std::string only;
  std::string side;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--seconds") seconds = std::atof(argv[i + 1]);
    if (option == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--only") only = argv[i + 1];
    if (option == "--side") side = argv[i + 1];
    if (option == "--cores") cores = std::strcmp(argv[i + 1], "all") == 0 ? 0 : std::max(1, std::atoi(argv[i + 1]));
  }
  const bench::Fairness fairness = bench::Fairness::fromArguments(argc, argv);
  const Case cases[] = {{64, 1000}, {64, 5000}, {64, 20000}, {16, 20000}, {16, 50000}};

  if (!side.empty()) {
    // One side of one case (or of every case) in this process.
    if (cores > 0) bench::limitToCores(cores);
    // A developer may try a real display with SDL_VIDEODRIVER set; by default no display is needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "SDL does not start: %s\n", SDL_GetError());
      return 1;
    }
    // Keep the GL driver loaded between the runs (each run opens and closes its window).
    SDL_GL_LoadLibrary(nullptr);
    for (const Case& c : cases) {
      if (!only.empty() && only != std::to_string(c.size) + "x" + std::to_string(c.count)) continue;
      const Result result = side == "ours" ? runOurs(c, seconds) : runSdl(c, seconds, side == "sw", fairness);
      std::printf("size=%d n=%d side=%s fps=%.1f draws=%zu allocs_per_frame=%.2f\n", c.size, c.count, side.c_str(),
                  result.fps, result.drawCalls, result.allocationsPerFrame);
      std::fflush(stdout);
    }
    SDL_GL_UnloadLibrary();
    SDL_Quit();
    return 0;
  }

  // The sides in turns, each round in processes of their own pinned to the same cores, the
  // first side changing from round to round.
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.size) + "x" + std::to_string(c.count);
    if (!only.empty() && only != name) continue;
    const bool small = c.size == 16;
    std::vector<std::string> sides = {"ours", "ref"};
    if (small) sides.push_back("sw");
    std::vector<double> ours, reference, soft;
    std::string lastOurs;
    for (int round = 0; round < rounds; ++round) {
      for (std::size_t k = 0; k < sides.size(); ++k) {
        const std::string& turn = sides[(k + static_cast<std::size_t>(round)) % sides.size()];
        const std::string line = bench::runChild(
            argc, argv, {"--side", turn, "--only", name, "--cores", bench::coresLabel(cores)});
        if (line.empty()) return 1;
        const double fps = bench::valueIn(line, "fps");
        if (turn == "ours") {
          ours.push_back(fps);
          lastOurs = line;
        } else {
          (turn == "ref" ? reference : soft).push_back(fps);
        }
      }
    }
    const double oursFps = bench::median(ours);
    const double referenceFps = bench::median(reference);
    std::printf("size=%d n=%d cores=%s ours_fps=%.1f ref_fps=%.1f", c.size, c.count, bench::coresLabel(cores).c_str(),
                oursFps, referenceFps);
    if (small) std::printf(" sw_fps=%.1f", bench::median(soft));
    std::printf(" ratio=%.2f", referenceFps > 0 ? oursFps / referenceFps : 0);
    if (!small) {
      // Fill rate: pixels of sprites blended per second.
      double pixels = static_cast<double>(c.count) * c.size * c.size;
      std::printf(" ours_mpix_s=%.0f ref_mpix_s=%.0f", oursFps * pixels / 1e6, referenceFps * pixels / 1e6);
    }
    std::printf(" draws=%.0f allocs_per_frame=%.2f rounds=%d %s\n", bench::valueIn(lastOurs, "draws"),
                bench::valueIn(lastOurs, "allocs_per_frame"), rounds, fairness.describe().c_str());
    std::fflush(stdout);
  }
  return 0;
}
