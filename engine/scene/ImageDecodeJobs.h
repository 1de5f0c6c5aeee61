#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

// One picture of a preload: its file (a full path), its size on disk, and once decoded its
// pixels.
struct DecodeJob {
  std::string key;
  std::uintmax_t fileSize = 0;
  Texture2D::DecodedImage image;
};

// Decodes every job. Where the platform has threads (ThreadedImageDecode.cpp) the work is
// shared among helper threads; without them (the browser: SerialImageDecode.cpp) the jobs
// are decoded one after another on the calling thread. Texture2D::initImageDecoding must
// have run.
void decodeImages(std::vector<DecodeJob>& jobs);

// The cores the calling thread may run on (its CPU affinity); 1 where there are no threads.
std::size_t usableCoreCount();

}  // namespace engine
