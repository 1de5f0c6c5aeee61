/*
 * Reads the process's memory from two independent sources. The resident size comes from the
 * kernel's status text, scanned key by key. The heap count comes from the allocator of the build,
 * chosen by one macro so that the number and its label agree.
 */
#include "ProcessMemory.h"

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define STOMPOLIS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STOMPOLIS_ASAN 1
#endif
#endif

#ifdef STOMPOLIS_ASAN
// The sanitizer runtime's allocator interface (GCC ships the runtime but not its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace bench {

long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
    // Drops the rest of the line, up to 4096 characters, so the next word read is a key again.
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

long long liveHeapBytes() {
#ifdef STOMPOLIS_ASAN
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

const char* heapCounter() {
#ifdef STOMPOLIS_ASAN
  return "asan";
#else
  return "glibc";
#endif
}

}  // namespace bench
