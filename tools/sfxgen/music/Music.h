#pragma once

#include <span>
#include <string_view>

#include "synth/Signal.h"

namespace sfxgen {

// Music is mastered to this integrated loudness, with no sample above the ceiling.
constexpr double kMusicLoudnessLufs = -14.0;
constexpr double kMusicCeilingDbfs = -1.0;

// One music loop of the game: its file name and the function that renders its raw mix.
// The mix is exactly one loop long and circular: its end runs on into its start.
struct MusicTrack {
  std::string_view name;
  Stereo (*render)();
};

std::span<const MusicTrack> musicTracks();
// nullptr when no music has that name.
const MusicTrack* findMusicTrack(std::string_view name);

// Renders the loop and masters it to kMusicLoudnessLufs.
Stereo renderMusic(const MusicTrack& track);

}  // namespace sfxgen
