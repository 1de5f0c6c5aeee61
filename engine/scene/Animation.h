#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// A frame animation: frames shown one after another, each for `delayPerUnit` seconds,
// `loops` times. What it leaves on the sprite when it ends: the last frame, or (with
// restoreOriginalFrame) the frame the sprite showed before.
class Animation : public Ref {
 public:
  [[nodiscard]] static Animation* create();
  [[nodiscard]] static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames,
                                                         float delayPerUnit = 0, unsigned loops = 1);

  void addSpriteFrame(SpriteFrame* frame);
  const Vector<SpriteFrame*>& getFrames() const { return frames; }
  std::size_t getFrameCount() const { return frames.size(); }

  float getDelayPerUnit() const { return delayPerUnit; }
  void setDelayPerUnit(float value) { delayPerUnit = value; }
  unsigned getLoops() const { return loops; }
  void setLoops(unsigned value) { loops = value; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame; }
  void setRestoreOriginalFrame(bool value) { restoreOriginalFrame = value; }

  // Frames × delay × loops.
  float getDuration() const;
  Animation* clone() const;

 private:
  Animation() = default;

  Vector<SpriteFrame*> frames;
  float delayPerUnit = 0;
  unsigned loops = 1;
  bool restoreOriginalFrame = false;
};

}  // namespace engine
