#pragma once

#include <cstdint>
#include <unordered_map>

class MapBullet;
class MapGame;
class MapObject;
class MyCamera;

// How much of the battlefield the bot may know. The expert knows the whole city the moment
// anything happens in it; a fair bot knows what a player sees: the units and projectiles on
// screen (a rocket only once it has been launched and shows), each noticed a reaction time
// after it came into view.
struct BotPerception {
  bool limitedToView = false;
  // Points beyond each edge of the view that still count as seen: a unit's middle can be off
  // screen while half of it shows.
  float viewMargin = 0;
  // Frames a thing must have been in view before the bot takes it into account.
  int noticeFrames = 0;
  // Frames between a decision and the keys that carry it out: a person's hands follow what
  // the eyes saw a reaction time ago, in a jump, a dodge or a bite alike.
  int reactionFrames = 0;

  static BotPerception expert() { return BotPerception(); }
  // A new player's eyes and hands: what the window shows, acted on 200 ms later.
  static BotPerception fair() { return BotPerception{true, 40, 0, 12}; }
};

// What the bot has noticed, updated once a frame from the camera's view.
class BotSight {
 public:
  explicit BotSight(const BotPerception& perception) : perception(perception) {}

  // Looks at the map through the camera: what came into view is noted, what left it is forgotten.
  void look(const MapGame& map, const MyCamera& camera);

  bool knows(const MapObject& unit) const;
  bool knows(const MapBullet& bullet) const;

  const BotPerception& getPerception() const { return perception; }

 private:
  // Frames each thing has been in view, by the object. An entry lives only while its object is
  // on the map and in view: one that is gone is dropped at the next look, so an address reused by
  // a new unit starts unnoticed again.
  using SeenFrames = std::unordered_map<const void*, int>;
  static void note(SeenFrames& seen, SeenFrames& next, const void* thing);
  bool noticed(const SeenFrames& seen, const void* thing) const;

  BotPerception perception;
  SeenFrames units;
  SeenFrames bullets;
};
