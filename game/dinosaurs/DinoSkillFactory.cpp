/*
 * Picks the skill class for a main dinosaur's type and hands it over through the autorelease pool.
 */
#include "game/dinosaurs/DinoSkillFactory.h"

#include "game/dinosaurs/DinoSkillAcrocantho.h"
#include "game/dinosaurs/DinoSkillGiganoto.h"
#include "game/dinosaurs/DinoSkillGigantoraptor.h"
#include "game/dinosaurs/DinoSkillSpino.h"
#include "game/dinosaurs/DinoSkillTrex.h"
#include "game/dinosaurs/DinoSkillYutyrannus.h"

namespace {

DinoSkill* makeSkill(MainDinoType type, Dino* dino) {
  switch (type) {
    case MAIN_GIGANOTO: return new DinoSkillGiganoto(dino);
    case MAIN_SPINO: return new DinoSkillSpino(dino);
    case MAIN_ACROCANTHO: return new DinoSkillAcrocantho(dino);
    case MAIN_YUTYRANNUS: return new DinoSkillYutyrannus(dino);
    case MAIN_GIGANTORAPTOR: return new DinoSkillGigantoraptor(dino);
    // Leaves the switch for the return below, which also serves a value outside the listed cases,
    // so the result is never left unset.
    case MAIN_TREX: break;
  }
  return new DinoSkillTrex(dino);
}

}  // namespace

DinoSkill* createDinoSkill(MainDinoType type, Dino* dino) {
  DinoSkill* skill = makeSkill(type, dino);
  // Gives up the reference from new; a caller that doesn't retain the skill loses it when the pool
  // drains.
  skill->autorelease();
  return skill;
}
