#pragma once

#include "game/core/GameState.h"

namespace engine {
class Sprite;
}

// Set once everything is loaded; it stays set for the rest of the process.
extern bool loadFinished;

// The first screen: the splash picture, shown while the game loads behind it.
//
// Everything is loaded in one frame, the second: the first only draws and presents the
// splash (and starts loading the save folder from the host's storage, which the browser
// answers some frames later: the loading waits for it), so a player never looks at an empty
// window while the game loads. The main menu
// replaces this screen once the loading is done and the splash has been up for a short
// moment (the frame after the loading when that took long enough). The order matters: the
// profile needs the level catalogue (a first start makes one record per level), and the
// texts need the profile (its saved language).
class GS_Loading : public GameState {
 public:
  // The pack of each main dinosaur, by MainDinoType.
  static constexpr const char* kMainDinoPacks[] = {"dino/dino_trex.xml",       "dino/dino_giganoto.xml",
                                                   "dino/dino_spino.xml",      "dino/dino_acrocantho.xml",
                                                   "dino/dino_yutyrannus.xml", "dino/dino_gigantoraptor.xml"};
  // The splash picture, which the fetching screen shows too.
  static constexpr const char* kSplashPicture = "gui/splashscreen.png";

  [[nodiscard]] static GS_Loading* create(const Services& services);
  [[nodiscard]] bool init() override;
  void update(float dt) override;

  // Everything the game needs before the main menu, in order (the loading frame's work).
  static void loadEverything(const Services& services);

 protected:
  explicit GS_Loading(const Services& services);
  void onFrameSizeChanged() override;

 private:
  engine::Sprite* splash = nullptr;  // a child
  bool splashDrawn = false;
  bool leaving = false;
  // Seconds since the splash was first on screen.
  float shownFor = 0;
};
