// The baked art, loaded the way the game loads it: the three start-up sheets, the animation
// packs of the sidekicks, the display pack and one main dinosaur's pack at a time. Every
// frame and animation the world asks for must be there, with timings that let the bites
// strike.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/render/NullDevice.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/content/AnimatePacker3.h"

namespace {

namespace fs = std::filesystem;

const char* const kMainDinosaurs[] = {"trex",       "giganoto",   "spino",
                                      "acrocantho", "yutyrannus", "gigantoraptor"};
const char* const kActions[] = {"idle",         "air",      "walk",       "run",       "jump",
                                "land",         "die",      "pre_eat",    "eat",       "post_eat",
                                "attack1",      "attack2",  "air_attack", "wall_idle", "wall_attack1",
                                "wall_attack2", "climb_up", "climb_down", "skill"};

struct ManifestLine {
  std::string kind, name;
};

std::vector<ManifestLine> readManifest() {
  std::vector<ManifestLine> lines;
  std::ifstream in(STOMPOLIS_MANIFEST_FILE);
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) lines.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return lines;
}

// Animations named after a main dinosaur live in its own pack, loaded only while it is the
// one selected (its actions, and the Gigantoraptor's egg).
bool isInAMainDinosaursPack(const std::string& name) {
  for (const char* d : kMainDinosaurs)
    if (name.rfind(std::string(d) + "_", 0) == 0) return true;
  return false;
}

class ArtContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->setRenderDevice(&device);
    engine::Director::getInstance()->getFileUtils()->setContentRoot(STOMPOLIS_CONTENT_DIR);
    manifest = readManifest();
    ASSERT_FALSE(manifest.empty()) << STOMPOLIS_MANIFEST_FILE;
  }
  void TearDown() override {
    engine::Director::purgeDirector();
    engine::Director::purgeDirector();
  }

  // What the loading scene loads before the menu, with `mainDinosaur`'s own pack.
  void loadStartUpArt(const std::string& mainDinosaur = "") {
    for (const char* sheet : {"objects.plist", "items.plist", "map.plist"})
      engine::Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithFile(sheet);
    for (const char* pack :
         {"objects.xml", "dino/velociraptor.xml", "dino/ankylosaurus.xml", "dino/pteranodon.xml",
          "dino/triceratops.xml", "dino/dimorphodon.xml", "dino/stegosaurus.xml", "dino/main_dino.xml"})
      packer.loadAnimations(pack);
    if (!mainDinosaur.empty()) packer.loadAnimations(("dino/dino_" + mainDinosaur + ".xml").c_str());
  }

  engine::Animation* animation(const std::string& name) {
    return engine::Director::getInstance()->getAnimationCache()->getAnimation(name);
  }
  bool hasFrame(const std::string& name) {
    return engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(name) != nullptr;
  }
  double duration(const std::string& name) {
    engine::Animation* a = animation(name);
    return a ? double(a->getFrameCount()) * a->getDelayPerUnit() : 0;
  }

  engine::NullDevice device;
  AnimatePacker3 packer;
  std::vector<ManifestLine> manifest;
};

