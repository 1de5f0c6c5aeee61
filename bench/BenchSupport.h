#pragma once

// What the frame benchmarks share: frame-time percentiles and runs on a chosen number of
// processors.

#include <functional>
#include <string>
#include <vector>

namespace bench {

// The p-th percentile (0..100) of the values, by the nearest-rank rule.
double percentile(std::vector<double> values, double p);

// Confines the process to its first `cores` processors, and Mesa's software rasteriser to
// as many threads (set before the first GL context is made).
void limitToCores(int cores);

// Runs `measure` once with all processors and once on two, each in a fresh process of this
// program (the rasteriser fixes its thread count when it starts), and returns the exit code.
// The processes get `--cores all` or `--cores 2` after the given arguments; a process that
// was given `--cores` runs `measure` itself, with 0 for all processors. Each line a run
// prints names its setting with `coresLabel`.
int runOnAllCoresAndOnTwo(int argc, char** argv, const std::function<int(int cores)>& measure);

// "all" for 0, the number otherwise.
std::string coresLabel(int cores);

// Runs this program again in a process of its own with the given arguments added, and returns
// what it printed (empty, and a line on stderr, when it failed). Sides compared in turns,
// each in a fresh process, do not inherit each other's caches, heap or rasteriser threads.
std::string runChild(int argc, char** argv, const std::vector<std::string>& extraArguments);

// The number after "key=" in a report line (0 when absent).
double valueIn(const std::string& line, const std::string& key);

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double median(std::vector<double> values);

}  // namespace bench
