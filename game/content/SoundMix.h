#pragma once

#include <string_view>

// How loud the game's sounds sit against each other, and how often one effect may be heard.
//
// Every effect is baked to the same peak, so the mix is made here: the music is kept well
// under the bites (the player's own action is the loudest thing heard), gunfire and
// explosions under both, and an effect asked for by many units at once (a bite that hits
// several, a street full of police) is heard as a few copies rather than a wall of them,
// which would also drive the sum into the output limiter.
namespace sound_mix {

// The volumes of all music and all effects, 0…1.
constexpr float kMusicVolume = 0.4f;
constexpr float kEffectsVolume = 1.0f;

// The music of the menus, which the gameplay screen replaces with its own.
constexpr const char* kMenuMusic = "intro";

// What happens to a start when the effect already plays its most copies.
enum class OverCap {
  DROP_NEW,     // the new start is not heard (the street's gunfire: one more is no news)
  FADE_OLDEST,  // the oldest copy fades out for it (the player's own bites: each is heard)
};

struct EffectMix {
  std::string_view name;
  float gain = 1.0f;  // on top of the effects volume
  int maxCopies = 3;  // copies heard at once
  OverCap overCap = OverCap::DROP_NEW;
  int minFramesApart = 0;  // frames between two starts of the effect
};

// The rule of an effect; an effect the table does not name gets the default one.
const EffectMix& effectMix(std::string_view name);

}  // namespace sound_mix
