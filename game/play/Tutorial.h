#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "game/core/Services.h"
#include "game/play/LevelTutorial.h"

namespace engine {
class Action;
class Node;
namespace ui {
class Text;
}
}  // namespace engine

// The overlay that teaches the controls in two levels: one instruction at a time with a
// blinking hint picture. The first kind (steps 0–3: move, jump, bite) runs in the first
// level once the player has chosen a control scheme; the second kind (steps 4–8: climb a
// building, move on it, bite from it, use the skill, then a send-off) in the level with
// index 2. The send-off stays up a few seconds, fades and goes; only then is the tutorial
// finished.
//
// The level passes it the commands the dinosaur receives and a step per frame, and forgets
// it once it is finished. A step moves on when its task is done and it has been shown for
// more than a second, so every instruction can be read. The texts and hints follow the
// scheme the tutorial was created with (a scheme changed in the pause menu does not reach
// it); on the desktop the texts name the keys while the keyboard drove the last command.
class Tutorial : public LevelTutorial {
 public:
  // kind 0: the first kind (steps 0–3); kind 1: the second kind (steps 4–8).
  Tutorial(const Services& services, int kind);
  ~Tutorial() override = default;

  // The overlay from "LayerTutorial.csb"; the creator adds it to the interface layer.
  virtual engine::Node* getLayer() const { return layer.get(); }
  virtual bool getIsModernControl() const { return isModernControl; }
  // Set right after creation; the first step is entered with it, so its text and hints
  // already follow the scheme.
  virtual void setIsModernControl(bool value);

  void move() override;
  void climb() override;
  void jump() override;
  void bite() override;
  void skill() override;
  void update(float dt) override;
  bool getIsFinished() const override { return finished; }

  // Whether the keyboard drove the player's last command: the instruction then names the
  // keys instead of the pad and buttons. Changing it rewrites the instruction at once.
  void setUsesKeyboard(bool value);

  // Enters step `step` (nothing when it is the current one; outside the kind's steps the
  // tutorial is finished).
  void setStep(int step);
  int getStep() const { return currentStep; }
  int getHighestStep() const { return highestStep; }

 protected:
  // The dinosaur of the running level is climbing a building (tests replace it).
  virtual bool isDinoClimbing() const;

 private:
  void init(int lastStep, int firstStep);
  void applyStep();
  std::string instructionKey() const;
  void showHint(engine::Node* hint, bool visible);
  void countCommand();
  // The last step: its instruction, if any, stays up, fades, then the tutorial finishes.
  void updateLastStep(float dt);

  const Services& services;  // the gameplay screen's, which outlive the tutorial
  float stepTime = 0;
  float commandCount = 0;
  bool stepDone = false;
  int highestStep = 0;
  engine::RefPtr<engine::Node> layer;
  bool isModernControl = false;
  bool usesKeyboard = false;
  engine::Node* moveHint = nullptr;  // these four and the text belong to `layer`
  engine::Node* biteHint = nullptr;
  engine::Node* jumpHint = nullptr;
  engine::Node* skillHint = nullptr;
  engine::ui::Text* instruction = nullptr;
  engine::Node* jumpPicture = nullptr;
  bool finished = false;
  int lastStep = 0;
  int firstStep = 0;
  // No step is current before the first one is entered.
  int currentStep = -1;
};
