/*
 * Runs a benchmark program again in fresh processes and reduces what they report to single
 * figures. Without --cores, runOnAllCoresAndOnTwo starts two copies and waits; each copy finds
 * --cores in its arguments, limits itself if asked and calls the measurement. A measurement can
 * use runChild to start a further copy and capture its output, from which valueIn picks numbers
 * for percentile or median.
 */
#include "BenchSupport.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Ranks count from 1: the 95th percentile of 10 values has rank ceil(9.5) = 10, so index 9. For
  // p = 0 the rank is 0, held at index 0.
  const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
  return values[std::min(rank > 0 ? rank - 1 : 0, values.size() - 1)];
}

void limitToCores(int cores) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return;
  cpu_set_t chosen;
  CPU_ZERO(&chosen);
  int taken = 0;
  // Only processors the process may already use are counted: with 2, 3 and 6 allowed, two cores
  // means 2 and 3.
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &chosen);
      ++taken;
    }
  }
  sched_setaffinity(0, sizeof(chosen), &chosen);
  // Mesa's rasteriser starts one thread per processor it is told of.
  setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 1);
}

std::string coresLabel(int cores) { return cores > 0 ? std::to_string(cores) : "all"; }

std::string runChild(int argc, char** argv, const std::vector<std::string>& extraArguments) {
  int output[2];
  if (pipe(output) != 0) return {};
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    close(output[1]);
    std::vector<char*> arguments(argv, argv + argc);
    for (const std::string& extra : extraArguments) arguments.push_back(const_cast<char*>(extra.c_str()));
    arguments.push_back(nullptr);
    execv("/proc/self/exe", arguments.data());
    std::perror("execv");
    _exit(127);
  }
  // While the parent holds a write end, read never reaches end of file. The pipe is drained before
  // waitpid because a child facing a full pipe could not exit.
  close(output[1]);
  std::string printed;
  char buffer[4096];
  for (ssize_t got; (got = read(output[0], buffer, sizeof(buffer))) > 0;) printed.append(buffer, static_cast<std::size_t>(got));
  close(output[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "a measuring process failed\n");
    return {};
  }
  return printed;
}

double valueIn(const std::string& line, const std::string& key) {
  // The added space lets a key match at the line's start but not inside a longer key. It also
  // shifts the match by one, so `at` is where the key starts in `line`: for "cores=2 p50=4.5" and
  // "p50", 8 + 3 + 1 = 12 is the 4.
  const std::size_t at = (" " + line).find(" " + key + "=");
  if (at == std::string::npos) return 0;
  return std::atof(line.c_str() + at + key.size() + 1);
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int runOnAllCoresAndOnTwo(int argc, char** argv, const std::function<int(int cores)>& measure) {
  // A process started with --cores ends here and does not fork again. A count that is below 1 or
  // no number becomes 1.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--cores") == 0) {
      const int cores = std::strcmp(argv[i + 1], "all") == 0 ? 0 : std::max(1, std::atoi(argv[i + 1]));
      if (cores > 0) limitToCores(cores);
      return measure(cores);
    }
  }
  int result = 0;
  for (const char* setting : {"all", "2"}) {
    // Text still buffered here must come out before what the child prints to the same stdout.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
      std::vector<char*> arguments(argv, argv + argc);
      arguments.push_back(const_cast<char*>("--cores"));
      arguments.push_back(const_cast<char*>(setting));
      arguments.push_back(nullptr);
      execv("/proc/self/exe", arguments.data());
      std::perror("execv");
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result = 1;
  }
  return result;
}

}  // namespace bench
