#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {
class DrawNode;
class Label;
}  // namespace engine

// The strip along the bottom of a replay being watched: how far it has played, whether it
// runs and how fast, and the controls to change that. A click (a touch) on its words, or the
// keys — Space or Z (a controller's Y or A) to pause and go on, the right arrow or X to go
// faster (1×, 2×, 4×), the left arrow to go slower — tell the screen through its handlers.
class ReplayWatchBar : public engine::Node {
 public:
  struct Handlers {
    std::function<void(bool paused)> pause;
    std::function<void(int speed)> speed;
  };
  static constexpr int kSpeeds[] = {1, 2, 4};
  static constexpr float kHeight = 56;

  [[nodiscard]] static ReplayWatchBar* create(float width, Handlers handlers);

  // The share of the replay played, 0 … 1; `over` once it has ended.
  void setProgress(float fraction, bool over);
  bool getIsPaused() const { return paused; }
  int getSpeed() const { return kSpeeds[speedIndex]; }

  void togglePause();
  // One step along 1×, 2×, 4× (negative: slower); stays at the ends.
  void changeSpeed(int step);

 private:
  ReplayWatchBar() = default;
  [[nodiscard]] bool initBar(float width, Handlers handlers);
  void showState();
  bool onTouch(engine::Vec2 location);

  Handlers handlers;
  float width = 0;
  float progress = 0;
  bool over = false;
  bool paused = false;
  int speedIndex = 0;
  engine::DrawNode* track = nullptr;
  engine::Label* status = nullptr;
  engine::Label* pauseWord = nullptr;
  engine::Label* speedWord = nullptr;
};
