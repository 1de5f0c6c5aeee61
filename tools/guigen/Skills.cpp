// The six main dinosaurs' skill pictures: a medallion in the dinosaur's colours with its
// skill. The display shows them as the skill button's face, the upgrade pop-up beside the
// skill's name; the game may open them as frames or as files, so both are written.

#include <string>

#include "guigen/Catalogue.h"
#include "guigen/Icons.h"

namespace guigen {

void addSkills(Catalogue& gui) {
  struct Skill {
    const char* dinosaur;
    void (*draw)(cairo_t*, double, double, double);
  };
  const Skill skills[] = {{"trex", skillCharge},      {"giganoto", skillMeteor},
                          {"spino", skillFire},       {"acrocantho", skillShock},
                          {"yutyrannus", skillFrost}, {"gigantoraptor", skillEgg}};
  constexpr int kSize = 110;
  for (const Skill& skill : skills) {
    gui.frameAndPicture(std::string("gui/skill_") + skill.dinosaur + ".png", kSize, kSize,
                        [draw = skill.draw](cairo_t* cr) { draw(cr, kSize / 2.0, kSize / 2.0, kSize - 4); });
  }
}

}  // namespace guigen
