#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

class InfoCreateObject;

// A wave of a level: spawn rules started together. Its rules count their first delay from
// the wave's start plus `startTime`. The wave is done 0.1 second after its last planned
// unit; if units with power are still alive then, it waits at most `cycleTime` more
// seconds before the next wave starts anyway. `type` 1 on the last wave loops play back to
// wave `loopTo`.
class InfoCreateWave : public engine::Ref {
 public:
  [[nodiscard]] static InfoCreateWave* create();

  // Restarts the wave's clock and every one of its rules.
  void start();
  void update(float dt);
  // Retains the rule, widens the duration to cover it and ties it to this wave's start time.
  void addInfoCreateObject(InfoCreateObject* rule);
  bool isDone() const;
  bool isTimeUp() const;
  // startTime + duration, in whole seconds.
  int getTotalDuration() const;
  // Whole seconds into the wave, at most the total duration.
  int getCurrentTime() const;
  // 0 waiting for startTime, 1 running, 2 over.
  int getState() const;

  float getElapsed() const { return elapsed; }
  const engine::Vector<InfoCreateObject*>& getRules() const { return rules; }
  float getStartTime() const { return startTime; }
  void setStartTime(float value) { startTime = value; }
  float getDuration() const { return duration; }
  float getCycleTime() const { return cycleTime; }
  void setCycleTime(float value) { cycleTime = value; }
  int getType() const { return type; }
  void setType(int value) { type = value; }
  int getLoopTo() const { return loopTo; }
  void setLoopTo(int value) { loopTo = value; }

 private:
  InfoCreateWave() = default;

  float elapsed = 0;
  engine::Vector<InfoCreateObject*> rules;
  float startTime = 0;
  float duration = 0;
  float cycleTime = 0;
  int type = 0;
  int loopTo = 0;
};
