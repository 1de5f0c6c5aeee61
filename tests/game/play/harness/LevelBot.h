#pragma once

#include <SDL.h>

#include <deque>
#include <functional>
#include <map>

#include "engine/base/Geometry.h"
#include "game/play/harness/BotSight.h"
#include "game/play/LevelTypes.h"

class Building;
class GameHarness;
class GameLevel;
class MapBullet;
class MapObject;

// The objective of the level being played.
LevelModeType levelModeOf(const GameLevel& level);

// A player made of code for every kind of city. Where buildings must fall it walks to the
// nearest standing building, jumps onto its wall, climbs to the lowest block still whole
// and bites until the building collapses, then moves on; a wall is cover, so it stays there.
// Where a score must be reached it wrecks the buildings the same way and then hunts the
// people on the street. Where the waves must be survived it hunts the wave down, and once
// the sheriff has come it finds him and bites him down. Everywhere it steps from under
// rockets and jumps shells about to strike (on a wall the jump lets go of it), fights the
// most dangerous unit near first (helicopters by jumping at them, from a wall too; armour
// close to a wall by coming down for it), and when low wrecks buildings for the meat their
// blocks drop. The skill is spent on a shooter ahead. It plays through the game's
// own input: the keyboard (any control scheme), the harness's virtual game controller
// (D-pad, A jump, B bite, Y skill), the classic scheme's touches (the pad held by one
// finger, the jump and bite buttons tapped by another) or the mouse alone (the pad dragged,
// let go to click a button), so what it does a player can do. What it knows of the units
// and the fire is its perception's: the whole city for the expert, what the window shows a
// reaction time late for the fair bot.
//
// The tool for soak tests and balancing: it plays as long as the level lasts.
class LevelBot {
 public:
  enum class Input { KEYBOARD, CONTROLLER, CLASSIC_TOUCHES, MOUSE };

  explicit LevelBot(GameHarness& harness, Input input = Input::KEYBOARD,
                    const BotPerception& perception = BotPerception::expert());

  // Decides this frame's input, then steps the game one frame.
  void playFrame();
  // Plays until the level has ended (or its screen is gone) or `frameLimit` frames have
  // passed; the outcome so far.
  EndGameType playLevel(int frameLimit);

  int getBitesPressed() const { return bitesPressed; }
  int getJumpsPressed() const { return jumpsPressed; }

 private:
  // Where the dinosaur should head, and how.
  struct Want {
    int walk = 0;   // -1 left, 1 right
    int climb = 0;  // -1 down, 1 up
    bool jump = false;
    bool bite = false;
    bool skill = false;
  };
  Want decide();
  // The skill is ready and a unit of the city's forces is near.
  bool skillWorthIt() const;
  // Wrecking the nearest standing building; false when none stands.
  bool wreckBuildings(Want& want);
  // Going for a unit on the street and biting it once it is in reach of the mouth.
  void hunt(Want& want, const MapObject& prey);
  // The unit to go for in a score or wave city, or none.
  const MapObject* choosePrey(LevelModeType mode) const;
  // Steps from under a rocket or jumps a shell about to strike; false when none comes.
  bool dodgeHeavyFire(Want& want);
  // The unit of the city's forces to fight first: the most harm per second, the nearer the
  // sooner; none when nothing dangerous is near.
  const MapObject* chooseFoe() const;
  // Going for a unit of the city's forces: on the street as for prey, in the air by getting
  // under it and jumping.
  void fight(Want& want, const MapObject& foe);
  // On a wall: jumps off it at a foe worth leaving it for; false when the foe is not.
  bool leaveWallFor(Want& want, const MapObject& foe);
  // A tank or a jeep on the street close enough to come down for.
  bool armourNear(const MapObject& foe) const;
  // An aircraft is within the jaws' box of the dinosaur in the air.
  bool aircraftInBite() const;
  // Walking away from the nearest shooter.
  bool keepAwayFromFire(Want& want) const;
  // The nearest unit on the street (people and the sheriff) that is wanted, or none.
  const MapObject* nearest(const std::function<bool(const MapObject&)>& wanted) const;
  const MapObject* nearestCivilian() const;
  Building* chooseTarget();
  void apply(const Want& want);
  void releaseEverything();

  // Keyboard input: only changes are sent.
  void holdKey(SDL_Keycode key, bool down);
  // The virtual controller: only changes are sent.
  void holdButton(int button, bool down);
  // Classic touches: the pad finger and the button finger; or the mouse for both, one at a time.
  void aimPad(int walk, int climb);
  void tapButton(const char* name);

  GameHarness& harness;
  Input input;
  BotSight sight;
  // Decisions on their way to the keys, oldest first (the perception's reaction time).
  std::deque<Want> pending;
  Building* target = nullptr;  // the map's; forgotten when it collapses
  int retreat = 0;             // walking away from a wall that was overshot
  // How far the dinosaur moved along the street in the last frame, as the eye follows it.
  float walkedLastFrame = 0;
  float lastDinoX = 0;
  bool seenDino = false;
  int backOff = 0;             // frames left walking away from prey too close to turn to
  int backOffDirection = 0;
  bool biteDown = false;
  bool feeding = false;  // hunting people for hit points instead of wrecking
  std::map<SDL_Keycode, bool> keys;
  std::map<int, bool> buttons;
  bool padHeld = false;
  engine::Vec2 padAim;
  int bitesPressed = 0;
  int jumpsPressed = 0;
};
