#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

// One entry point per reader of outside data, each taking one input as libFuzzer hands it
// over. The fuzzers (FuzzerEntry.cpp, built by the fuzz preset) call one each; the
// regression test of the normal build replays the inputs kept under fuzz/regressions/.
// A target returns 0; a fault it finds is a crash or a sanitizer report.
namespace fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

int propertyList(const std::uint8_t* data, std::size_t size);
// A layout file's text, built into nodes.
int layout(const std::uint8_t* data, std::size_t size);
// A level file, checked, loaded into a map and run for a few frames.
int level(const std::uint8_t* data, std::size_t size);
int animationPack(const std::uint8_t* data, std::size_t size);
// A particle file, its embedded picture included, run for a few frames.
int particle(const std::uint8_t* data, std::size_t size);
// The settings store, "SaveGame.xml" and "SaveDino.xml", separated by NUL bytes, loaded
// by the profile.
int save(const std::uint8_t* data, std::size_t size);
int picture(const std::uint8_t* data, std::size_t size);
// A language's table of texts, loaded as the game's English.
int textTable(const std::uint8_t* data, std::size_t size);
// One of the data tables (level catalogue, upgrade table, sidekick and main-dinosaur
// lists), chosen by the first byte, read and checked.
int dataTable(const std::uint8_t* data, std::size_t size);
// A sprite sheet's property list, its frames drawn.
int spriteSheet(const std::uint8_t* data, std::size_t size);
// Command-line arguments separated by NUL bytes.
int commandLine(const std::uint8_t* data, std::size_t size);
// The content folder's index, read and checked against a folder that holds nothing else.
int contentIndex(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
  const char* name;  // of the fuzzer (fuzz_<name>) and of its corpus folders
  Target run;
};
const std::vector<NamedTarget>& allTargets();

// Names a target in test output.
inline void PrintTo(const NamedTarget& target, std::ostream* out) { *out << target.name; }

}  // namespace fuzz
