#include "engine/io/ContentChecksum.h"

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;

std::uint64_t rotateLeft(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

// Little-endian, whatever the machine, so that the index a build writes is the same everywhere.
std::uint64_t readWord(const unsigned char* at) {
  std::uint64_t word = 0;
  for (int i = 7; i >= 0; --i) word = (word << 8) | at[i];
  return word;
}

std::uint64_t mixWord(std::uint64_t lane, std::uint64_t word) {
  return rotateLeft(lane + word * kPrime2, 31) * kPrime1;
}

}  // namespace

std::uint64_t contentChecksum(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // Four independent lanes over 32-byte stripes keep the multiplier busy.
  std::uint64_t lanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  std::size_t at = 0;
  for (; at + 32 <= size; at += 32) {
    for (int lane = 0; lane < 4; ++lane) lanes[lane] = mixWord(lanes[lane], readWord(bytes + at + 8 * lane));
  }
  std::uint64_t hash = rotateLeft(lanes[0], 1) + rotateLeft(lanes[1], 7) + rotateLeft(lanes[2], 12) +
                       rotateLeft(lanes[3], 18);
  hash += static_cast<std::uint64_t>(size);
  for (; at + 8 <= size; at += 8) hash = rotateLeft(hash ^ mixWord(0, readWord(bytes + at)), 27) * kPrime1 + kPrime3;
  for (; at < size; ++at) hash = rotateLeft(hash ^ (bytes[at] * kPrime3), 11) * kPrime1;
  // The last bits of every byte reach every bit of the result.
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  hash ^= hash >> 32;
  return hash;
}

std::string checksumText(std::uint64_t checksum) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(checksum));
  return text;
}

}  // namespace engine
