#pragma once

#include <string>
#include <vector>

// The problems one run of the checker found, in the order found.
class Report {
 public:
  void problem(const std::string& what, const std::string& name, const std::string& detail = "");
  // Every CONTENT line the game's own loaders log during a check counts as a problem too.
  void captureLoaderLog();
  void releaseLoaderLog();

  const std::vector<std::string>& getProblems() const { return problems; }
  bool isClean() const { return problems.empty(); }

 private:
  std::vector<std::string> problems;
};
