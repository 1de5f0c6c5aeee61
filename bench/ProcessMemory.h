#pragma once

// The process's memory as a soak reports it: what the system holds for it, and how much of
// that the program's own live allocations are.

namespace bench {

// The resident memory in kilobytes (VmRSS), or 0 when it cannot be read.
long residentKilobytes();

// The bytes allocated and not yet freed. Under AddressSanitizer it is the sanitizer's own
// count, which leaves out its quarantine of freed blocks and its allocator's caches; else
// glibc's (in use in the arenas plus the blocks mapped on their own).
long long liveHeapBytes();

// "asan" under AddressSanitizer, "glibc" otherwise: whose count liveHeapBytes is.
const char* heapCounter();

}  // namespace bench
