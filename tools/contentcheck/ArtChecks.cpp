/*
 * Loads the game's sprite sheets and animation packs into the engine's shared caches, then looks
 * up there what the manifest and the level files name, and reports what is not found. It also
 * measures attack animations against the moments at which the game lands a blow. Each check calls
 * ArtLoader::load first, so the checks can run in any order and only the first one pays for
 * loading. The loader has to outlive the checks, because destroying it purges the Director that
 * holds the caches.
 */
#include "ArtChecks.h"

#include <cstdio>

#include "Checks.h"
#include "engine/app/Director.h"
#include "engine/render/NullDevice.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/content/AnimatePacker3.h"
#include "game/core/Singleton.h"
#include "game/world/Block.h"
#include "game/world/LevelFile.h"

namespace {

// Everything the game loads at start-up, plus every main dinosaur's pack (only the
// selected one is loaded at start, but any of them can be bought and selected later).
const char* const kSheets[] = {"objects.plist", "items.plist", "map.plist", "gui/interface.plist"};
const char* const kPacks[] = {"objects.xml",
                              "dino/velociraptor.xml",
                              "dino/ankylosaurus.xml",
                              "dino/pteranodon.xml",
                              "dino/triceratops.xml",
                              "dino/dimorphodon.xml",
                              "dino/stegosaurus.xml",
                              "dino/main_dino.xml",
                              "dino/dino_trex.xml",
                              "dino/dino_giganoto.xml",
                              "dino/dino_spino.xml",
                              "dino/dino_acrocantho.xml",
                              "dino/dino_yutyrannus.xml",
                              "dino/dino_gigantoraptor.xml"};
// Prefixes of animation names. A dinosaur added here also needs its pack in kPacks, otherwise its
// animations measure 0 s and fail the timing checks.
const char* const kMainDinosaurs[] = {"trex",       "giganoto",   "spino",
                                      "acrocantho", "yutyrannus", "gigantoraptor"};

// The moments the game strikes in a bite: an animation that ends before its hit moment
// returns the dinosaur to idle first, and the bite never lands.
struct HitMoment {
  // Joined to a dinosaur's prefix, so "attack1" is looked up as "trex_attack1" for the first one.
  const char* action;
  float seconds;
};
const HitMoment kHitMoments[] = {{"attack1", 0.123f},      {"attack2", 0.123f},      {"air_attack", 0.123f},
                                 {"wall_attack1", 0.123f}, {"wall_attack2", 0.164f}, {"pre_eat", 0.041f}};
// A person thrown by the eating bite can be caught only until "post_eat" ends.
constexpr float kEatingBiteDuration = 0.8f;

// A missing animation counts as 0 s, so the timing checks report it as too short instead of
// dereferencing null.
float duration(const std::string& name) {
  engine::Animation* animation = engine::Director::getInstance()->getAnimationCache()->getAnimation(name);
  return animation ? animation->getDuration() : 0.0f;
}

// snprintf cuts the text to the buffer, so an absurdly large value is shortened rather than
// overflowing it.
std::string seconds(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", value);
  return text;
}

}  // namespace

// The device is set before anything loads. The Director is given a pointer to a member, so this
// object must stay where it is while the Director uses it.
ArtLoader::ArtLoader() { engine::Director::getInstance()->setRenderDevice(&device); }

// Members are destroyed after this body, so the device still exists while the Director is purged.
ArtLoader::~ArtLoader() { engine::Director::purgeDirector(); }

void ArtLoader::load(Report& report) {
  // The flag is set before the work starts, so a load with failures is not tried again and its
  // loader messages are captured once.
  if (loaded) return;
  loaded = true;
  report.captureLoaderLog();
  for (const char* sheet : kSheets)
    engine::Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithFile(sheet);
  for (const char* pack : kPacks) Singleton<AnimatePacker3>::getInstance()->loadAnimations(pack);
  report.releaseLoaderLog();
}

