/*
 * Sets up a small, repeatable game for play tests: a builder writes level files as property lists,
 * and a fixture starts the engine, the session and a catalogue of one level. A test describes a
 * city with the builder, and the fixture writes the file, starts the level in a running scene and
 * advances it frame by frame. The catalogue's map name and the path the file is written to have to
 * agree, and the game mode has to be chosen before the level starts. Vertical positions are
 * thought of in map coordinates and turned round when the file is written.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/app/GameSession.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/LanguageManager.h"
#include "game/content/ParticleManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/data/GameData.h"
#include "game/data/LevelInfo.h"
#include "game/data/PlayerInfo.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/play/LevelTutorial.h"
#include "game/world/MapGame.h"
#include "game/world/MyCamera.h"
#include "support/EngineFixture.h"
#include "support/TemporaryContent.h"

namespace playtest {

// The fixed frame time for both the level and the engine, which lets tests turn frames into
// seconds: 60 frames are one second.
constexpr float kDt = 1.0f / 60;
// The street of every test city lies at map y 120.
constexpr float kStreet = 120;
// The bounding box that object() writes has this height as literal text (-55 and 110), so the two
// have to change together.
constexpr float kBlockHeight = 110;

// Upgrade values at level 0: power 15, 100 hit points, speed 50 (5 points per frame),
// jump 80 (800 points per second), skill 1.
inline const char* kUpgradeTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>listUpgradeInfo</key><array>
<dict><key>DefaultValue</key><integer>15</integer><key>Values</key><array><integer>20</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
<dict><key>DefaultValue</key><integer>100</integer><key>Values</key><array><integer>200</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
<dict><key>DefaultValue</key><integer>50</integer><key>Values</key><array><integer>70</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
<dict><key>DefaultValue</key><integer>80</integer><key>Values</key><array><integer>90</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
<dict><key>DefaultValue</key><integer>1</integer><key>Values</key><array><integer>2</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
</array></dict></plist>)";

// The trex's actions, each a few frames of 0.1 seconds: the bites last past their hit
// moments, as the real packs do.
inline std::string trexPack() {
  const char* actions[] = {"idle",         "air",      "walk",       "run",       "jump",
                           "land",         "die",      "pre_eat",    "eat",       "post_eat",
                           "attack1",      "attack2",  "air_attack", "wall_idle", "wall_attack1",
                           "wall_attack2", "climb_up", "climb_down", "skill"};
  std::string animations;
  for (const char* action : actions) {
    // With four frames at 0.1 seconds each action lasts about 0.4 seconds. All of them use
    // test_dino.png, which SetUp registers before it loads the pack.
    animations += std::string("<animation><name>trex_") + action + "</name><delay>0.1</delay>";
    for (int n = 0; n < 4; ++n) animations += "<spriteFrame>test_dino.png</spriteFrame>";
    animations += "</animation>";
  }
  return "<pack><sheets></sheets><animations>" + animations + "</animations></pack>";
}

// A level file in the game's format, built up by the test.
class LevelFileBuilder {
 public:
  // The setters return the builder so that calls can be chained. building() and wave() add to what
  // is there; the others replace the earlier value.
  LevelFileBuilder& extent(float xMin, float xMax) {
    this->xMin = xMin;
    this->xMax = xMax;
    return *this;
  }
  // A building of `blocks` blocks, 200 points wide, on the street from x `left`.
  LevelFileBuilder& building(float left, int blocks) {
    buildings.push_back({left, blocks});
    return *this;
  }
  LevelFileBuilder& dinoAt(float x) {
    dinoX = x;
    return *this;
  }
  LevelFileBuilder& time(float value) {
    timeValue = value;
    return *this;
  }
  // One wave of `cycle` seconds that starts after `start` seconds and plans no units.
  LevelFileBuilder& wave(float start, float cycle) {
    waves.push_back({start, cycle});
    return *this;
  }

  // The file measures y downwards from 720, so each map height h is written as 720 - h; the street
  // at 120 becomes 600. x is written unchanged.
  std::string plist() const {
    std::string groups;
    // The ground's centre lies 75 points below the street: map y 45, file y 675. Its group is -1,
    // while the blocks carry their building's index from 0 up.
    std::string objects = object("ground", "_street", -1, 0, 640, 720 - (kStreet - 75), "none");
    for (std::size_t g = 0; g < buildings.size(); ++g) {
      // The group's position is the middle of the whole building. For building(800, 2) the height
      // is 220, so the centre is x 900 and map y 230, written as 490.
      const auto& b = buildings[g];
      const float height = kBlockHeight * static_cast<float>(b.blocks);
      groups += "<dict><key>position</key><string>{" + num(b.left + 100) + "," +
                num(720 - (kStreet + height / 2)) + "}</string><key>size</key><string>{200," + num(height) +
                "}</string></dict>";
      for (int i = 0; i < b.blocks; ++i) {
        // Blocks are stacked from the street upwards. In a building of two the centres are at map
        // y 175 and 285, written as 545 and 435. The group number ties each block to the entry at
        // the same index in the groups array.
        const float centre = kStreet + kBlockHeight / 2 + kBlockHeight * static_cast<float>(i);
        objects += object("block", "test_a.png", static_cast<int>(g), 2, b.left + 100, 720 - centre, "box");
      }
    }
    // Written out here because object() always sets the anchor to the middle and adds a boundbox
    // key, and this entry has neither.
    objects +=
        "<dict><key>texture</key><string>_dino</string><key>body</key><string></string>"
        "<key>name</key><string>dino</string><key>tag</key><integer>0</integer>"
        "<key>group_id</key><integer>-1</integer><key>rotation</key><real>0</real>"
        "<key>scaleX</key><real>1</real><key>scaleY</key><real>1</real><key>flip</key><false/>"
        "<key>anchor</key><string>{0.5,1}</string><key>position</key><string>{" +
        num(dinoX) + "," + num(720 - kStreet) + "}</string></dict>";
    std::string waveEntries;
    for (const auto& w : waves) {
      waveEntries += "<dict><key>start_time</key><real>" + num(w.start) +
                     "</real><key>cycle_time</key><real>" + num(w.cycle) +
                     "</real><key>type</key><integer>0</integer><key>number_of_circle</key>"
                     "<integer>0</integer><key>objects</key><array></array></dict>";
    }
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)";
    text += "<key>x_min</key><real>" + num(xMin) + "</real><key>x_max</key><real>" + num(xMax) + "</real>";
    text += "<key>y_min</key><real>280</real><key>y_max</key><real>720</real>";
    // Asks whether time() was called, not whether the value is zero: time(0) still writes the key,
    // and a file without the call has no such key.
    if (timeValue) text += "<key>time</key><real>" + num(*timeValue) + "</real>";
    text += "<key>groups</key><array>" + groups + "</array>";
    text += "<key>objects</key><array>" + objects + "</array>";
    text += "<key>wave</key><array>" + waveEntries + "</array>";
    return text + "</dict></plist>";
  }

 private:
  struct BuildingPlan {
    float left;
    int blocks;
  };
  struct WavePlan {
    float start;
    float cycle;
  };

  // Gives fixed notation with six decimals, so 900 becomes 900.000000 and large values get no
  // exponent.
  static std::string num(float value) {
    std::string text = std::to_string(value);
    return text;
  }
  // Takes y already turned into file coordinates. The texts go into the XML unescaped, so they
  // must not contain characters such as & or <.
  static std::string object(const char* name, const char* texture, int group, int tag, float x, float fileY,
                            const char* boundbox) {
    std::string entry = std::string("<dict><key>texture</key><string>") + texture +
                        "</string><key>body</key><string></string><key>name</key><string>" + name +
                        "</string><key>tag</key><integer>" + std::to_string(tag) +
                        "</integer><key>group_id</key><integer>" + std::to_string(group) +
                        "</integer><key>rotation</key><real>0</real><key>scaleX</key><real>1</real>"
                        "<key>scaleY</key><real>1</real><key>flip</key><false/>"
                        "<key>anchor</key><string>{0.5,0.5}</string><key>position</key><string>{" +
                        num(x) + "," + num(fileY) + "}</string><key>boundbox</key><string>" + boundbox +
                        "</string>";
    // Compared as a string, since comparing two char pointers would compare addresses. The box
    // starts at {-100,-55} and measures 200 by 110, so it is centred on the object and as wide as
    // a building.
    if (std::string(boundbox) == "box") {
      entry +=
          "<key>bound_position</key><string>{-100,-55}</string><key>bound_size</key><string>{200,110}</"
          "string>";
    }
    return entry + "</dict>";
  }

  float xMin = 0;
  float xMax = 3000;
  float dinoX = 300;
  std::optional<float> timeValue;
  std::vector<BuildingPlan> buildings;
  std::vector<WavePlan> waves;
};

// Records what a tutorial would be told.
struct RecordingTutorial : LevelTutorial {
  void move() override { calls.push_back("move"); }
  void climb() override { calls.push_back("climb"); }
  void jump() override { calls.push_back("jump"); }
  void bite() override { calls.push_back("bite"); }
  void skill() override { calls.push_back("skill"); }
  // Turns finished on with the call numbered finishAfter: with 3, the third update does it. At the
  // default of a million it stays unfinished for any ordinary test, unless the test sets the flag
  // itself.
  void update(float) override {
    ++updates;
    if (updates >= finishAfter) finished = true;
  }
  bool getIsFinished() const override { return finished; }
  std::vector<std::string> calls;
  int updates = 0;
  int finishAfter = 1000000;
  bool finished = false;
};

// The engine on the null device with the test's upgrade table, the trex's pack and the
// block frames, in a content folder of the test's own; the catalogue is one level, "test.plist".
class PlayFixture : public EngineFixture {
 protected:
  void SetUp() override {
    // SDL reads this variable when it opens its audio, so it has to be set before the engine
    // starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EngineFixture::SetUp();
    // Whatever the game saves goes to the test's folder, never to the player's.
    engine::Director::getInstance()->getFileUtils()->setWritablePath(content.getFolder());
    // Created once the engine is up and the writable path points to the test's folder, so nothing
    // the session saves can land elsewhere.
    session.emplace();
    content.write("listUpgradeInfo.plist", kUpgradeTable);
    content.write("dino/dino_trex.xml", trexPack());
    registerFrames(
        {"test_dino.png", "test_a.png", "test_a_1.png", "test_a_2.png", "test_a_3.png", "test_break.png"});
    services().animations->loadAnimations("dino/dino_trex.xml");
    engine::GLProgramCache* programs = engine::Director::getInstance()->getGLProgramCache();
    // Registers the engine's own program under a second name, so that a lookup of
    // default_glprogram finds it too.
    programs->addGLProgram(programs->getGLProgram(engine::ProgramNames::positionTextureColor),
                           "default_glprogram");
    services().profile->setIsSound(false);
    // A fixed seed makes the random choices the same from run to run.
    engine::Random::getInstance().seed(11);
    // The default objective. A test that wants another one calls setCatalogue again before
    // startLevel.
    setCatalogue(MODE_BUILDING);
  }

  // The case's session ends first: the running screen leaves (and may save) while the
  // profile and the test's folder are still there.
  void TearDown() override {
    session.reset();
    EngineFixture::TearDown();
  }

  const Services& services() const { return session->services(); }

  static void registerFrames(const std::vector<std::string>& names) {
    // 8 by 8 pixels of four bytes, all 255: opaque white. The names share this one texture and the
    // same rectangle, so frames cannot be told apart by their picture.
    const std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(pixels.data(), 8, 8);
    for (const std::string& name : names) {
      engine::Director::getInstance()->getSpriteFrameCache()->addSpriteFrame(
          engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 8)), name);
    }
  }

  // The catalogue: one level "level/test.plist" of the given gameMode.
  void setCatalogue(int gameMode) {
    // The map name has no folder, while writeLevel puts the file under level/ by default. Each
    // call replaces the whole list and sets the index back to the first level.
    LevelInfo* info = LevelInfo::create();
    info->setMapUrl("test.plist");
    info->setGameMode(gameMode);
    engine::Vector<LevelInfo*> levels;
    levels.pushBack(info);
    services().catalogue->setLevelInfos(levels);
    services().catalogue->setLevelIndex(0);
  }

  void writeLevel(const LevelFileBuilder& builder, const std::string& name = "level/test.plist") {
    content.write(name, builder.plist());
  }

  // A running scene with a map layer, and the level started in it.
  GameLevel* startLevel(const LevelFileBuilder& builder) {
    // The file has to be on disk, and the level has to have its parent layer, before initGame. A
    // failed start is recorded as a test failure, but the level is returned all the same. The
    // session owns it, so the pointer is good only until TearDown.
    writeLevel(builder);
    engine::Scene* scene = runScene();
    layer = engine::Layer::create();
    scene->addChild(layer);
    GameLevel* level = services().level.get();
    level->setParent(layer);
    EXPECT_TRUE(level->initGame(services()));
    return level;
  }

  // One frame of play as the gameplay screen runs it: the level, then the engine's frame.
  void frame(GameLevel* level) {
    level->update(kDt);
    step(kDt);
  }
  // Runs a frame before each check, so a condition that already holds gives 1, not 0. It returns
  // the number of frames run, or -1 once the limit is used up; the default of 1200 frames is 20
  // seconds of play.
  template <typename Condition>
  int framesUntil(GameLevel* level, Condition condition, int limit = 1200) {
    for (int i = 1; i <= limit; ++i) {
      frame(level);
      if (condition()) return i;
    }
    return -1;
  }

  // The gameplay screen for the current level, running, past its 0.2 seconds of loading.
  GS_GamePlay* runGamePlay(ControlType type) {
    // Set before the screen is created, so the screen finds the scheme already chosen.
    services().profile->setControlType(type);
    GS_GamePlay* screen = GS_GamePlay::create(services());
    director->runWithScene(screen);
    // 13 frames are about 0.217 seconds; 12 would come to 0.2 exactly and leave the result to
    // rounding.
    step(kDt, 13);
    EXPECT_TRUE(screen->getIsDisplayLoaded());
    return screen;
  }

  TemporaryContent content{*engine::Director::getInstance()->getFileUtils()};
  // Optional, so that SetUp can create it after the engine and TearDown can end it before the
  // engine goes.
  std::optional<GameSession> session;
  // Set by startLevel, and null until then. The pointer is plain; the layer is added to the
  // running scene.
  engine::Layer* layer = nullptr;
};

}  // namespace playtest
