#pragma once

#include <vector>

#include "engine/base/Geometry.h"

class MapBullet;
class MapObject;

// What the bot reads off the battlefield to stay out of the worst of the fire: how much harm
// each unit of the city's forces does, and where the heavy projectiles in flight will strike.
// Reading only; the bot acts on it through the player's input.

// The damage per second a unit of the city's forces deals while it fires at the dinosaur
// (burst, reload and interval averaged); 0 for civilians, wrecks and everything else.
float threatOf(const MapObject& unit);

// A falling rocket or a tank shell that will strike where the dinosaur stands.
struct IncomingStrike {
  float impactX = 0;    // where it meets the dinosaur's body (or the street)
  float frames = 0;     // frames until it gets there
  bool rocket = false;  // from the sky (step aside); otherwise flat along the street (jump it)
  int damage = 0;
};

// A projectile as the tracing sees it: where it is, where it goes and how fast (points per
// frame).
struct TracedProjectile {
  engine::Vec2 position;
  engine::Vec2 direction;
  float speed = 0;
  int damage = 0;
  bool rocket = false;
};

// Where `projectile` first enters `body` and when, or none when its path misses it or gets
// there after `horizonFrames`.
bool traceStrike(const TracedProjectile& projectile, const engine::Rect& body, float horizonFrames,
                 IncomingStrike& strike);

// The heavy projectiles (rockets, shells: `minDamage` and more) that will pass through the
// dinosaur's body, standing at `dino` with its middle `bodyHeight` above its feet, within
// `horizonFrames`, soonest first. A projectile still waiting to be launched counts from its
// launch position.
std::vector<IncomingStrike> incomingStrikes(const std::vector<const MapBullet*>& bullets, engine::Vec2 dino,
                                            float bodyHeight, float bodyHalfWidth, int minDamage,
                                            float horizonFrames);
