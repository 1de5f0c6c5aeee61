/*
 * Loads small animation packs through AnimatePacker3 and checks what ends up in the Director's
 * caches. A pack names its sheets and its animations: loading puts the sheets' frames into the
 * sprite frame cache and builds animations from them in the animation cache, from which getAnimate
 * makes actions. The tests write packs into a temporary folder beside one shared sheet, so they
 * differ mainly in the XML. Broken input is judged by the caches staying empty and by the log.
 */
#include "game/content/AnimatePacker3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/NullDevice.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/TemporaryContent.h"

namespace {

// A sheet of three 10 × 10 frames side by side in one 30 × 10 page.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>walk_1.png</key><dict><key>frame</key><string>{{0,0},{10,10}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{10,10}</string></dict>
    <key>walk_2.png</key><dict><key>frame</key><string>{{10,0},{10,10}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{10,10}</string></dict>
    <key>walk_3.png</key><dict><key>frame</key><string>{{20,0},{10,10}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{10,10}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>units.png</string><key>size</key><string>{30,10}</string></dict>
</dict></plist>)";

// The sheet is named relative to the pack's own folder: for a pack in dino/, units.plist means
// dino/units.plist. That is why the packs here are written to dino/.
std::string pack(const std::string& animations) {
  return "<pack><sheets><sheet>units.plist</sheet></sheets><animations>" + animations +
         "</animations></pack>";
}

const char* kWalk =
    "<animation><name>walk</name><delay>0.1</delay>"
    "<spriteFrame>walk_1.png</spriteFrame><spriteFrame>walk_2.png</spriteFrame>"
    "<spriteFrame>walk_3.png</spriteFrame></animation>";

class AnimatePacker3Test : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->setRenderDevice(&device);
    engine::Director::getInstance()->setFrameSize(1280, 720);
    content.write("dino/units.plist", kSheet);
    // The page has to exist in the size the plist gives, 30 by 10, as the frames are cut from it.
    content.writePng("dino/units.png", 30, 10);
  }
  // The Director was given the address of the device member, so it is purged here, before the
  // members are destroyed.
  void TearDown() override { engine::Director::purgeDirector(); }

  // Gives 0 for an unknown animation as well as for one without frames. Tests that need to prove
  // absence ask the cache for nullptr instead.
  std::size_t frameCount(const char* name) {
    engine::Animation* animation = engine::Director::getInstance()->getAnimationCache()->getAnimation(name);
    return animation ? animation->getFrames().size() : 0;
  }

  engine::NullDevice device;
  TemporaryContent content{*engine::Director::getInstance()->getFileUtils()};
  AnimatePacker3 packer;
  LogCapture log;
};

TEST_F(AnimatePacker3Test, RegistersEachAnimationWithItsFramesAndTiming) {
  content.write("dino/walk.xml", pack(kWalk));
  packer.loadAnimations("dino/walk.xml");

  engine::Animation* walk = engine::Director::getInstance()->getAnimationCache()->getAnimation("walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->getFrames().size(), 3u);
  // Three frames of 0.1 seconds each; the tolerance covers float rounding.
  EXPECT_NEAR(walk->getDuration(), 0.3f, 1e-5f);
  EXPECT_NE(engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName("walk_2.png"),
            nullptr);
}

TEST_F(AnimatePacker3Test, LoadingAPackTwiceLeavesOneAnimationPerName) {
  content.write("dino/walk.xml", pack(kWalk));
  packer.loadAnimations("dino/walk.xml");
  packer.loadAnimations("dino/walk.xml");
  // A second load that appended to the first would give 6 frames.
  EXPECT_EQ(frameCount("walk"), 3u);
}

TEST_F(AnimatePacker3Test, APrefixedAnimationIsFoundOnlyUnderItsPrefix) {
  content.write("dino/walk.xml", pack(kWalk));
  packer.loadAnimations("dino/walk.xml", "trex_");
  // The prefix goes directly before the name, trex_ and walk, with no separator added.
  EXPECT_EQ(frameCount("trex_walk"), 3u);
  EXPECT_EQ(engine::Director::getInstance()->getAnimationCache()->getAnimation("walk"), nullptr);
}

TEST_F(AnimatePacker3Test, FramesAreReadFromTheFirstSpriteFrameOnAndMissingOnesLeftOut) {
  // The frame list starts at the first "spriteFrame"; later elements count whatever their name.
  content.write(
      "dino/mixed.xml",
      pack("<animation><name>mixed</name><delay>0.05s</delay><note>walk_9.png</note>"
           "<spriteFrame>walk_1.png</spriteFrame><frame>walk_3.png</frame>"
           "<spriteFrame>no_such_frame.png</spriteFrame></animation>"
           "<other><name>second</name><delay>abc</delay><spriteFrame>walk_2.png</spriteFrame></other>"));
  packer.loadAnimations("dino/mixed.xml");

  engine::Animation* mixed = engine::Director::getInstance()->getAnimationCache()->getAnimation("mixed");
  ASSERT_NE(mixed, nullptr);
  // The note stands before the first spriteFrame and is skipped. walk_1.png and walk_3.png count,
  // the latter despite its element's name, and no_such_frame.png is dropped, which leaves 2.
  EXPECT_EQ(mixed->getFrames().size(), 2u);
  // The number at the start of "0.05s" is used and the trailing letter ignored.
  EXPECT_NEAR(mixed->getDelayPerUnit(), 0.05f, 1e-6f);
  // Every element after the first "animation" is an entry; a delay without a number reads as 0.
  engine::Animation* second = engine::Director::getInstance()->getAnimationCache()->getAnimation("second");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getDelayPerUnit(), 0.0f);
}

