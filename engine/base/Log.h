#pragma once

#include <functional>
#include <string_view>

// How the engine and the game report problems. There are three tiers:
//  1. Programmer errors (a broken invariant, a call that may not happen now):
//     ENGINE_ASSERT, which stays on in debug and test builds.
//  2. Content and I/O problems (a missing file, a malformed property list, a save that
//     cannot be written): a log line tagged with its module ("CONTENT", "SAVE", "RENDER"…)
//     that names the file and what is wrong; the caller then does what the game defines
//     for that case, often "adds nothing". Never a crash. The content checker turns such
//     lines into build failures.
//  3. GL errors, checked in debug builds only (render/GLCheck.h).
// No exceptions cross a module boundary.

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Writes one line "TAG: message" to standard error (or to the installed sink).
void log(LogLevel level, std::string_view tag, std::string_view message);

// printf-style convenience forms.
void logInfo(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logWarning(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logError(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces where log lines go (tests capture them); an empty sink restores standard error.
using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;
void setLogSink(LogSink sink);

// What the game saves before the process ends on a programmer error or a fatal signal (a
// level's replay so far, for a bug report). Installing returns a handle; clearing with an
// older handle does nothing, so the last installer wins.
using LastWords = std::function<void()>;
int setLastWords(LastWords words);
void clearLastWords(int handle);
// Runs the last words, once per process (assertionFailed does, and the fatal-signal handler).
void sayLastWords();
// Makes a crash (a bad access, an arithmetic fault, an abort) say the last words first,
// then end as it would have. For the player's game; tests keep their sanitizers' handlers.
void sayLastWordsOnFatalSignals();

[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message) ((void)0)
#else
#define ENGINE_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::engine::assertionFailed(#condition, message, __FILE__, __LINE__))
#endif
