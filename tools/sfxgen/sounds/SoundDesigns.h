#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "synth/Signal.h"

namespace sfxgen {

// The level every effect is normalised to: loud and clear, with room left for the MP3
// encoder's overshoot.
constexpr double kEffectPeakDbfs = -3.0;

// One sound effect of the game: its file name (without folder and extension) and the
// function that renders it, dry and unnormalised, from a seed.
struct SoundDesign {
  std::string_view name;
  Mono (*render)(uint64_t seed);
};

std::span<const SoundDesign> soundDesigns();
// nullptr when no effect has that name.
const SoundDesign* findSoundDesign(std::string_view name);

// Renders the effect and finishes it for the game: no DC, silence trimmed off the end,
// peak at kEffectPeakDbfs, clean edges.
Mono renderEffect(const SoundDesign& design, uint64_t seed);
// The same with the effect's own seed, derived from its name.
Mono renderEffect(const SoundDesign& design);

}  // namespace sfxgen
