#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace {

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> files;
  if (DIR* directory = opendir(folder.c_str())) {
    while (dirent* entry = readdir(directory)) {
      if (entry->d_name[0] != '.') files.push_back(folder + "/" + entry->d_name);
    }
    closedir(directory);
  }
  return files;
}

std::vector<std::uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string regressionsOf(const fuzz::NamedTarget& target) {
  return std::string(STOMPOLIS_FUZZ_REGRESSIONS_DIR) + "/" + target.name;
}

// The targets with kept inputs; a reader that never failed has none.
std::vector<fuzz::NamedTarget> targetsWithInputs() {
  std::vector<fuzz::NamedTarget> targets;
  for (const fuzz::NamedTarget& target : fuzz::allTargets()) {
    if (!filesIn(regressionsOf(target)).empty()) targets.push_back(target);
  }
  return targets;
}

class FuzzRegressionTest : public ::testing::TestWithParam<fuzz::NamedTarget> {};

TEST(FuzzRegressionFolderTest, TheKeptInputsAreFound) { EXPECT_FALSE(targetsWithInputs().empty()); }

// A fault shows as a crash or a sanitizer report of the input's target, which fails the
// test; the file name is printed first so it can be found.
TEST_P(FuzzRegressionTest, EveryKeptInputRunsCleanly) {
  const fuzz::NamedTarget target = GetParam();
  for (const std::string& input : filesIn(regressionsOf(target))) {
    SCOPED_TRACE(input);
    const std::vector<std::uint8_t> bytes = readAll(input);
    EXPECT_EQ(target.run(bytes.data(), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, FuzzRegressionTest, ::testing::ValuesIn(targetsWithInputs()),
                         [](const ::testing::TestParamInfo<fuzz::NamedTarget>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
