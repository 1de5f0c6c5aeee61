/*
 * Narrows the calling thread's set of allowed cores step by step and checks that usableCoreCount
 * reads it afresh each time.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include "engine/scene/ImageDecodeJobs.h"

namespace engine {
namespace {

// The decoding threads follow the cores the process is allowed, as `taskset` sets them.
TEST(ImageDecodeTest, UsableCoresFollowTheAffinity) {
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &original)) allowed.push_back(cpu);
  }
  EXPECT_EQ(usableCoreCount(), allowed.size());

  for (std::size_t keep : {std::size_t{1}, std::size_t{2}}) {
    // A machine that allows fewer cores than the case keeps cannot show it.
    if (allowed.size() < keep) continue;
    cpu_set_t fewer;
    CPU_ZERO(&fewer);
    for (std::size_t i = 0; i < keep; ++i) CPU_SET(allowed[i], &fewer);
    ASSERT_EQ(sched_setaffinity(0, sizeof(fewer), &fewer), 0);
    EXPECT_EQ(usableCoreCount(), keep);
  }
  // The affinity outlasts the test, so the first mask is put back for what runs next.
  ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);
}

}  // namespace
}  // namespace engine
