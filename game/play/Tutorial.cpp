#include "game/play/Tutorial.h"

#include <cstdint>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/content/LanguageManager.h"
#include "game/play/GameLevel.h"

namespace {

constexpr const char* kLayoutFile = "LayerTutorial.csb";
constexpr float kBlinkSeconds = 0.5f;
// A step stays up at least this long, even when its task was done at once.
constexpr float kMinimumStepSeconds = 1;
// Move or climb commands arrive once per frame while a direction is held.
constexpr float kCommandsToCount = 5;
constexpr int kFirstKindLastStep = 3;
constexpr int kSecondKindFirstStep = 4;
constexpr int kSecondKindLastStep = 8;
constexpr int kSkillStep = 7;
// The send-off ("Now wreck the city!") is read, then fades away.
constexpr float kSendOffSeconds = 4;
constexpr float kSendOffFadeSeconds = 0.5f;

// The instruction of each step, indexed by step; step 3 has none (the instruction hides).
constexpr const char* kStepKeys[] = {"intruction_1", "intruction_2", "intruction_7",
                                     nullptr,        "intruction_3", "intruction_4",
                                     "intruction_5", "intruction_8", "intruction_6"};

// Which hints a step shows, in the classic scheme and in the modern one (where jumping and
// biting are gestures, so no button is pointed at; the skill keeps its button in both).
struct StepHints {
  bool move, jump, bite, jumpPicture, skill;
};
constexpr StepHints kClassicHints[] = {
    {true, false, false, false, false},  {false, true, false, false, false}, {false, false, true, false, false},
    {false, false, false, false, false}, {false, false, false, true, false}, {true, false, false, false, false},
    {false, false, true, false, false},  {false, false, false, false, true}, {false, false, false, false, false}};
constexpr StepHints kModernHints[] = {
    {true, false, false, false, false},  {false, false, false, false, false}, {false, false, false, false, false},
    {false, false, false, false, false}, {false, false, false, true, false},  {true, false, false, false, false},
    {false, false, false, false, false}, {false, false, false, false, true},  {false, false, false, false, false}};
static_assert(sizeof kStepKeys / sizeof kStepKeys[0] == kSecondKindLastStep + 1);
static_assert(sizeof kClassicHints / sizeof kClassicHints[0] == kSecondKindLastStep + 1);
static_assert(sizeof kModernHints / sizeof kModernHints[0] == kSecondKindLastStep + 1);

// Each call builds a new action, since a running action belongs to a single node. One cycle lasts
// a second: half fading in, half fading out.
engine::Action* blink() {
  return engine::RepeatForever::create(engine::Sequence::create(engine::FadeIn::create(kBlinkSeconds),
                                                                engine::FadeOut::create(kBlinkSeconds)));
}

}  // namespace

Tutorial::Tutorial(const Services& handed, int kind) : services(handed) {
  if (kind == 1) {
    init(kSecondKindLastStep, kSecondKindFirstStep);
  } else {
    init(kFirstKindLastStep, 0);
  }
}

void Tutorial::init(int last, int first) {
  finished = last < 1;
  lastStep = last;
  firstStep = first;
  highestStep = first;

  layer = engine::ui::LayoutReader::createNode(kLayoutFile);
  if (!layer) {
    engine::logError("CONTENT", "%s does not load: the tutorial shows nothing", kLayoutFile);
    return;
  }
  moveHint = engine::ui::Helper::seekNodeByName(layer.get(), "tut_d_pad");
  biteHint = engine::ui::Helper::seekNodeByName(layer.get(), "tut_bite");
  jumpHint = engine::ui::Helper::seekNodeByName(layer.get(), "tut_jump");
  skillHint = engine::ui::Helper::seekNodeByName(layer.get(), "tut_skill");
  instruction = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekNodeByName(layer.get(), "Text_tut"));
  jumpPicture = engine::ui::Helper::seekNodeByName(layer.get(), "img_jump");
  // Each hint blinks on its own copy; the layout draws them adding light.
  for (engine::Node* hint : {moveHint, biteHint, jumpHint, skillHint}) {
    if (hint) hint->runAction(blink());
  }
  for (engine::Node* hidden : {biteHint, jumpHint, jumpPicture, skillHint}) {
    if (hidden) hidden->setVisible(false);
  }
  // The first step is entered once the creator has said which scheme is in force.
  setStep(firstStep);
}

