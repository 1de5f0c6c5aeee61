#include "game/content/SoundMix.h"

#include <array>

namespace sound_mix {
namespace {

constexpr int kFramesPerSecond = 60;

constexpr std::array kEffects = {
    EffectMix{"click", 0.8f, 2, OverCap::DROP_NEW, 0},
    EffectMix{"dino_idle_1", 0.8f, 1, OverCap::DROP_NEW, 0},
    EffectMix{"dino_idle_2", 0.8f, 1, OverCap::DROP_NEW, 0},
    EffectMix{"dino_idle_3", 0.8f, 1, OverCap::DROP_NEW, 0},
    // The bites: full gain; a quick second bite lets the first ring on, a third one fades
    // the first out, so that every bite the player makes is heard.
    EffectMix{"dino_attack_1", 1.0f, 2, OverCap::FADE_OLDEST, 0},
    EffectMix{"dino_attack_2", 1.0f, 2, OverCap::FADE_OLDEST, 0},
    EffectMix{"dino_attack_3", 1.0f, 2, OverCap::FADE_OLDEST, 0},
    EffectMix{"dino_roar", 0.8f, 1, OverCap::DROP_NEW, 0},
    EffectMix{"dino_hitground", 0.7f, 1, OverCap::DROP_NEW, 0},
    EffectMix{"building_falldown", 0.7f, 1, OverCap::DROP_NEW, 0},
    EffectMix{"explosion_1", 0.5f, 2, OverCap::DROP_NEW, 0},
    EffectMix{"explosion_2", 0.5f, 2, OverCap::DROP_NEW, 0},
    EffectMix{"tank_shoot", 0.5f, 1, OverCap::DROP_NEW, 0},
    EffectMix{"helicopter_gun", 0.4f, 1, OverCap::DROP_NEW, 0},
    EffectMix{"helicopter_hovering", 0.4f, 1, OverCap::DROP_NEW, 0},
    EffectMix{"machine_shoot_1", 0.4f, 1, OverCap::DROP_NEW, 0},
    EffectMix{"machine_shoot_2", 0.4f, 1, OverCap::DROP_NEW, 0},
    // Every police officer fires once or twice a second: one shot now and then is heard for
    // all of them, so that the street sounds dangerous without a constant rattle.
    EffectMix{"police_shoot", 0.35f, 1, OverCap::DROP_NEW, kFramesPerSecond * 3 / 2},
    EffectMix{"solider_shoot", 0.35f, 1, OverCap::DROP_NEW, kFramesPerSecond / 2},
    EffectMix{"man_yell_1", 0.6f, 2, OverCap::DROP_NEW, 0},
    EffectMix{"woman_yell", 0.6f, 2, OverCap::DROP_NEW, 0},
};

constexpr EffectMix kDefault{"", 1.0f, 3, OverCap::DROP_NEW, 0};

}  // namespace

const EffectMix& effectMix(std::string_view name) {
  for (const EffectMix& effect : kEffects)
    if (effect.name == name) return effect;
  return kDefault;
}

}  // namespace sound_mix
