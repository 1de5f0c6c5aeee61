/*
 * Drives Tutorial one frame at a time and checks the step number, the instruction text and the
 * hint pictures it shows. The fixture writes a small layout, a picture and a language table as
 * temporary content; the tests then report moves, jumps, bites and climbs and call update. A step
 * gives way once its action has been counted and its time on screen has passed, so input is paired
 * with a run of frames. The first kind runs from step 0 to 3, the second from step 4 to 8.
 */
#include "game/play/Tutorial.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>

#include "engine/app/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "game/app/GameSession.h"
#include "game/content/LanguageManager.h"
#include "support/EngineFixture.h"
#include "support/TemporaryContent.h"

namespace {

constexpr float kDt = 1.0f / 60;

// The node names must match those that part(), instruction() and hints() look up: a renamed node
// would read as hidden rather than raise an error of its own.
const char* kLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<UILayout version="1">
  <Node name="LayerTutorial" size="1280,720">
    <Sprite name="tut_d_pad" position="175,165" picture="hint.png"/>
    <Sprite name="tut_jump" position="990,104" picture="hint.png" visible="false"/>
    <Sprite name="tut_bite" position="1160,144" picture="hint.png" visible="false"/>
    <Sprite name="img_jump" position="640,214" picture="hint.png" visible="false"/>
    <Sprite name="tut_skill" position="1080,300" picture="hint.png" visible="false"/>
    <Text name="Text_tut" position="640,380" areaSize="1000,80" fontSize="36"/>
  </Node>
</UILayout>)";

// Every instruction key reads as itself, so a test sees which key a step shows.
std::string languageTable() {
  std::string table = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)";
  for (const char* base : {"intruction_1", "intruction_2", "intruction_7", "intruction_3", "intruction_4",
                           "intruction_5", "intruction_6", "intruction_8"}) {
    // The bare key is the classic scheme's text, "_m" the modern one's and "_k" the keyboard's;
    // eight bases with three suffixes make 24 entries.
    for (const char* suffix : {"", "_m", "_k"}) {
      const std::string key = std::string(base) + suffix;
      table += "<key>" + key + "</key><string>" + key + "</string>";
    }
  }
  return table + "</dict></plist>";
}

// A tutorial whose dinosaur climbs when the test says so.
class ProbeTutorial : public Tutorial {
 public:
  ProbeTutorial(const Services& services, int kind) : Tutorial(services, kind) {}
  bool climbing = false;

 protected:
  // Takes effect only after construction: a virtual call made inside Tutorial's constructor would
  // still reach Tutorial's own version.
  bool isDinoClimbing() const override { return climbing; }
};

class TutorialTest : public EngineFixture {
 protected:
  // Order matters: the language table has to be written before loadLanguage, and the layout and
  // picture before a test builds its tutorial.
  void SetUp() override {
    EngineFixture::SetUp();
    session.emplace();
    content.write("LayerTutorial.csb", kLayout);
    content.writePng("hint.png", 32, 32);
    content.write("localize/en.plist", languageTable());
    session->services().texts->loadLanguage(LANG_EN);
  }
  void TearDown() override {
    // The session goes before the engine it was set up on, the reverse of SetUp.
    session.reset();
    EngineFixture::TearDown();
  }

  static engine::Node* part(const Tutorial& tutorial, const char* name) {
    return engine::ui::Helper::seekNodeByName(tutorial.getLayer(), name);
  }
  static std::string instruction(const Tutorial& tutorial) {
    auto* text = dynamic_cast<engine::ui::Text*>(part(tutorial, "Text_tut"));
    // A missing node, a node that is not a Text and an invisible text all give the same answer.
    if (!text || !text->isVisible()) return "(hidden)";
    return text->getString();
  }
  // The hints shown, as "pad jump bite climb" with a dash for each hidden one.
  static std::string hints(const Tutorial& tutorial) {
    std::string shown;
    for (const char* name : {"tut_d_pad", "tut_jump", "tut_bite", "img_jump", "tut_skill"}) {
      engine::Node* hint = part(tutorial, name);
      // The && binds tighter than the ?:, so a hint that is missing from the layout also counts as
      // a dash.
      shown += hint && hint->isVisible() ? name : "-";
      // The space follows the last name too, so expected strings must end with one.
      shown += " ";
    }
    return shown;
  }
  static void frames(Tutorial& tutorial, int count) {
    for (int i = 0; i < count; ++i) tutorial.update(kDt);
  }

