#include "game/dinosaurs/DinoSkillFactory.h"

#include "game/dinosaurs/DinoSkill.h"

namespace {

// The six skills (the T-rex's charge, the Giganotosaurus's asteroids, the Spinosaurus's
// fire, the Acrocanthosaurus's shock wave, the Yutyrannus's ice roar and the
// Gigantoraptor's egg) are not written yet. Until they are, every main dinosaur gets this
// stand-in: the plain skill base, which never starts, so the skill button stays charged
// and pressing it changes nothing.
class PendingDinoSkill final : public DinoSkill {
 public:
  bool active() override { return false; }
};

}  // namespace

DinoSkill* createDinoSkill(MainDinoType /*type: chooses the skill class once the six exist*/) {
  DinoSkill* skill = new PendingDinoSkill();
  skill->autorelease();
  return skill;
}
