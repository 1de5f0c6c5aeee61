#pragma once

// What the running level tells the tutorial overlay of the first levels: the commands it
// passes to the dinosaur, and a step per frame. Implemented by `Tutorial`; the level
// forgets it in the frame it reports that it has finished. Not owned by the level: its
// layer belongs to the gameplay screen's interface layer.
class LevelTutorial {
 public:
  virtual ~LevelTutorial() = default;

  // A move or climb command with a direction (one per frame while a direction is held).
  virtual void move() = 0;
  virtual void climb() = 0;
  virtual void jump() = 0;
  virtual void bite() = 0;
  // The dinosaur's skill went off (a press while it recharges is not told).
  virtual void skill() = 0;
  virtual void update(float dt) = 0;
  virtual bool getIsFinished() const = 0;
};
