#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The checksum the content index holds for each file: a 64-bit hash of the bytes, fast
// enough that the whole content folder (tens of megabytes) is checked at every start in
// a few tens of milliseconds. It finds damage (a cut-off copy, a changed byte, a file of
// another build), not tampering: it is not a cryptographic hash.
std::uint64_t contentChecksum(const void* data, std::size_t size);

// The checksum as the index writes it: 16 lower-case hexadecimal digits.
std::string checksumText(std::uint64_t checksum);

}  // namespace engine