void Tutorial::setIsModernControl(bool value) {
  // An unchanged value returns early, so the text is looked up again only on a real change.
  if (isModernControl == value) return;
  isModernControl = value;
  applyStep();
}

void Tutorial::setUsesKeyboard(bool value) {
  if (usesKeyboard == value) return;
  usesKeyboard = value;
  applyStep();
}

void Tutorial::setStep(int step) {
  if (step == currentStep) return;
  // highestStep never goes down, even when the step does; update uses it to tell a first climb
  // from a repeated one.
  if (step > highestStep) highestStep = step;
  stepTime = 0;
  commandCount = 0;
  stepDone = false;
  currentStep = step;
  // currentStep already holds the out-of-range value here. Returning before applyStep keeps it
  // from being used as a table index.
  if (step < 0 || step > lastStep) {
    finished = true;
    return;
  }
  if (step == 0 && moveHint) {
    moveHint->stopAllActions();
    moveHint->runAction(blink());
  }
  applyStep();
}

std::string Tutorial::instructionKey() const {
  const char* key = kStepKeys[currentStep];
  // Step 3 has no key; the empty string tells applyStep to hide the instruction.
  if (!key) return {};
  // The keyboard's keys are the same in every scheme.
  if (usesKeyboard) return std::string(key) + "_k";
  return isModernControl ? std::string(key) + "_m" : std::string(key);
}

void Tutorial::showHint(engine::Node* hint, bool visible) {
  if (hint) hint->setVisible(visible);
}

void Tutorial::applyStep() {
  if (finished || currentStep < 0 || currentStep > lastStep || !layer) return;
  const StepHints& hints = (isModernControl ? kModernHints : kClassicHints)[currentStep];
  showHint(moveHint, hints.move);
  showHint(jumpHint, hints.jump);
  showHint(biteHint, hints.bite);
  showHint(jumpPicture, hints.jumpPicture);
  showHint(skillHint, hints.skill);
  if (!instruction) return;
  const std::string key = instructionKey();
  instruction->setVisible(!key.empty());
  if (!key.empty()) instruction->setString(services.texts->getText(key));
}

void Tutorial::countCommand() {
  commandCount += 1;
  // The comparison is strict, so the sixth command completes the task.
  if (commandCount > kCommandsToCount) stepDone = true;
}

void Tutorial::move() {
  if (currentStep == 0) {
    // Step 0 counts from its first frame, while step 5 ignores moves until it has been up for over
    // a second and the dinosaur is on a building.
    countCommand();
  } else if (currentStep == 5 && isDinoClimbing() && stepTime > kMinimumStepSeconds) {
    countCommand();
  }
}

void Tutorial::climb() {
  if (currentStep == 5) countCommand();
}

void Tutorial::jump() {
  if (currentStep == 1) stepDone = true;
}

void Tutorial::bite() {
  // In step 6 a bite counts only while climbing; one made from the street leaves the step open.
  if (currentStep == 2 || (currentStep == 6 && isDinoClimbing())) stepDone = true;
}

void Tutorial::skill() {
  if (currentStep == kSkillStep) stepDone = true;
}

void Tutorial::update(float dt) {
  if (currentStep >= lastStep) {
    updateLastStep(dt);
    return;
  }
  stepTime += dt;
  const bool climbing = isDinoClimbing();
  if ((currentStep == 5 || currentStep == 6) && !climbing) {
    setStep(4);
  } else if (currentStep == 4 && climbing) {
    if (highestStep < 6) {
      stepDone = true;
    } else {
      setStep(6);
    }
  }
  if (stepTime > kMinimumStepSeconds && stepDone) setStep(currentStep + 1);
}

void Tutorial::updateLastStep(float dt) {
  stepTime += dt;
  if (!instruction || !instruction->isVisible() || stepTime >= kSendOffSeconds + kSendOffFadeSeconds) {
    // Nothing of the lessons stays behind over the rest of the level.
    if (instruction) instruction->setVisible(false);
    finished = true;
    return;
  }
  const float fade = (stepTime - kSendOffSeconds) / kSendOffFadeSeconds;
  if (fade > 0) instruction->setOpacity(static_cast<std::uint8_t>(255 * (1 - fade)));
}

bool Tutorial::isDinoClimbing() const {
  if (!services.level.has()) return false;
  const Dino* dino = services.level->getDino();
  return dino && dino->getIsClimbing();
}