TEST_F(ArtContentTest, EveryFrameTheWorldNamesIsInTheFrameCacheAfterStartUp) {
  loadStartUpArt();
  int checked = 0;
  for (const ManifestLine& m : manifest) {
    // The interface's frames come with the layouts.
    if (m.kind != "frame" || m.name.rfind("gui/", 0) == 0) continue;
    EXPECT_TRUE(hasFrame(m.name)) << m.name;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST_F(ArtContentTest, EveryAnimationOutsideTheMainDinosaursIsRegisteredAtStartUp) {
  loadStartUpArt();
  for (const ManifestLine& m : manifest) {
    if (m.kind != "animation" || isInAMainDinosaursPack(m.name)) continue;
    engine::Animation* a = animation(m.name);
    ASSERT_NE(a, nullptr) << m.name;
    EXPECT_GE(a->getFrameCount(), 1u) << m.name;
    EXPECT_GT(a->getDelayPerUnit(), 0) << m.name;
  }
}

TEST_F(ArtContentTest, TheDisplayAnimationsOfBothDinosaurListsAreAlwaysLoaded) {
  loadStartUpArt();
  for (const char* list : {"listDino.plist", "listMainDino.plist"}) {
    const engine::ValueMap root = engine::Director::getInstance()->getFileUtils()->getValueMapFromFile(list);
    const auto entries = root.find("listDino");
    ASSERT_NE(entries, root.end()) << list;
    for (const engine::Value& entry : entries->second.asValueVector()) {
      const auto name = entry.asValueMap().find("animation");
      ASSERT_NE(name, entry.asValueMap().end()) << list;
      engine::Animation* a = animation(name->second.asString());
      ASSERT_NE(a, nullptr) << list << ": " << name->second.asString();
      EXPECT_GE(a->getFrameCount(), 1u);
    }
  }
}

TEST_F(ArtContentTest, TheSidekicksAttacksLastLongEnoughToStrike) {
  loadStartUpArt();
  // The Velociraptor's bite lands on the second frame; the Ankylosaurus strikes at 0.41 s.
  ASSERT_NE(animation("velociraptor_attack"), nullptr);
  EXPECT_GE(animation("velociraptor_attack")->getFrameCount(), 2u);
  EXPECT_GE(duration("ankylosaurus_attack"), 0.41);
}

TEST_F(ArtContentTest, EachMainDinosaursPackHoldsAllItsActionsWithBitesThatStrike) {
  for (const char* dino : kMainDinosaurs) {
    SCOPED_TRACE(dino);
    loadStartUpArt(dino);
    const std::string d = dino;
    for (const char* action : kActions) {
      engine::Animation* a = animation(d + "_" + action);
      ASSERT_NE(a, nullptr) << d << "_" << action;
      EXPECT_GE(a->getFrameCount(), 1u) << d << "_" << action;
    }
    for (const ManifestLine& m : manifest) {
      if (m.kind == "animation" && m.name.rfind(d + "_", 0) == 0) {
        EXPECT_NE(animation(m.name), nullptr) << m.name;
      }
    }
    // Each bite must outlast its hit moment, or it ends before it strikes.
    const std::map<std::string, double> hitMoments = {{"attack1", 0.123},      {"attack2", 0.123},
                                                      {"air_attack", 0.123},   {"wall_attack1", 0.123},
                                                      {"wall_attack2", 0.164}, {"pre_eat", 0.041}};
    for (const auto& [action, moment] : hitMoments) EXPECT_GT(duration(d + "_" + action), moment) << action;
    // A person thrown up by the eating bite falls back into the mouth about 0.75 s later.
    EXPECT_GE(duration(d + "_pre_eat") + duration(d + "_eat") + duration(d + "_post_eat"), 0.8);
    // The next dinosaur starts from a clean slate, as after a change of selection.
    const engine::FileUtils files = *engine::Director::getInstance()->getFileUtils();
    engine::Director::purgeDirector();
    *engine::Director::getInstance()->getFileUtils() = files;
    engine::Director::getInstance()->setRenderDevice(&device);
  }
}

TEST_F(ArtContentTest, EveryPictureALevelPlacesAndEveryBlockDamageFrameExists) {
  loadStartUpArt();
  std::set<std::string> textures, blocks;
  const fs::path levels = fs::path(STOMPOLIS_CONTENT_DIR) / "level";
  ASSERT_TRUE(fs::exists(levels));
  for (const auto& file : fs::recursive_directory_iterator(levels)) {
    if (file.path().extension() != ".plist" || file.path().filename() == "levelinfo.plist") continue;
    const std::string name = fs::relative(file.path(), STOMPOLIS_CONTENT_DIR).generic_string();
    const engine::ValueMap level = engine::Director::getInstance()->getFileUtils()->getValueMapFromFile(name);
    const auto objects = level.find("objects");
    if (objects == level.end()) continue;
    for (const engine::Value& o : objects->second.asValueVector()) {
      const engine::ValueMap& object = o.asValueMap();
      const auto texture = object.find("texture"), kind = object.find("name");
      if (texture == object.end()) continue;
      const std::string t = texture->second.asString();
      if (t.empty() || t[0] == '_') continue;  // an empty sprite
      textures.insert(t);
      if (kind != object.end() && kind->second.asString() == "block") blocks.insert(t);
    }
  }
  EXPECT_FALSE(blocks.empty());
  for (const std::string& t : textures) EXPECT_TRUE(hasFrame(t)) << t;
  // A block shows its texture up to the first "." plus "_1" … "_3", then the rubble of its
  // texture up to the first "_" plus "_break".
  for (const std::string& t : blocks) {
    const std::string stem = t.substr(0, t.find('.'));
    for (const char* n : {"_1.png", "_2.png", "_3.png"}) EXPECT_TRUE(hasFrame(stem + n)) << stem + n;
    EXPECT_TRUE(hasFrame(t.substr(0, t.find('_')) + "_break.png")) << t;
  }
}

}  // namespace