  // Constructed with the fixture object, before SetUp runs; the session is optional so that it can
  // wait until SetUp has prepared the engine.
  TemporaryContent content{*engine::Director::getInstance()->getFileUtils()};
  std::optional<GameSession> session;
};

// Just over a second of frames: the shortest a step stays up.
constexpr int kStepFrames = 61;

TEST_F(TutorialTest, TheFirstKindTeachesMovingJumpingAndBitingOneStepAtATime) {
  struct Case {
    bool modern;
    const char* step1Hints;
    const char* suffix;
  };
  for (const Case& c : {Case{false, "- tut_jump - - - ", ""}, Case{true, "- - - - - ", "_m"}}) {
    ProbeTutorial tutorial(session->services(), 0);
    // The scheme is set after construction and the text is read without an update, so the setter
    // itself has to refresh the instruction.
    tutorial.setIsModernControl(c.modern);
    const std::string s = c.suffix;
    ASSERT_NE(tutorial.getLayer(), nullptr);
    EXPECT_EQ(tutorial.getStep(), 0);
    EXPECT_EQ(instruction(tutorial), "intruction_1" + s);
    EXPECT_EQ(hints(tutorial), "tut_d_pad - - - - ");

    // A jump now does not count for the jumping step; five held frames are not enough.
    tutorial.jump();
    // The 61 frames below use up the step's minimum time, leaving the count of moves as the one
    // thing that holds it. The sixth move then needs just a single update.
    for (int i = 0; i < 5; ++i) tutorial.move();
    frames(tutorial, kStepFrames);
    EXPECT_EQ(tutorial.getStep(), 0) << c.modern;
    tutorial.move();
    tutorial.update(kDt);
    EXPECT_EQ(tutorial.getStep(), 1) << c.modern;
    EXPECT_EQ(instruction(tutorial), "intruction_2" + s);
    EXPECT_EQ(hints(tutorial), c.step1Hints);

    // Done at once, the step still stays up for its second.
    tutorial.bite();
    tutorial.jump();
    // 60 frames still show step 1 and the 61st brings step 2, which pins the minimum time to the
    // frame.
    frames(tutorial, kStepFrames - 1);
    EXPECT_EQ(tutorial.getStep(), 1);
    tutorial.update(kDt);
    EXPECT_EQ(tutorial.getStep(), 2);
    EXPECT_EQ(instruction(tutorial), "intruction_7" + s);
    EXPECT_EQ(hints(tutorial), c.modern ? "- - - - - " : "- - tut_bite - - ");

    tutorial.bite();
    frames(tutorial, kStepFrames);
    EXPECT_EQ(tutorial.getStep(), 3);
    EXPECT_EQ(instruction(tutorial), "(hidden)");
    EXPECT_EQ(hints(tutorial), "- - - - - ");
    EXPECT_FALSE(tutorial.getIsFinished());
    // Reaching step 3 hides everything but does not finish the tutorial; that takes one more
    // update.
    tutorial.update(kDt);
    EXPECT_TRUE(tutorial.getIsFinished());
  }
}

TEST_F(TutorialTest, TheSecondKindFollowsTheClimbAndReturnsWhenTheDinosaurLeavesTheBuilding) {
  ProbeTutorial tutorial(session->services(), 1);
  EXPECT_EQ(tutorial.getStep(), 4);
  EXPECT_EQ(instruction(tutorial), "intruction_3");
  EXPECT_EQ(hints(tutorial), "- - - img_jump - ");

  tutorial.climbing = true;
  // Step 4 also needs its minimum time, so climbing has to last through all 61 frames.
  frames(tutorial, kStepFrames);
  ASSERT_EQ(tutorial.getStep(), 5);
  EXPECT_EQ(hints(tutorial), "tut_d_pad - - - - ");

  // Moves within the step's first second, or while not climbing, do not count; climbs do.
  for (int i = 0; i < 10; ++i) tutorial.move();
  frames(tutorial, kStepFrames);
  EXPECT_EQ(tutorial.getStep(), 5);
  for (int i = 0; i < 5; ++i) tutorial.climb();
  tutorial.update(kDt);
  EXPECT_EQ(tutorial.getStep(), 5);

  // Off the building: back to step 4, and through step 5 again with a fresh count.
  tutorial.climbing = false;
  // Leaving the building takes effect in one update, with no minimum time to wait for.
  tutorial.update(kDt);
  EXPECT_EQ(tutorial.getStep(), 4);
  tutorial.climbing = true;
  frames(tutorial, kStepFrames);
  ASSERT_EQ(tutorial.getStep(), 5);
  // Had the five climbs from before been kept, these would make ten and pass the limit of five;
  // the sixth climb below is what ends the step.
  for (int i = 0; i < 5; ++i) tutorial.climb();
  frames(tutorial, kStepFrames);
  EXPECT_EQ(tutorial.getStep(), 5) << "the count started afresh";
  tutorial.climb();
  tutorial.update(kDt);
  ASSERT_EQ(tutorial.getStep(), 6);
  EXPECT_EQ(instruction(tutorial), "intruction_5");

  // Once step 6 has been reached, climbing again goes straight back to it.
  tutorial.climbing = false;
  tutorial.update(kDt);
  EXPECT_EQ(tutorial.getStep(), 4);
  tutorial.bite();  // not climbing: nothing
  tutorial.climbing = true;
  // One update is enough here, while the first climb needed 61 frames and led to step 5.
  tutorial.update(kDt);
  EXPECT_EQ(tutorial.getStep(), 6);

  // No update runs while climbing is false, so the tutorial stays on step 6 and the bite has to be
  // turned down when it is reported, not by a return to step 4.
  tutorial.climbing = false;
  tutorial.bite();
  tutorial.climbing = true;
  frames(tutorial, kStepFrames);
  EXPECT_EQ(tutorial.getStep(), 6) << "a bite off the building does not count";
  tutorial.bite();
  frames(tutorial, kStepFrames);
  EXPECT_EQ(tutorial.getStep(), 7);
}

