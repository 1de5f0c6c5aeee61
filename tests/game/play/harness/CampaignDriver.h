#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/play/LevelTypes.h"
#include "game/play/harness/BotSight.h"

class GameHarness;
class UpgradePopUp;

// One level (or one endless city) as the campaign played it: its last attempt.
struct CampaignLevelRun {
  int level = 0;        // the catalogue's number (1 for the first); 0 for an endless city
  int endlessCity = 0;  // the endless city's number (1 for the first), else 0
  LevelModeType mode = MODE_BUILDING;
  EndGameType result = END_NONE;
  int attempts = 0;
  bool wonFirstAttempt = false;
  double seconds = 0;       // simulated seconds of the last attempt
  double totalSeconds = 0;  // simulated seconds of all its attempts
  int hpLeft = 0;
  int gold = 0;  // the player's money after the level's reward
  int diamonds = 0;
  // Gold earned in its attempts and spent in the shops before them (upgrades and sidekicks).
  long long goldEarned = 0;
  long long goldSpent = 0;
  int upgrades[5] = {};  // the main dinosaur's levels, in upgrade-track order
  int sidekick = -1;     // the sidekick played, or -1

  // The line the campaign prints for it.
  std::string describe() const;
};

// A player made of code for the whole game: from a first start it goes through the real
// screens — the main menu, the city map, the dinosaur selection, the level, the results —
// and plays the catalogue's cities in order, then the endless cities until the dinosaur
// dies. Between levels it shops with a simple rule: on the city map's upgrades the level
// with the lowest price × weight (hit points and power first), saving for it when it is
// not yet affordable, and in the dinosaur selection the cheapest sidekick dearer than the
// best it owns, when it can afford it, then the dearest one it owns. A
// lost city is played again, at most `retries` times. The LevelBot plays the cities.
//
// The main dinosaur stays the starting T-rex: its upgrades are its own, and a new
// dinosaur would start again from none.
class CampaignDriver {
 public:
  struct Options {
    bool upgrades = true;           // false: nothing is ever bought
    int retries = 3;                // plays of a lost city after the first
    int frameLimit = 60 * 60 * 15;  // an attempt longer than this is given up as lost
    BotPerception perception = BotPerception::expert();  // what the bot knows of a city
  };

  CampaignDriver(GameHarness& harness, const Options& options);

  // Each finished level or city is reported as it ends.
  void setReporter(std::function<void(const CampaignLevelRun&)> reporter) { report = std::move(reporter); }

  // Waits for the main menu of a first start (the content loaded); false when it never came.
  bool start();
  // The catalogue's levels from `first` (0-based) up to but excluding `last`, in order,
  // starting from wherever the game stands (the main menu of a first start, the city map
  // or a level's results); it stops at a city lost with all its retries, whose next city
  // stays locked. False when the menus could not be driven.
  bool playCatalogue(int first, int last);
  // Endless cities until the dinosaur dies; false when the menus could not be driven.
  bool playEndless();
  // From wherever the game stands to the city map, settled; false when it never came.
  bool reachCityMap();

  // The cities the map can start (its last page is not one).
  int getCatalogueSize() const;
  // A catalogue city was lost with all its retries.
  bool getIsStuck() const;
  const std::vector<CampaignLevelRun>& getRuns() const { return runs; }
  int getLevelsPlayed() const { return static_cast<int>(runs.size()); }
  // The navigation step that failed, when one did.
  const std::string& getFailure() const { return failure; }

 private:
  // Plays catalogue level `index` with its retries; false when the menus failed.
  bool playCatalogueLevel(int index);
  // Plays the level on the screen with the bot until its results (or the frame limit).
  EndGameType playAttempt(CampaignLevelRun& run);

  // --- the screens ---
  bool turnMapTo(int page);
  bool shopUpgrades();
  void buyCheapestUpgrades(UpgradePopUp& popUp);
  // From the dinosaur selection (a sidekick chosen) into the level's display.
  bool startFromDinoSelect();
  void shopSidekick();
  bool waitForDisplay();
  void quitLevel();
  void record(const CampaignLevelRun& run);
  long long goldNow() const;
  bool fail(const std::string& step);

  GameHarness& harness;
  Options options;
  std::function<void(const CampaignLevelRun&)> report;
  std::vector<CampaignLevelRun> runs;
  std::string failure;
};
