#include "engine/scene/ImageDecodeJobs.h"

namespace engine {

// No threads: one picture after another, in the order asked.
void decodeImages(std::vector<DecodeJob>& jobs) {
  for (DecodeJob& job : jobs) job.image = Texture2D::decodeImageFile(job.key);
}

std::size_t usableCoreCount() { return 1; }

}  // namespace engine