// After biting from the wall the skill is taught, wherever the dinosaur stands; then the
// send-off is read, fades and leaves the screen to the player.
TEST_F(TutorialTest, TheSecondKindTeachesTheSkillThenItsSendOffLeaves) {
  for (bool modern : {false, true}) {
    SCOPED_TRACE(modern);
    ProbeTutorial tutorial(session->services(), 1);
    tutorial.setIsModernControl(modern);
    // Jumps straight to the skill step, sparing the climb and the bites that lead to it.
    tutorial.setStep(7);
    EXPECT_EQ(instruction(tutorial), modern ? "intruction_8_m" : "intruction_8");
    EXPECT_EQ(hints(tutorial), "- - - - tut_skill ") << "the skill keeps its button in every scheme";
    tutorial.bite();
    tutorial.jump();
    // Also uses up the step's minimum time, so the skill below needs only one update.
    frames(tutorial, kStepFrames);
    EXPECT_EQ(tutorial.getStep(), 7) << "only the skill counts";
    tutorial.skill();
    tutorial.update(kDt);
    ASSERT_EQ(tutorial.getStep(), 8);
    const std::string sendOff = modern ? "intruction_6_m" : "intruction_6";
    EXPECT_EQ(instruction(tutorial), sendOff);
    EXPECT_EQ(hints(tutorial), "- - - - - ");

    // Read for four seconds, then half a second of fading.
    frames(tutorial, 4 * 60 - 1);
    EXPECT_FALSE(tutorial.getIsFinished());
    EXPECT_EQ(part(tutorial, "Text_tut")->getOpacity(), 255);
    // 255 frames in all, 4.25 seconds: halfway through the fade, with the text still visible.
    frames(tutorial, 16);
    EXPECT_LT(part(tutorial, "Text_tut")->getOpacity(), 255);
    EXPECT_EQ(instruction(tutorial), sendOff);
    // 271 frames in all, about 4.52 seconds, just past the end of the fade at 4.5.
    frames(tutorial, 16);
    EXPECT_TRUE(tutorial.getIsFinished());
    EXPECT_EQ(instruction(tutorial), "(hidden)") << "nothing stays over the rest of the level";
  }
}

TEST_F(TutorialTest, TheInstructionNamesTheKeysWhileTheKeyboardDrives) {
  ProbeTutorial tutorial(session->services(), 0);
  tutorial.setIsModernControl(true);
  // The keyboard's text wins over the modern scheme's, and switching back brings "_m" again, both
  // without an update.
  tutorial.setUsesKeyboard(true);
  EXPECT_EQ(instruction(tutorial), "intruction_1_k");
  tutorial.setUsesKeyboard(false);
  EXPECT_EQ(instruction(tutorial), "intruction_1_m");
  tutorial.setUsesKeyboard(true);
  // Six moves are the fewest that end step 0; the keyboard suffix must carry over to the next
  // step's text.
  for (int i = 0; i < 6; ++i) tutorial.move();
  frames(tutorial, kStepFrames);
  EXPECT_EQ(instruction(tutorial), "intruction_2_k");
}

}  // namespace
