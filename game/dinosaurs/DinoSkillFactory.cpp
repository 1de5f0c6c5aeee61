#include "game/dinosaurs/DinoSkillFactory.h"

#include "game/dinosaurs/DinoSkillAcrocantho.h"
#include "game/dinosaurs/DinoSkillGigantoraptor.h"
#include "game/dinosaurs/DinoSkillTrex.h"
#include "game/dinosaurs/DinoSkillYutyrannus.h"

namespace {

// The Giganotosaurus's asteroids and the Spinosaurus's fire balls are projectiles of the
// city-forces subsystem, which is not part of the game yet. Until it is, those two get
// this stand-in, which never starts: the skill button stays charged and does nothing.
class PendingDinoSkill final : public DinoSkill {
 public:
  explicit PendingDinoSkill(Dino* dino) : DinoSkill(dino) {}
  bool active() override { return false; }
};

DinoSkill* makeSkill(MainDinoType type, Dino* dino) {
  switch (type) {
    case MAIN_TREX: return new DinoSkillTrex(dino);
    case MAIN_ACROCANTHO: return new DinoSkillAcrocantho(dino);
    case MAIN_YUTYRANNUS: return new DinoSkillYutyrannus(dino);
    case MAIN_GIGANTORAPTOR: return new DinoSkillGigantoraptor(dino);
    case MAIN_GIGANOTO:
    case MAIN_SPINO: break;
  }
  return new PendingDinoSkill(dino);
}

}  // namespace

DinoSkill* createDinoSkill(MainDinoType type, Dino* dino) {
  DinoSkill* skill = makeSkill(type, dino);
  skill->autorelease();
  return skill;
}