void checkFrames(const std::vector<ManifestEntry>& manifest, const std::string& pattern, ArtLoader& art,
                 Report& report) {
  art.load(report);
  for (const ManifestEntry& entry : manifest) {
    // Only entries of kind "frame" whose name matches the pattern are looked up, so a caller can
    // check one group of frames at a time.
    if (entry.kind != "frame" || !nameMatches(entry.name, pattern)) continue;
    if (!engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(entry.name)) {
      report.problem("sprite frame in no loaded sheet", entry.name);
    }
  }
}

void checkAnimations(const std::vector<ManifestEntry>& manifest, ArtLoader& art, Report& report) {
  art.load(report);
  engine::AnimationCache* animations = engine::Director::getInstance()->getAnimationCache();
  for (const ManifestEntry& entry : manifest) {
    if (entry.kind != "animation") continue;
    engine::Animation* animation = animations->getAnimation(entry.name);
    // The null test must come first; an animation that exists but has no frames is reported the
    // same way.
    if (!animation || animation->getFrames().empty())
      report.problem("animation missing or empty", entry.name);
  }

  for (const char* dinosaur : kMainDinosaurs) {
    std::string prefix = std::string(dinosaur) + "_";
    for (const HitMoment& moment : kHitMoments) {
      float length = duration(prefix + moment.action);
      // Equality fails too: an attack1 of exactly 0.123 s has already ended when the bite should
      // land.
      if (length <= moment.seconds) {
        report.problem("animation ends before its hit moment at " + seconds(moment.seconds),
                       prefix + moment.action, seconds(length));
      }
    }
    // The three parts play as one bite, so only their sum matters: 0.1 + 0.3 + 0.3 s gives 0.7 s
    // and is reported. A missing part adds nothing.
    float eating = duration(prefix + "pre_eat") + duration(prefix + "eat") + duration(prefix + "post_eat");
    if (eating < kEatingBiteDuration) {
      report.problem("eating bite too short to catch a thrown person", prefix + "pre_eat/eat/post_eat",
                     seconds(eating));
    }
  }

  // The velociraptor strikes on its attack's second frame; the ankylosaurus's blow lands 0.41 s in.
  engine::Animation* raptor = animations->getAnimation("velociraptor_attack");
  // A missing animation is passed over here; the manifest loop above reports it if the manifest
  // lists it.
  if (raptor && raptor->getFrames().size() < 2)
    report.problem("attack needs two frames", "velociraptor_attack");
  // Here a missing animation is reported, since its duration comes back as 0 s.
  if (duration("ankylosaurus_attack") < 0.41f) {
    report.problem("attack shorter than its blow at 0.41 s", "ankylosaurus_attack",
                   seconds(duration("ankylosaurus_attack")));
  }
}

void checkLevelFrames(ArtLoader& art, Report& report) {
  art.load(report);
  engine::SpriteFrameCache* frames = engine::Director::getInstance()->getSpriteFrameCache();
  // Listing the level files can write to the loader log as well, so it is captured for the report
  // and released before the levels are read.
  report.captureLoaderLog();
  std::vector<LevelFileName> files = listLevelFiles();
  report.releaseLoaderLog();
  for (const LevelFileName& name : files) {
    LevelFile level;
    if (!level.load(name.file, name.needsTime)) continue;  // checkLevels reports why
    for (const engine::Value& object : level.getObjects()) {
      const engine::ValueMap& entry = object.asValueMap();
      std::string texture = readString(entry, "texture");
      // A texture starting with "_" asks for an empty sprite.
      if (texture.empty() || texture[0] == '_') continue;
      // A block needs five frames: its texture, damage stages 1 to 3 and the rubble. Other objects
      // need just the texture. A block skipped above for its texture name has none of these
      // checked.
      std::vector<std::string> needed{texture};
      if (readString(entry, "name") == "block") {
        for (int damage = 1; damage <= 3; ++damage) needed.push_back(Block::damageFrameName(texture, damage));
        needed.push_back(Block::rubbleFrameName(texture));
      }
      for (const std::string& frame : needed) {
        // Looked up per object, so a missing frame is passed to the report again for each object
        // that uses it.
        if (!frames->getSpriteFrameByName(frame))
          report.problem(name.file + ": sprite frame in no loaded sheet", frame);
      }
    }
  }
}
