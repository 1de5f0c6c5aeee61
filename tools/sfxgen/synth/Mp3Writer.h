#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "synth/Signal.h"

namespace sfxgen {

using Bytes = std::vector<uint8_t>;

// Encodes constant-bit-rate MP3 with a LAME info frame at the start: it records the
// encoder delay and padding, so a gapless decoder returns exactly the samples given and
// a music loop joins without a gap. Returns false and fills error when the encoder fails.
bool encodeMp3(const Mono& signal, int bitrateKbps, Bytes& out, std::string& error);
bool encodeMp3(const Stereo& signal, int bitrateKbps, Bytes& out, std::string& error);

// Writes the bytes through a temporary file and a rename, so an interrupted bake never
// leaves a half-written sound that looks finished.
bool writeFileAtomically(const std::string& path, const Bytes& bytes, std::string& error);

}  // namespace sfxgen
