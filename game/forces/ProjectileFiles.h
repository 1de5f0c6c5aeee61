#pragma once

// The particle effects of the projectiles.
inline constexpr const char* kTrailingSmokeParticle = "particles/particle_trailing_smoke.plist";
inline constexpr const char* kSmallExplosionParticle = "particles/particle_rocket_small.plist";
inline constexpr const char* kAreaFireParticle = "particles/particle_area_fire.plist";
