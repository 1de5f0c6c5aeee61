#pragma once

#include <ostream>
#include <string>

#include "engine/events/EventDispatcher.h"
#include "support/SceneFixture.h"
#include "support/TemporaryContent.h"

// A running scene on the null device with a content folder of its own, and touches
// delivered the way the window delivers them.
class UiFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    scene = runScene();
  }

  // A picture file of the given size in the content folder; returns its name.
  std::string picture(const std::string& name, int width, int height) {
    content.writePng(name, width, height);
    return name;
  }

  engine::EventDispatcher& input() { return *context->getEventDispatcher(); }
  void press(engine::Vec2 at, int id = 0) { input().handleTouchBegan(id, at); }
  void move(engine::Vec2 to, int id = 0) { input().handleTouchMoved(id, to); }
  void release(engine::Vec2 at, int id = 0) { input().handleTouchEnded(id, at); }
  void tap(engine::Vec2 at, int id = 0) {
    press(at, id);
    release(at, id);
  }
  // A finger moving from `from` to `to` in even steps, then lifted there.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10, int id = 0) {
    press(from, id);
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps), id);
    release(to, id);
  }

  TemporaryContent content{files};
  engine::Scene* scene = nullptr;
};

namespace engine {
// Readable failure messages for the geometry the tests compare.
inline void PrintTo(const Vec2& point, std::ostream* out) {
  *out << "(" << point.x << ", " << point.y << ")";
}
inline void PrintTo(const Size& size, std::ostream* out) { *out << size.width << " x " << size.height; }
}  // namespace engine