TEST_F(AnimatePacker3Test, ABrokenOrMissingPackAddsNothingAndIsReported) {
  struct Case {
    const char* file;
    const char* text;  // nullptr: the file is not written at all
  };
  const Case cases[] = {
      {"dino/absent.xml", nullptr},
      {"dino/truncated.xml", "<pack><sheets><sheet>units.plist</sheet></sheets><animations><animation>"},
      {"dino/empty.xml", ""},
  };
  for (const Case& c : cases) {
    if (c.text) content.write(c.file, c.text);
    // Lines of the previous case are dropped, so that the last line checked below belongs to this
    // file.
    log.lines.clear();
    packer.loadAnimations(c.file);
    // The truncated pack names a sheet that does exist in the folder. A count of 0 shows that no
    // sheet is loaded from a pack whose XML cannot be read to its end.
    EXPECT_EQ(engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameCount(), 0u) << c.file;
    ASSERT_FALSE(log.lines.empty()) << c.file;
    EXPECT_NE(log.lines.back().message.find(c.file), std::string::npos) << log.all();
  }
}

TEST_F(AnimatePacker3Test, AnAnimationWithoutAnyFrameIsNotRegistered) {
  content.write(
      "dino/ghost.xml",
      pack("<animation><name>ghost</name><delay>0.1</delay><spriteFrame>nope.png</spriteFrame></animation>"));
  packer.loadAnimations("dino/ghost.xml");
  // The only frame is unknown, so nothing is left to play. The name stays out of the cache instead
  // of standing for an empty animation, and getAnimate then gives null.
  EXPECT_EQ(engine::Director::getInstance()->getAnimationCache()->getAnimation("ghost"), nullptr);
  EXPECT_EQ(packer.getAnimate("ghost"), nullptr);
}

TEST_F(AnimatePacker3Test, AFinishedAnimateLeavesTheSpriteOnTheLastFrame) {
  content.write("dino/walk.xml", pack(kWalk));
  packer.loadAnimations("dino/walk.xml");
  // The sprite is made by frame name, which works only after the pack has brought in its sheet.
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("walk_1.png");
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(sprite);
  engine::Director::getInstance()->runWithScene(scene);

  engine::Animate* animate = packer.getAnimate("walk");
  ASSERT_NE(animate, nullptr);
  sprite->runAction(animate);
  // 30 steps of 1/60 are 0.5 seconds, well past the 0.3 seconds of the walk, so the action has
  // ended and been removed.
  for (int frame = 0; frame < 30; ++frame) engine::Director::getInstance()->stepFrame(1.0f / 60);

  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
  // Pointers are compared: the sprite must hold the cache's own frame, not one that looks the
  // same. Going back to walk_1.png at the end would fail here.
  EXPECT_EQ(sprite->getSpriteFrame(),
            engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName("walk_3.png"));
}

TEST_F(AnimatePacker3Test, ListsThePacksSheetsWithoutLoadingThem) {
  content.write("dino/walk.xml", pack(kWalk));
  // The path comes back joined with the pack's folder, ready to be loaded from the content root.
  EXPECT_EQ(packer.getSheetFiles("dino/walk.xml"), std::vector<std::string>{"dino/units.plist"});
  EXPECT_EQ(engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameCount(), 0u);
  // A pack that is not there gives an empty list, which looks the same to the caller as a pack
  // without sheets.
  EXPECT_TRUE(packer.getSheetFiles("dino/absent.xml").empty());
}

// Null is the answer for a name that was never loaded, so callers have to check it before running
// the action.
TEST_F(AnimatePacker3Test, AnUnknownNameGivesNoAction) { EXPECT_EQ(packer.getAnimate("nobody"), nullptr); }

}  // namespace
